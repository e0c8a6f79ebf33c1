/*
 * Aims the weapon hand at the target each update and attacks with it. Melee weapons swing the hand
 * around the aim through a sine wave, while others hold it on the aim and fire volleys on a timer.
 */
#include "game/Gameplay/Roles/AttackingState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/Gameplay/Roles/GunVolley.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Weapons/WeaponBase.h"

namespace Gameplay::Roles {

namespace {
constexpr float kTwoPi = 2 * engine::kPi;
}

void AttackingState::OnEnter() {
    // Starting from zero makes the first volley wait a full interval after entering the state.
    fireTimer = 0;
    meleeSwingTimer = 0;
}

void AttackingState::OnUpdate() {
    // Target() is dereferenced below without a check, so this test has to come first.
    if (!CanAct(true)) return;
    Weapons::WeaponBase* weapon = Weapon();
    if (!weapon) return;
    const Role& target = *Target();
    if (weapon->IsMelee()) {
        MeleeAim(*weapon, target);
        return;
    }
    ShootAim(*weapon, target);
    FireWhenDue(*weapon);
}

void AttackingState::MeleeAim(Weapons::WeaponBase& weapon, const Role& target) {
    float a = AimAngle(weapon, target);
    // The floor of 0.1 keeps the hand swinging, at one swing per 10 seconds, even for speed 0.
    float speed = std::max(static_cast<float>(weapon.GetAttackSpeed()), 0.1f);
    meleeSwingTimer += engine::Time::deltaTime() * speed * kTwoPi;
    if (meleeSwingTimer > kTwoPi) meleeSwingTimer -= kTwoPi;
    // The hand sweeps meleeSwingAngle to either side of the aim plus 70.
    TurnTowards(role->GetRightHandRb(), a + 70 + meleeSwingAngle * std::sin(meleeSwingTimer), aimSpeed);
    FaceWeapon(weapon, target);
}

void AttackingState::ShootAim(Weapons::WeaponBase& weapon, const Role& target) {
    TurnTowards(role->GetRightHandRb(), AimAngle(weapon, target) + 90, aimSpeed);
    FaceWeapon(weapon, target);
}

void AttackingState::FireWhenDue(Weapons::WeaponBase& weapon) {
    double speed = weapon.GetAttackSpeed();
    fireTimer += engine::Time::deltaTime();
    // This also guards the division: speed 2 gives a volley every 0.5 s, speed 0 none.
    if (speed <= 0) return;
    // A small tolerance keeps float sums of the step length from missing a due volley by one step.
    if (fireTimer + 1e-4f < static_cast<float>(1.0 / speed)) return;
    fireTimer = 0;
    GunVolley::Shoot(*role, weapon);
}

}  // namespace Gameplay::Roles
