/*
 * Runs one drag at a time. StartGrab builds an anchor object and joins it to the body, UpdateGrab
 * only stores where the pointer is in the world, and FixedUpdate moves the anchor there.
 * ReleaseGrab undoes this, and a new grab or a disable goes through it too.
 */
#include "game/Core/Managers/TouchGrab.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Managers {

using engine::Rigidbody2D;
using engine::Vector2;

TY_REGISTER(TouchGrab) {
    type.Base<engine::Behaviour>();
    type.Field("grabMode", &TouchGrab::grabMode);
    type.EnumNames<GrabMode>("grabMode", {{"Fixed", GrabMode::Fixed}, {"Spring", GrabMode::Spring}});
    type.Field("springFrequency", &TouchGrab::springFrequency);
    type.Field("springDamping", &TouchGrab::springDamping);
    type.Field("showGrabPoint", &TouchGrab::showGrabPoint);
    type.Field("grabPointColor", &TouchGrab::grabPointColor);
    type.Field("mainCamera", &TouchGrab::mainCamera);
}

// The marker is made here or not at all, so setting showGrabPoint after this has no effect.
void TouchGrab::Awake() {
    if (!mainCamera) mainCamera = ResolveCamera();
    if (!showGrabPoint) return;
    engine::GameObject* viz = engine::GameObject::Create("GrabPointViz");
    auto* sr = viz->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::AssetRef<engine::Sprite>("fx_particle");
    sr->color = grabPointColor;
    sr->sortingOrder = 32000;
    viz->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    viz->SetActive(false);
    grabViz = viz;
}

// Awake keeps the result, so later calls return at the first test. If that camera goes, the
// fallback is searched again on each call, as this method stores nothing.
engine::Camera* TouchGrab::ResolveCamera() const {
    if (engine::Camera* cam = mainCamera.Get()) return cam;
    if (engine::Camera* cam = engine::Camera::main()) return cam;
    auto all = engine::Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

void TouchGrab::StartGrab(Vector2 worldPos, Core::Interfaces::IDraggable* draggable) {
    if (!draggable) return;
    Rigidbody2D* body = draggable->TargetRigidbody();
    if (!body) return;
    // The release must come before the angular drag is read below. Grabbing the same body twice
    // with a drag of 0.05 would otherwise save the held value 5 as the original and leave it on
    // the body.
    if (IsGrabbing()) ReleaseGrab();
    currentDraggable = draggable;
    grabbedRb = body;
    targetWorldPos = worldPos;
    // The touched point in the body's own space, so that the body is held where it was touched and
    // not at its centre.
    connectedAnchor = body->transform()->InverseTransformPoint(worldPos);
    originalAngularDrag = body->angularDrag();
    body->SetAngularDrag(kHeldAngularDrag);

    engine::GameObject* anchor = engine::GameObject::Create("GrabAnchor");
    anchor->transform()->SetPosition(worldPos);
    Rigidbody2D* anchorBody = anchor->AddComponent<Rigidbody2D>();
    // A kinematic body does not give way to the joint, so the pull moves the grabbed body and not
    // the anchor.
    anchorBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
    anchorRb = anchorBody;
    TieAnchor(body);
    if (engine::GameObject* viz = grabViz.Get()) {
        viz->transform()->SetPosition(worldPos);
        viz->SetActive(true);
    }
    draggable->OnStartDrag(worldPos);
}

// Needs anchorRb and connectedAnchor to be set. The joint sits on the anchor object, so destroying
// the anchor removes the joint too.
void TouchGrab::TieAnchor(Rigidbody2D* body) {
    engine::GameObject* anchor = anchorRb->gameObject();
    if (grabMode == GrabMode::Spring) {
        auto* spring = anchor->AddComponent<engine::SpringJoint2D>();
        spring->SetAutoConfigureConnectedAnchor(false);
        spring->SetAutoConfigureDistance(false);
        spring->SetConnectedAnchor(connectedAnchor);
        // With a rest length of 0 the spring draws the touched point right onto the anchor.
        spring->SetDistance(0);
        spring->SetFrequency(springFrequency);
        spring->SetDampingRatio(springDamping);
        spring->SetConnectedBody(body);
        currentJoint = spring;
    } else {
        auto* weld = anchor->AddComponent<engine::FixedJoint2D>();
        weld->SetAutoConfigureConnectedAnchor(false);
        weld->SetConnectedAnchor(connectedAnchor);
        weld->SetConnectedBody(body);
        currentJoint = weld;
    }
}

void TouchGrab::UpdateGrab(Vector2 screenPos) {
    engine::Camera* cam = ResolveCamera();
    if (!cam) return;
    // The depth is the camera's distance from the plane z = 0: a camera at z = -10 gives 10, which
    // puts the point on that plane.
    float depth = std::fabs(cam->transform()->position().z);
    targetWorldPos = cam->ScreenToWorldPoint({screenPos.x, screenPos.y, depth});
}

void TouchGrab::FixedUpdate() {
    Rigidbody2D* anchor = anchorRb.Get();
    if (!anchor || !grabbedRb) return;
    anchor->MovePosition(targetWorldPos);
    if (engine::GameObject* viz = grabViz.Get()) viz->transform()->SetPosition(targetWorldPos);
    if (Core::Interfaces::IDraggable* d = currentDraggable.Get()) d->OnDrag(targetWorldPos);
}

void TouchGrab::ReleaseGrab() {
    if (Rigidbody2D* anchor = anchorRb.Get()) {
        // Destroy does not act at once, so the joint is switched off first to stop its pull now.
        if (engine::Joint2D* joint = currentJoint.Get()) joint->SetEnabled(false);
        engine::Object::Destroy(anchor->gameObject());
    }
    anchorRb = nullptr;
    currentJoint = nullptr;
    if (Rigidbody2D* body = grabbedRb.Get()) {
        body->SetAngularDrag(originalAngularDrag);
        // The body keeps 80% of its linear velocity: 10 becomes 8. Its spin is left alone.
        body->SetVelocity(body->velocity() * kReleaseVelocityFactor);
    }
    Core::Interfaces::IDraggable* draggable = currentDraggable.Get();
    // Cleared before OnEndDrag, so that a handler that asks IsGrabbing gets false and one that
    // releases again does not end the drag twice.
    currentDraggable = nullptr;
    grabbedRb = nullptr;
    if (draggable) draggable->OnEndDrag();
    if (engine::GameObject* viz = grabViz.Get()) viz->SetActive(false);
}

void TouchGrab::OnDisable() {
    if (IsGrabbing()) ReleaseGrab();
}

void TouchGrab::OnDestroy() {
    // The marker lives at the scene root: it goes with the grabber that made it.
    if (engine::GameObject* viz = grabViz.Get()) engine::Object::Destroy(viz);
}

}  // namespace Core::Managers
