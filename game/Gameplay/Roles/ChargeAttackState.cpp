/*
 * Drives a melee charger through two phases chosen anew on each update by the distance to its
 * target. Out of reach it only walks; within reach the body is also pushed at the target while the
 * weapon arm spins. Both phases advance the walking swing and face the weapon. The spin direction
 * is fixed on entry.
 */
#include "game/Gameplay/Roles/ChargeAttackState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Weapons/WeaponBase.h"

namespace Gameplay::Roles {

bool ChargeAttackState::InChargeRange(float distance, float scale, double range) {
    // The limit itself counts as within reach: scale 1.5 and range 4 give 6.
    return distance <= scale * static_cast<float>(range);
}

void ChargeAttackState::OnEnter() {
    meleeSwingTimer = 0;
    Role* target = Target();
    // The side is read once, so the spin doesn't reverse if the two pass each other; the push in
    // Charge does follow the current side.
    if (target && role) isClockwise = target->GetBodyPosition().x < role->GetBodyPosition().x;
}

void ChargeAttackState::OnUpdate() {
    if (!CanAct(true)) return;
    Weapons::WeaponBase* weapon = Weapon();
    if (!weapon || !weapon->IsMelee()) return;
    const Role& target = *Target();
    float distance = engine::Vector2::Distance(role->GetBodyPosition(), target.GetBodyPosition());
    if (InChargeRange(distance, role->CurrentScale(), weapon->GetAttackRange()))
        Charge(*weapon, target);
    else
        Walk(*weapon, target);
}

void ChargeAttackState::Walk(Weapons::WeaponBase& weapon, const Role& target) {
    aiBehavior->UpdateSwingTimer();
    aiBehavior->SetEnemyBodySwingArgs();
    FaceWeapon(weapon, target);
}

void ChargeAttackState::Charge(Weapons::WeaponBase& weapon, const Role& target) {
    bool targetLeft = target.GetBodyPosition().x < role->GetBodyPosition().x;
    if (engine::Rigidbody2D* body = role->GetPartRb(ROLE_BODY_PART_TYPE::BODY))
        body->AddForce({targetLeft ? -200.0f : 200.0f, 10.0f});
    aiBehavior->UpdateSwingTimer();
    aiBehavior->SetEnemyBodySwingArgs();
    float dt = engine::Time::deltaTime();
    // Degrees for this step: attack speed 1 and 0.02 s give 0.02 × 2 × 360 = 14.4. The floor of
    // 0.1 keeps very slow weapons turning at 36 degrees a second.
    float step = dt * std::max(2 * static_cast<float>(weapon.GetAttackSpeed()), 0.1f) * 360.0f;
    meleeSwingTimer += isClockwise ? step : -step;
    meleeSwingTimer = std::fmod(meleeSwingTimer, 360.0f);
    // fmod keeps the sign, so a backward spin is lifted into 0 to 360: -14.4 becomes 345.6.
    if (meleeSwingTimer < 0) meleeSwingTimer += 360.0f;
    float angle = AimAngle(weapon, target) + 70 + meleeSwingTimer;
    engine::Rigidbody2D* hand = role->GetRightHandRb();
    // With strength 400 this holds from a step of 0.0025 s upwards, and the hand is then set
    // straight to the angle.
    if (hand && aimSpeed * dt >= 1)
        hand->SetRotation(angle);
    else
        TurnTowards(hand, angle, aimSpeed);
    FaceWeapon(weapon, target);
}

}  // namespace Gameplay::Roles
