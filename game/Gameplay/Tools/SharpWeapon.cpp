/*
 * Lets a blade stick into a body through a slider joint and come out again when pulled. A fast
 * enough collision along the blade calls Stab, which connects the joint and deals damage once.
 * FixedUpdate then watches ShouldRelease, and Release swaps the joint for a fresh one and starts
 * the cooldown that blocks the next stab. isStabbing is true between Stab and Release, so the
 * blade holds one body at a time.
 */
#include "game/Gameplay/Tools/SharpWeapon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/AudioManager.h"

namespace Gameplay::Tools {

TY_REGISTER(SharpWeapon) {
    type.Base<Tool>();
    type.Field("stabDamage", &SharpWeapon::stabDamage);
    type.Field("stabCooldown", &SharpWeapon::stabCooldown);
    type.Field("stabMaxDistance", &SharpWeapon::stabMaxDistance);
    type.Field("sliderJoint", &SharpWeapon::sliderJoint);
}

namespace {
engine::JointTranslationLimits2D Travel(float max) {
    engine::JointTranslationLimits2D limits;
    limits.min = 0;
    limits.max = max;
    return limits;
}
}  // namespace

void SharpWeapon::Awake() {
    Tool::Awake();
    if (!sliderJoint) sliderJoint = GetComponent<engine::SliderJoint2D>();
    if (!sliderJoint) sliderJoint = gameObject()->AddComponent<engine::SliderJoint2D>();
}

void SharpWeapon::Start() {
    if (engine::SliderJoint2D* joint = sliderJoint.Get()) {
        joint->SetLimits(Travel(stabMaxDistance));
        joint->SetUseLimits(true);
        // Unconnected, a slider would pin the blade to the world: it waits for a stab instead.
        if (!joint->connectedBody()) joint->SetEnabled(false);
    }
}

void SharpWeapon::FixedUpdate() {
    Tool::FixedUpdate();
    // The cooldown runs in physics steps and may end slightly below zero, which is why the tests
    // ask for greater than zero.
    if (stabTimer > 0) stabTimer -= engine::Time::fixedDeltaTime();
    engine::SliderJoint2D* joint = sliderJoint.Get();
    if (!isStabbing || !joint) return;
    if (ShouldRelease()) Release();
}

// Pulled out to the end of its travel against a real pull: the pull's direction does not matter.
bool SharpWeapon::ShouldRelease() const {
    const engine::SliderJoint2D* joint = sliderJoint.Get();
    const engine::Rigidbody2D* pierced = joint->connectedBody();
    // With the pierced body gone or inactive there is nothing left to hold, so the blade is freed
    // without looking at distance or force.
    if (!pierced || !pierced->gameObject()->activeInHierarchy()) return true;
    const engine::Vector3 a = transform()->TransformPoint({joint->anchor().x, joint->anchor().y, 0});
    const engine::Vector3 b =
        pierced->transform()->TransformPoint({joint->connectedAnchor().x, joint->connectedAnchor().y, 0});
    // Both anchors are in world space here, so this is how far the blade has slid from the point
    // where it was attached.
    const float distance = std::hypot(a.x - b.x, a.y - b.y);
    if (distance <= stabMaxDistance - kReleaseSlack) return false;
    const engine::Vector2 f = joint->reactionForce();
    // Compares squares to avoid a root: a force of (3, 4) counts as 25. Being far out is not
    // enough by itself; the joint must also be under load.
    return f.x * f.x + f.y * f.y > kReleaseForceSquared;
}

void SharpWeapon::Release() {
    isStabbing = false;
    stabTimer = stabCooldown;
    engine::SliderJoint2D* joint = sliderJoint.Get();
    if (!joint) return;
    // The settings are read while the old joint still exists, so that its replacement slides along
    // the same line with the same travel.
    const float angle = joint->angle();
    const engine::JointTranslationLimits2D limits = joint->limits();
    const engine::Vector2 anchor = joint->anchor();
    // Switched off and disconnected before the destroy request, so the old joint stops holding the
    // target even if it is removed later.
    joint->SetEnabled(false);
    joint->SetConnectedBody(nullptr);
    engine::Object::Destroy(joint);
    // A fresh, unconnected slider waits for the next stab.
    engine::SliderJoint2D* fresh = gameObject()->AddComponent<engine::SliderJoint2D>();
    fresh->SetEnabled(false);
    fresh->SetAngle(angle);
    fresh->SetLimits(limits);
    fresh->SetUseLimits(true);
    fresh->SetAnchor(anchor);
    sliderJoint = fresh;
}

bool SharpWeapon::Stab(engine::Rigidbody2D* target) {
    engine::SliderJoint2D* joint = sliderJoint.Get();
    if (!joint || !target || isStabbing || stabTimer > 0 || target == rb.Get()) return false;
    // Set before connecting, so the connected anchor is worked out from where the blade and the
    // target are now.
    joint->SetAutoConfigureConnectedAnchor(true);
    joint->SetConnectedBody(target);
    joint->SetEnabled(true);
    isStabbing = true;
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(Core::Data::AudioName::Hit);
    if (auto* victim = target->gameObject()->GetComponentInParent<Core::Interfaces::IDamageable>()) {
        engine::Vector3 p = transform()->position();
        // Damage is optional: a target that cannot take any is still pierced, and the stab still
        // counts as a success.
        if (victim->CanTakeDamage()) victim->TakeDamage(stabDamage, {p.x, p.y}, {}, 1);
    }
    return true;
}

// The point leads: a contact met fast along the blade's length pierces what it hit.
void SharpWeapon::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.rigidbody || collision.rigidbody->isKinematic()) return;
    const engine::Vector3 along = transform()->right();
    // Only the speed along the blade counts. With the blade along (1, 0), a relative velocity of
    // (-6, 0) gives 6, while a sideways (0, -6) gives 0 and a contact from behind comes out
    // negative, so neither of those stabs.
    const float speed = -(collision.relativeVelocity.x * along.x + collision.relativeVelocity.y * along.y);
    if (speed >= kStabSpeed) Stab(collision.rigidbody);
}

}  // namespace Gameplay::Tools
