#pragma once
// Rest: a role without a target goes back to its standing balance targets.
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class IdleState : public RoleStateBase {
public:
    using RoleStateBase::RoleStateBase;
    void OnEnter() override;
    void OnUpdate() override {}
    void OnExit() override {}
    RoleState GetStateType() const override { return RoleState::Idle; }
};

}  // namespace Gameplay::Roles
