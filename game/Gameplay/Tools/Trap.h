#pragma once
// A trap: it knows its catching point, its fixed joint and every collider of its tree, ready for a
// catch; it does not catch anything yet (its trigger and release do nothing).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Tools/Tool.h"

namespace Gameplay::Tools {

class Trap : public Tool {
    TY_TYPE(Trap)
public:
    engine::Ref<engine::Rigidbody2D> triggerCenter;  // the trap's own body when unset
    std::vector<engine::Ref<engine::Rigidbody2D>> triggerRigidBodies;
    engine::Ref<engine::FixedJoint2D> centerJoint;  // its own (added when missing) when unset

    void Awake() override;
    void Start() override;
    void Trigger() override;
    void Release();

    bool IsTriggered() const { return isTriggered; }
    const std::vector<engine::Ref<engine::Collider2D>>& TrapColliders() const { return trapColliders; }

private:
    bool isTriggered = false;
    std::vector<engine::Ref<engine::Collider2D>> trapColliders;
};

}  // namespace Gameplay::Tools
