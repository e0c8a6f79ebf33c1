/*
 * Gives the concrete AI states their shared checks and aiming helpers. Role and behaviour are held
 * as handles and resolved again on each call, so a state copes with either one disappearing
 * between steps.
 */
#include "game/Gameplay/Roles/RoleStateBase.h"

#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/Utils/AngelUtil.h"

namespace Gameplay::Roles {

RoleStateBase::RoleStateBase(Role* role, RoleAIBehavior* aiBehavior) : role(role), aiBehavior(aiBehavior) {}

Role* RoleStateBase::Target() const {
    RoleAIBehavior* ai = aiBehavior.Get();
    return ai ? ai->TargetRole() : nullptr;
}

// With needTarget false a missing target is no obstacle, but lost balance still stops the state.
bool RoleStateBase::CanAct(bool needTarget) const {
    Role* r = role.Get();
    if (!r || !aiBehavior) return false;
    if (needTarget && !Target()) return false;
    return r->IsBalanceEnabled();
}

Weapons::WeaponBase* RoleStateBase::Weapon() const {
    Role* r = role.Get();
    return r ? r->EquippedWeapon() : nullptr;
}

// Only direction counts: grip (1, 1) and body (4, 5) give (3, 4), normalised to (0.6, 0.8), before
// conversion to an angle.
float RoleStateBase::AimAngle(const Weapons::WeaponBase& weapon, const Role& target) {
    engine::Vector2 d = (target.GetBodyPosition() - weapon.GetHolderPosition()).Normalized();
    return Utils::AngelUtil::ToAngle(d);
}

void RoleStateBase::FaceWeapon(Weapons::WeaponBase& weapon, const Role& target) {
    if (target.GetBodyPosition().x >= weapon.GetHolderPosition().x)
        weapon.TurnRight();
    else
        weapon.TurnLeft();
}

}  // namespace Gameplay::Roles
