#pragma once
// The AI's state machine: one instance of each state, the current one, and the switch between
// them. A plain object owned by the character's RoleAIBehavior; it starts in Idle.
#include <map>
#include <memory>

#include "engine/core/Ref.h"
#include "game/Gameplay/Roles/RoleState.h"
#include "game/Gameplay/Roles/RoleStateBase.h"

namespace Gameplay::Roles {

class Role;
class RoleAIBehavior;

class RoleStateMachine {
public:
    RoleStateMachine(Role* role, RoleAIBehavior* aiBehavior);

    // Nothing when that state is already current (no exit, no enter) or is not known; otherwise
    // the current state exits and the new one enters.
    void ChangeState(RoleState newState);
    // Adds a state, or replaces the one of its type (the current one is never replaced).
    void AddState(std::unique_ptr<RoleStateBase> state);
    // The current state's step.
    void Update();

    RoleState CurrentState() const { return currentStateType; }
    RoleStateBase* GetCurrentState() const { return currentState; }
    RoleStateBase* GetState(RoleState type) const;

private:
    engine::Ref<Role> role;
    engine::Ref<RoleAIBehavior> aiBehavior;
    RoleStateBase* currentState = nullptr;
    RoleState currentStateType = RoleState::Idle;
    std::map<RoleState, std::unique_ptr<RoleStateBase>> states;
};

}  // namespace Gameplay::Roles
