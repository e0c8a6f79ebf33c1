#pragma once
// A role with a weapon fights its target: a melee weapon is swung back and forth across the line
// to the target, a gun is aimed along it and fires a volley every 1 ÷ attack speed seconds.
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class AttackingState : public RoleStateBase {
public:
    using RoleStateBase::RoleStateBase;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    RoleState GetStateType() const override { return RoleState::Attacking; }

    float aimSpeed = 300;         // arm turning strength
    float meleeSwingAngle = 120;  // amplitude of the melee swing, degrees

private:
    void MeleeAim(Weapons::WeaponBase& weapon, const Role& target);
    void ShootAim(Weapons::WeaponBase& weapon, const Role& target);
    void FireWhenDue(Weapons::WeaponBase& weapon);

    float fireTimer = 0;        // time since the last volley
    float meleeSwingTimer = 0;  // phase of the melee swing, radians
};

}  // namespace Gameplay::Roles
