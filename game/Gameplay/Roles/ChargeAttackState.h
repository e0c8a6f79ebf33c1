#pragma once
// A charger with a melee weapon walks at its target and, once within reach, rushes in with its
// weapon spinning round its hand.
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class ChargeAttackState : public RoleStateBase {
public:
    using RoleStateBase::RoleStateBase;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    RoleState GetStateType() const override { return RoleState::ChargeAttack; }

    // Within reach: the body distance is at most the role's scale × the weapon's range.
    static bool InChargeRange(float distance, float scale, double range);

    float aimSpeed = 400;  // arm turning strength
    bool IsClockwise() const { return isClockwise; }

private:
    void Walk(Weapons::WeaponBase& weapon, const Role& target);
    void Charge(Weapons::WeaponBase& weapon, const Role& target);

    float meleeSwingTimer = 0;  // spin angle, degrees
    bool isClockwise = true;
};

}  // namespace Gameplay::Roles
