#include "game/Gameplay/Tools/Trap.h"

#include "engine/core/GameObject.h"

namespace Gameplay::Tools {

TY_REGISTER(Trap) {
    type.Base<Tool>();
    type.Field("triggerCenter", &Trap::triggerCenter);
    type.Field("triggerRigidBodies", &Trap::triggerRigidBodies);
    type.Field("centerJoint", &Trap::centerJoint);
}

void Trap::Awake() {
    Tool::Awake();
    if (!centerJoint) centerJoint = GetComponent<engine::FixedJoint2D>();
    if (!centerJoint) {
        centerJoint = gameObject()->AddComponent<engine::FixedJoint2D>();
        // Unconnected it would weld the trap to the world: it waits for a catch.
        centerJoint->SetEnabled(false);
    }
    trapColliders.clear();
    for (engine::Collider2D* c : gameObject()->GetComponentsInChildren<engine::Collider2D>(true))
        trapColliders.emplace_back(c);
}

void Trap::Start() {
    if (!triggerCenter) triggerCenter = rb;
}

void Trap::Trigger() {}

void Trap::Release() {}

}  // namespace Gameplay::Tools
