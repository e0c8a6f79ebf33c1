/*
 * Turns the referenced body towards its target angle at the set force on each physics step, and
 * leaves it alone once the balance is broken.
 */
#include "game/Gameplay/Roles/Balance.h"

#include "game/Gameplay/Roles/RoleTurning.h"

namespace Gameplay::Roles {

TY_REGISTER(Balance) {
    type.Base<engine::Behaviour>();
    type.Field("targetRotation", &Balance::targetRotation);
    type.Field("rb", &Balance::rb);
    type.Field("force", &Balance::force);
}

void Balance::FixedUpdate() {
    if (!balanceBroken) TurnTowards(rb.Get(), targetRotation, force);
}

}  // namespace Gameplay::Roles
