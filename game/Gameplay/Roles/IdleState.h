#pragma once
// Rest: a role without a target goes back to its standing balance targets. A long gun in its hand
// is held forward and a little down (hanging along the arm it would reach into the ground) until a
// target comes and the aim takes over.
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class IdleState : public RoleStateBase {
public:
    using RoleStateBase::RoleStateBase;

    float longGunRestDrop = 25;   // degrees below straight ahead the barrel rests at
    float longGunRestSpeed = 20;  // arm turning strength (x physics step, clamped to 1)

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override {}
    RoleState GetStateType() const override { return RoleState::Idle; }

private:
    void RestLongGun();
};

}  // namespace Gameplay::Roles
