#include "game/Gameplay/Roles/IdleState.h"

#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleTurning.h"
#include "game/Gameplay/Weapons/WeaponBase.h"

namespace Gameplay::Roles {

void IdleState::OnEnter() {
    // A role that still has a target keeps its balance targets.
    if (Role* r = role.Get(); r && !Target()) r->ResetAIControl();
}

void IdleState::OnUpdate() {
    RestLongGun();
}

void IdleState::RestLongGun() {
    if (!CanAct(false)) return;
    Weapons::WeaponBase* weapon = Weapon();
    if (!weapon || !weapon->IsHeld() || !weapon->IsLongGun()) return;
    // Ahead is where the role faces; a gun in the hand points where the arm does (its angle less
    // 90 degrees), as when aiming.
    const bool right = role->transform()->localScale().x > 0;
    const float barrel = right ? -longGunRestDrop : 180 + longGunRestDrop;
    TurnTowards(role->GetRightHandRb(), barrel + 90, longGunRestSpeed);
    if (right)
        weapon->TurnRight();
    else
        weapon->TurnLeft();
}

}  // namespace Gameplay::Roles
