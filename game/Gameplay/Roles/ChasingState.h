#pragma once
// A bare-handed enemy walks to its target swinging its arms; without legs it hops there.
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class ChasingState : public RoleStateBase {
public:
    using RoleStateBase::RoleStateBase;
    void OnEnter() override { bounceTime = 0; }
    void OnUpdate() override;
    void OnExit() override {}
    RoleState GetStateType() const override { return RoleState::Chasing; }

    float BounceTime() const { return bounceTime; }

private:
    void LeglessHop(Role& self, const Role& target);

    float bounceTime = 0;  // time since the last hop of a legless chase
};

}  // namespace Gameplay::Roles
