/*
 * Gives gadgets their shared body, tap handling, holding and physics helpers. Awake finds or adds
 * the rigid body that the helpers work on, and each of them checks for it first, so without a body
 * they do nothing or fall back to the transform. A tap goes through OnTapped to the virtual
 * Trigger, and a physics step through FixedUpdate to the virtual OnGameUpdate, both of which do
 * next to nothing here.
 */
#include "game/Gameplay/Tools/Tool.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Tools {

TY_REGISTER(Tool) {
    type.Base<engine::Behaviour>();
    type.Field("canTrigger", &Tool::canTrigger);
    type.Field("damage", &Tool::damage);
    type.Field("cfgId", &Tool::cfgId);
}

// An override has to call this first, or rb stays unset. The collider, unlike the body, is not
// added when missing, so col may be null.
void Tool::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) rb = gameObject()->AddComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::Collider2D>();
}

// The fuse and the motor run on the physics clock, so that they keep time with what they push.
void Tool::FixedUpdate() {
    OnGameUpdate(engine::Time::fixedDeltaTime());
}

void Tool::Trigger() {
    Utils::GameLogger::Debug(gameObject()->name + " triggered!");
}

void Tool::OnGameUpdate(float /*deltaTime*/) {}

bool Tool::OnTapped() {
    if (!canTrigger || isHold) return false;
    Trigger();
    return true;
}

void Tool::Hold(const std::string& owner) {
    isHold = true;
    ownerId = owner;
}

void Tool::UnHold() {
    isHold = false;
    ownerId.clear();
}

void Tool::SetGravityEnable(bool enable) {
    if (engine::Rigidbody2D* body = rb.Get()) body->SetGravityScale(enable ? 1.0f : 0.0f);
}

void Tool::SetLinearDamping(float drag) {
    if (engine::Rigidbody2D* body = rb.Get()) body->SetLinearDrag(drag);
}

void Tool::SetPhysicsEnable(bool enable) {
    if (engine::Rigidbody2D* body = rb.Get())
        body->SetBodyType(enable ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
}

engine::Vector2 Tool::GetWorldCenter() const {
    if (const engine::Rigidbody2D* body = rb.Get()) return body->worldCenterOfMass();
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Tool::ApplyImpulse(engine::Vector2 center, float impulse, float radius) {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    const engine::Vector2 p = body->worldCenterOfMass();
    const engine::Vector2 d = p - center;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // Leaving here for a radius of 0 also keeps the division below from dividing by zero.
    if (distance >= radius) return;
    // A centre right on the centre of mass gives no direction, so there is no push. Otherwise,
    // impulse 10 with radius 5 at distance 2 pushes with (1 - 2/5) × 10 = 6.
    const engine::Vector2 dir = distance > 1e-5f ? d * (1 / distance) : engine::Vector2{};
    body->AddForceAtPosition(dir * ((1 - distance / radius) * impulse), p, engine::ForceMode2D::Impulse);
}

void Tool::ApplyForce(engine::Vector2 force, engine::Vector2 position) {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    // The squared length is compared, so a position within 0.00001 of (0, 0) counts as the
    // default.
    if (position.x * position.x + position.y * position.y < 1e-10f)
        body->AddForce(force);
    else
        body->AddForceAtPosition(force, position);
}

void Tool::OnStartDrag(engine::Vector2 /*grabPoint*/) {}

void Tool::OnDrag(engine::Vector2 /*targetPos*/) {}

void Tool::OnEndDrag() {}

}  // namespace Gameplay::Tools
