/*
 * Spins a blade body and deals damage around it at intervals. Awake finds or builds the blade's
 * body and hinge, Start takes the cutting radius from its collider, and Trigger flips the running
 * state. OnGameUpdate then drives the spin and, once per full interval, publishes a damage event
 * and calls Cut, which relies on the blade body having been checked there.
 */
#include "game/Gameplay/Tools/CircularSaw.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/EventBus.h"

namespace Gameplay::Tools {

TY_REGISTER(CircularSaw) {
    type.Base<Tool>();
    type.Field("blade", &CircularSaw::blade);
    type.Field("baseBody", &CircularSaw::baseBody);
    type.Field("rotationSpeed", &CircularSaw::rotationSpeed);
    type.Field("damageInterval", &CircularSaw::damageInterval);
    type.Field("bladeRadius", &CircularSaw::bladeRadius);
    type.Field("runSound", &CircularSaw::runSound);
    type.Field("audioSource", &CircularSaw::audioSource);
}

void CircularSaw::Awake() {
    Tool::Awake();
    if (!blade) blade = transform()->Find("Blade");
    engine::Transform* b = blade.Get();
    if (!b) return;
    bladeRigidbody = b->gameObject()->GetComponent<engine::Rigidbody2D>();
    if (!bladeRigidbody) bladeRigidbody = b->gameObject()->AddComponent<engine::Rigidbody2D>();
    bladeJoint = b->gameObject()->GetComponent<engine::HingeJoint2D>();
    // Only a hinge added here is connected to the saw's own body; one already on the blade keeps
    // the connection it was set up with.
    if (!bladeJoint) {
        bladeJoint = b->gameObject()->AddComponent<engine::HingeJoint2D>();
        bladeJoint->SetConnectedBody(rb.Get());
    }
}

void CircularSaw::Start() {
    if (engine::Transform* b = blade.Get())
        if (auto* circle = b->gameObject()->GetComponent<engine::CircleCollider2D>())
            bladeRadius = circle->radius();
}

void CircularSaw::Trigger() {
    Tool::Trigger();
    isTriggered = !isTriggered;
    // Each switch restarts the count, so the first cut comes a full damageInterval after the blade
    // starts.
    damageTimer = 0;
    engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (isTriggered && runSound) {
        source->clip = runSound;
        source->loop = true;
        source->Play();
    } else {
        source->Stop();
    }
}

void CircularSaw::OnGameUpdate(float deltaTime) {
    engine::Rigidbody2D* b = bladeRigidbody.Get();
    if (!b) return;
    if (!isTriggered) {
        // Written on every update while the saw is off, so a blade pushed by something else is
        // stopped again.
        b->SetAngularVelocity(0);
        return;
    }
    b->SetAngularVelocity(rotationSpeed);
    damageTimer += deltaTime;
    if (damageTimer < damageInterval) return;
    // The excess is dropped, not carried over: with an interval of 0.1 and updates of 0.04, the
    // cut falls on the third update at 0.12 and the next count starts from 0. An update therefore
    // cuts at most once, however long it was.
    damageTimer = 0;
    Core::Managers::EventBus::Publish(Core::Data::DamageEvent{b->worldCenterOfMass(), damage, bladeRadius});
    Cut();
}

// Each damageable thing once per tick, however many of its colliders touch the blade.
void CircularSaw::Cut() {
    engine::Rigidbody2D* b = bladeRigidbody.Get();
    const engine::Vector2 centre = b->worldCenterOfMass();
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle(centre, bladeRadius + kTouchMargin, engine::ContactFilter2D::NoFilter(),
                                     hits);
    std::vector<engine::Ref<Core::Interfaces::IDamageable>> targets;
    for (engine::Collider2D* c : hits) {
        // Skips trigger colliders and the saw's own parts, which would otherwise be cut by their
        // own blade.
        if (c->isTrigger() || c->transform()->IsChildOf(transform())) continue;
        auto* target = c->gameObject()->GetComponentInParent<Core::Interfaces::IDamageable>();
        if (!target) continue;
        bool seen = false;
        for (const auto& t : targets) seen = seen || t.Get() == target;
        if (!seen) targets.emplace_back(target);
    }
    // Damage starts only after the targets are collected. Holding references lets a target that is
    // gone after an earlier hit resolve to null and be skipped.
    for (const auto& ref : targets) {
        Core::Interfaces::IDamageable* target = ref.Get();
        if (!target || !target->CanTakeDamage()) continue;
        engine::Vector2 hit = centre;
        if (auto* obj = dynamic_cast<engine::Component*>(target)) {
            engine::Vector3 p = obj->transform()->position();
            engine::Vector2 d{p.x - centre.x, p.y - centre.y};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // Puts the hit on the blade's rim towards the target: centre (0, 0), target (3, 4) and
            // radius 1 give length 5 and a hit at (0.6, 0.8). A target almost exactly at the
            // centre has no usable direction and keeps the centre, which also avoids dividing by
            // zero.
            if (len > 1e-5f) hit = centre + d * (bladeRadius / len);
        }
        target->TakeDamage(damage, hit, {}, 1);
    }
}

}  // namespace Gameplay::Tools
