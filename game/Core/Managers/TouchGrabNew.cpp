/*
 * Keeps one TargetJoint2D on the grabbed body while a drag lasts. StartGrab adds it, UpdateGrab
 * turns the pointer's pixels into a stored world point, and FixedUpdate hands that point to the
 * joint and the draggable. ReleaseGrab ends the drag, also for a new grab or a disable.
 */
#include "game/Core/Managers/TouchGrabNew.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Core::Managers {

using engine::Vector2;

TY_REGISTER(TouchGrabNew) {
    type.Base<engine::Behaviour>();
    type.Field("frequency", &TouchGrabNew::frequency);
    type.Field("dampingRatio", &TouchGrabNew::dampingRatio);
    type.Field("mainCamera", &TouchGrabNew::mainCamera);
}

void TouchGrabNew::Awake() {
    if (!mainCamera) mainCamera = ResolveCamera();
}

engine::Camera* TouchGrabNew::ResolveCamera() const {
    if (engine::Camera* cam = mainCamera.Get()) return cam;
    if (engine::Camera* cam = engine::Camera::main()) return cam;
    auto all = engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

void TouchGrabNew::StartGrab(Vector2 worldPos, Core::Interfaces::IDraggable* draggable) {
    if (!draggable) return;
    engine::Rigidbody2D* body = draggable->TargetRigidbody();
    if (!body) return;
    // A grab that is still running would leave its joint on its body and its draggable without an
    // end of drag (a held character would never balance again).
    if (IsGrabbing() || targetJoint) ReleaseGrab();
    currentDraggable = draggable;
    grabbedRb = body;
    targetWorldPos = worldPos;
    engine::TargetJoint2D* joint = body->gameObject()->AddComponent<engine::TargetJoint2D>();
    joint->SetAutoConfigureTarget(false);
    joint->SetMaxForce(kMaxForce);
    // The anchor is in the body's space and the target in world space. Both start at the touched
    // point, so the joint has nothing to pull until the pointer moves.
    joint->SetAnchor(body->transform()->InverseTransformPoint(worldPos));
    joint->SetFrequency(frequency);
    joint->SetDampingRatio(dampingRatio);
    joint->SetTarget(worldPos);
    targetJoint = joint;
    draggable->OnStartDrag(worldPos);
}

void TouchGrabNew::UpdateGrab(Vector2 screenPos) {
    engine::Camera* cam = ResolveCamera();
    if (!cam) return;
    // Distance from the camera to the plane z = 0, so the point lands on that plane.
    float depth = std::fabs(cam->transform()->position().z);
    targetWorldPos = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

void TouchGrabNew::FixedUpdate() {
    engine::TargetJoint2D* joint = targetJoint.Get();
    // Without a joint the draggable gets no OnDrag either.
    if (!joint) return;
    joint->SetTarget(targetWorldPos);
    if (Core::Interfaces::IDraggable* d = currentDraggable.Get()) d->OnDrag(targetWorldPos);
}

void TouchGrabNew::ReleaseGrab() {
    if (engine::TargetJoint2D* joint = targetJoint.Get()) {
        joint->SetEnabled(false);  // out of the physics world now, not at the next flush
        engine::Object::Destroy(joint);
    }
    targetJoint = nullptr;
    Core::Interfaces::IDraggable* draggable = currentDraggable.Get();
    // The fields are emptied before OnEndDrag, so a handler sees no grab running and may start or
    // release one itself.
    currentDraggable = nullptr;
    grabbedRb = nullptr;
    if (draggable) draggable->OnEndDrag();
}

void TouchGrabNew::OnDisable() {
    if (IsGrabbing() || targetJoint) ReleaseGrab();
}

}  // namespace Core::Managers
