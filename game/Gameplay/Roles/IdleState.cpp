#include "game/Gameplay/Roles/IdleState.h"

#include "game/Gameplay/Roles/Role.h"

namespace Gameplay::Roles {

void IdleState::OnEnter() {
    // A role that still has a target keeps its balance targets.
    if (Role* r = role.Get(); r && !Target()) r->ResetAIControl();
}

}  // namespace Gameplay::Roles
