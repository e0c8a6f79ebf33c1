/*
 * An armed box calls RealExplode straight from the collision once the relative speed reaches
 * kTriggerSpeed; slower knocks do nothing.
 */
#include "game/Gameplay/Explosives/ExplosionBox.h"

#include "engine/physics/PhysicsTypes.h"

namespace Gameplay::Explosives {

TY_REGISTER(ExplosionBox) {
    type.Base<ExplosiveBase>();
}

void ExplosionBox::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!isArmed) return;
    if (collision.relativeVelocity.Magnitude() >= kTriggerSpeed) RealExplode();
}

}  // namespace Gameplay::Explosives
