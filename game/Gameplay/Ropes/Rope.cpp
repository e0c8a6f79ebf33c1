#include "game/Gameplay/Ropes/Rope.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Core/Data/AudioName.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "game/native/EventTracker.h"

namespace Gameplay::Ropes {

using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

TY_REGISTER(Rope) {
    type.Base<engine::Behaviour>();
    type.Field("jointA", &Rope::jointA);
    type.Field("jointB", &Rope::jointB);
    type.Field("dingziA", &Rope::dingziA);
    type.Field("dingziB", &Rope::dingziB);
    type.Field("lineRenderer", &Rope::lineRenderer);
    type.Field("rb", &Rope::rb);
    type.Field("col", &Rope::col);
}

void Rope::Awake() {
    // Both hinges sit on the rope's own body, and a template reference names the first component of
    // a type on an object: unless both were set apart, end A is the first hinge and end B the second.
    if (!jointA || !jointB || jointA.Get() == jointB.Get()) {
        auto hinges = gameObject()->GetComponents<engine::HingeJoint2D>();
        jointA = hinges.size() > 0 ? hinges[0] : nullptr;
        jointB = hinges.size() > 1 ? hinges[1] : nullptr;
    }
    for (engine::HingeJoint2D* joint : {jointA.Get(), jointB.Get()}) {
        if (!joint) continue;
        if (joint->enabled) joint->SetEnabled(false);
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedBody(nullptr);
    }
    ShowPins(false, false);
}

void Rope::FixedUpdate() {
    if (status == RopeStatus::None || IsDestroyRequested()) return;
    bool sourceGone = sourceRb.Id() != 0 && !sourceRb;
    bool targetGone = targetRb.Id() != 0 && !targetRb;
    if (sourceGone || targetGone) Break();
}

void Rope::OnDestroy() {
    if (RopeManager* manager = RopeManager::Instance()) manager->RemoveRope(this);
}

void Rope::ShowPins(bool a, bool b) {
    if (engine::SpriteRenderer* pin = dingziA.Get()) pin->gameObject()->SetActive(a);
    if (engine::SpriteRenderer* pin = dingziB.Get()) pin->gameObject()->SetActive(b);
}

void Rope::Tie(engine::HingeJoint2D* joint, Rigidbody2D* body, Vector2 anchor, Vector2 worldPosition) {
    // Set while the joint is off, so that it is made once, with its final anchors.
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor(anchor);
    joint->SetConnectedAnchor(body->transform()->InverseTransformPoint(worldPosition));
    joint->SetConnectedBody(body);
    joint->SetEnabled(true);
}

void Rope::OnSpawn(Rigidbody2D* body, Vector2 worldPosition) {
    if (!body || status != RopeStatus::None) return;
    ShowPins(true, false);
    if (Rigidbody2D* own = rb.Get()) {
        own->SetMass(kDanglingMass);
        own->SetGravityScale(1);
    }
    UpdateCollider();
    if (engine::HingeJoint2D* joint = jointA.Get()) {
        Vector2 pinA = dingziA ? Vector2(dingziA->transform()->localPosition()) : Vector2{};
        Tie(joint, body, pinA, worldPosition);
    }
    sourceRb = body;
    status = RopeStatus::Single;
    native::EventTracker::Instance().LogEvent("item_rope_single");
}

void Rope::ConnectTo(Rigidbody2D* body, Vector2 worldPosition) {
    if (status != RopeStatus::Single || !body) return;
    engine::Transform* t = transform();
    Vector2 pinA = dingziA ? Vector2(dingziA->transform()->position()) : Vector2(t->position());
    // Turn the rope about end A so that its local x runs from A to B: the box collider, which has
    // no angle of its own, then lies along the rope.
    Vector2 along = worldPosition - pinA;
    if (along.SqrMagnitude() > 1e-8f)
        t->SetEulerAngles({0, 0, std::atan2(along.y, along.x) * engine::kRad2Deg});
    ShowPins(true, true);
    if (engine::SpriteRenderer* pin = dingziB.Get()) pin->transform()->SetPosition(worldPosition);
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        Vector3 a = dingziA ? dingziA->transform()->localPosition() : Vector3{};
        Vector3 b = dingziB ? dingziB->transform()->localPosition() : t->InverseTransformPoint(worldPosition);
        line->SetPositions({a, b});
    }
    UpdateCollider();
    if (engine::HingeJoint2D* joint = jointB.Get()) {
        Vector2 pinB = dingziB ? Vector2(dingziB->transform()->localPosition()) : Vector2{};
        Tie(joint, body, pinB, worldPosition);
    }
    if (Rigidbody2D* own = rb.Get()) {
        own->SetGravityScale(0);
        own->SetMass(kTiedMass);
    }
    targetRb = body;
    status = RopeStatus::Double;
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Rope, 1);
    native::EventTracker::Instance().LogEvent("item_rope_double");
}

void Rope::UpdateCollider() {
    engine::LineRenderer* line = lineRenderer.Get();
    engine::BoxCollider2D* box = col.Get();
    if (!line || !box || line->positionCount() != 2) return;
    Vector2 a = line->GetPosition(0);
    Vector2 b = line->GetPosition(1);
    box->SetSize({Vector2::Distance(a, b), line->startWidth});
    box->SetOffset((a + b) * 0.5f);
}

void Rope::Break() {
    for (engine::HingeJoint2D* joint : {jointA.Get(), jointB.Get()}) {
        if (!joint) continue;
        // Off first: a joint that loses its body while on would tie itself to the world.
        joint->SetEnabled(false);
        joint->SetConnectedBody(nullptr);
        engine::Object::Destroy(joint);
    }
    ShowPins(false, false);
    status = RopeStatus::None;
    engine::Object::Destroy(gameObject());
}

bool Rope::CheckBreak(const Rigidbody2D* body) const {
    return body && (sourceRb.Get() == body || targetRb.Get() == body);
}

}  // namespace Gameplay::Ropes
