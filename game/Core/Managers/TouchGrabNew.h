#pragma once
// The grabber the player's finger drives: it pulls a thing through the physics engine by a target
// joint on the thing's body at the touched point, moving the joint's target to the finger each
// physics step, so the thing swings, collides and keeps its momentum when let go.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/render/Camera.h"
#include "game/Core/Interfaces/IDraggable.h"

namespace Core::Managers {

class TouchGrabNew : public engine::Behaviour {
    TY_TYPE(TouchGrabNew)
public:
    static constexpr float kMaxForce = 2000;

    float frequency = 5;
    float dampingRatio = 1;
    engine::Ref<engine::Camera> mainCamera;

    // Starts pulling the draggable's body at the world point; a grab still running ends first.
    void StartGrab(engine::Vector2 worldPos, Core::Interfaces::IDraggable* draggable);
    // Moves the target under the screen point (pixels).
    void UpdateGrab(engine::Vector2 screenPos);
    // Removes the joint at once (the body keeps its velocity) and tells the draggable.
    void ReleaseGrab();
    bool IsGrabbing() const { return static_cast<bool>(grabbedRb); }
    engine::Rigidbody2D* GetGrabbedRigidbody() const { return grabbedRb.Get(); }
    engine::TargetJoint2D* Joint() const { return targetJoint.Get(); }
    engine::Vector2 TargetWorldPos() const { return targetWorldPos; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Camera* ResolveCamera() const;

    engine::Ref<engine::TargetJoint2D> targetJoint;
    engine::Ref<engine::Rigidbody2D> grabbedRb;
    engine::Vector2 targetWorldPos;
    engine::Ref<Core::Interfaces::IDraggable> currentDraggable;
};

}  // namespace Core::Managers
