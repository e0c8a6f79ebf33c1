/*
 * Builds the five AI states once, keeps them in a map by type and forwards each update to the
 * current one. The map owns the states, while currentState merely points into it, so the current
 * entry must stay in place.
 */
#include "game/Gameplay/Roles/RoleStateMachine.h"

#include "game/Gameplay/Roles/AttackingState.h"
#include "game/Gameplay/Roles/ChargeAttackState.h"
#include "game/Gameplay/Roles/ChasingState.h"
#include "game/Gameplay/Roles/DancingState.h"
#include "game/Gameplay/Roles/IdleState.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"

namespace Gameplay::Roles {

RoleStateMachine::RoleStateMachine(Role* role, RoleAIBehavior* aiBehavior)
    : role(role), aiBehavior(aiBehavior) {
    AddState(std::make_unique<IdleState>(role, aiBehavior));
    AddState(std::make_unique<ChasingState>(role, aiBehavior));
    AddState(std::make_unique<AttackingState>(role, aiBehavior));
    AddState(std::make_unique<ChargeAttackState>(role, aiBehavior));
    AddState(std::make_unique<DancingState>(role, aiBehavior));
    // Comes after the states are added, since an unknown state is ignored. Idle's OnEnter
    // therefore runs inside this constructor.
    ChangeState(RoleState::Idle);
}

void RoleStateMachine::AddState(std::unique_ptr<RoleStateBase> state) {
    if (!state) return;
    RoleState type = state->GetStateType();
    auto it = states.find(type);
    // Replacing the current entry would leave currentState dangling; the rejected newcomer is
    // destroyed with the parameter.
    if (it != states.end() && it->second.get() == currentState) return;
    states[type] = std::move(state);
}

RoleStateBase* RoleStateMachine::GetState(RoleState type) const {
    auto it = states.find(type);
    return it == states.end() ? nullptr : it->second.get();
}

void RoleStateMachine::ChangeState(RoleState newState) {
    // Tests the pointer, not currentStateType, which already reads Idle before any state has been
    // entered.
    if (currentState && currentState->GetStateType() == newState) return;
    // Looked up before the exit, so an unknown type leaves the current state running.
    RoleStateBase* next = GetState(newState);
    if (!next) return;
    if (currentState) currentState->OnExit();
    currentState = next;
    currentStateType = newState;
    currentState->OnEnter();
}

void RoleStateMachine::Update() {
    if (currentState) currentState->OnUpdate();
}

}  // namespace Gameplay::Roles
