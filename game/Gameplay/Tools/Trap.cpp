/*
 * Runs the trap as two states, open and shut, kept in isTriggered. A collider entering the jaws
 * leads to Catch, which connects the weld, swaps the sprite and deals the damage; Release undoes
 * the hold, starts the rearm pause and puts a new joint in place. Release is reached from a tap
 * through Trigger, or from FixedUpdate once the caught body is gone. Between catches the joint has
 * to stay disabled.
 */
#include "game/Gameplay/Tools/Trap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/Core/Data/LayerName.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Gameplay/Roles/RoleWorld.h"

namespace Gameplay::Tools {

TY_REGISTER(Trap) {
    type.Base<Tool>();
    type.Field("triggerCenter", &Trap::triggerCenter);
    type.Field("triggerRigidBodies", &Trap::triggerRigidBodies);
    type.Field("centerJoint", &Trap::centerJoint);
    type.Field("catchDamage", &Trap::catchDamage);
    type.Field("rearmDelay", &Trap::rearmDelay);
    type.Field("jaws", &Trap::jaws);
    type.Field("openSprite", &Trap::openSprite);
    type.Field("closedSprite", &Trap::closedSprite);
    type.Field("snapSound", &Trap::snapSound);
    type.Field("audioSource", &Trap::audioSource);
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
    // The body is there by now, because Tool::Awake has found or added it.
    if (!triggerCenter) triggerCenter = rb;
    ShowJaws(false);
}

// Null while the trap is open, whatever the joint is connected to.
engine::Rigidbody2D* Trap::Caught() const {
    const engine::FixedJoint2D* joint = centerJoint.Get();
    return isTriggered && joint ? joint->connectedBody() : nullptr;
}

bool Trap::IsOwn(const engine::Rigidbody2D* body) const {
    if (body == rb.Get()) return true;
    for (const auto& own : triggerRigidBodies)
        if (own.Get() == body) return true;
    return false;
}

void Trap::FixedUpdate() {
    Tool::FixedUpdate();
    // The pause runs down in physics steps: a rearmDelay of 1 with steps of 0.02 s lasts about 50
    // of them.
    if (rearmTimer > 0) rearmTimer -= engine::Time::fixedDeltaTime();
    if (!isTriggered) return;
    const engine::Rigidbody2D* held = Caught();
    // The limb may have vanished, been switched off, or be marked for destruction but still
    // present; each of these opens the jaws.
    if (!held || !held->gameObject()->activeInHierarchy() || held->gameObject()->IsDestroyRequested())
        Release();
}

void Trap::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || isTriggered || other->isTrigger()) return;
    Catch(other->attachedRigidbody());
}

bool Trap::Catch(engine::Rigidbody2D* body) {
    engine::FixedJoint2D* joint = centerJoint.Get();
    if (isTriggered || rearmTimer > 0 || !joint || !body || IsOwn(body)) return false;
    // The layer is read from the body's object, not from that of the collider which touched the
    // jaws.
    const int layer = body->gameObject()->GetLayer();
    using Core::Data::LayerName;
    if (layer != Roles::RoleWorld::LayerIndex(LayerName::Player) &&
        layer != Roles::RoleWorld::LayerIndex(LayerName::Enemy))
        return false;
    // Set before the damage is dealt, so that a catch or a release set off by the victim's
    // reaction finds the trap already shut.
    isTriggered = true;
    // Connected before it is enabled, since an enabled joint without a body would hold the trap to
    // the world.
    joint->SetConnectedBody(body);
    joint->SetEnabled(true);
    ShowJaws(true);
    if (engine::AudioSource* source = audioSource.Get(); source && snapSound) source->PlayOneShot(snapSound);
    if (auto* victim = body->gameObject()->GetComponentInParent<Core::Interfaces::IDamageable>()) {
        const engine::Vector3 p = transform()->position();
        if (victim->CanTakeDamage()) victim->TakeDamage(catchDamage, {p.x, p.y}, {}, 1);
    }
    return true;
}

void Trap::Trigger() {
    Release();
}

void Trap::Release() {
    if (!isTriggered) return;
    isTriggered = false;
    // Unwelded, the limb touches the jaws anew: without the pause they would bite it again at once.
    rearmTimer = rearmDelay;
    RenewJoint();
    ShowJaws(false);
}

void Trap::RenewJoint() {
    if (engine::FixedJoint2D* used = centerJoint.Get()) {
        used->SetEnabled(false);
        // Switched off and disconnected by hand, so that letting go does not depend on when
        // Destroy takes effect.
        used->SetConnectedBody(nullptr);
        engine::Object::Destroy(used);
    }
    engine::FixedJoint2D* fresh = gameObject()->AddComponent<engine::FixedJoint2D>();
    fresh->SetEnabled(false);
    centerJoint = fresh;
}

void Trap::ShowJaws(bool shut) {
    engine::SpriteRenderer* renderer = jaws.Get();
    const engine::AssetRef<engine::Sprite>& look = shut ? closedSprite : openSprite;
    // With no sprite set for the new state, the renderer keeps the one it has.
    if (renderer && !look.Empty()) renderer->sprite = look;
}

}  // namespace Gameplay::Tools
