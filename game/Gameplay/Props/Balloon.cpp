/*
 * Moves a balloon by forces, either drifting free or tied by a hinge to a character's body and
 * lifting it. Start ties it at once if its hinge is already connected to a character; otherwise
 * OnCollisionEnter2D ties it to the first suitable character that touches it, both through
 * AttachTo. FixedUpdate then chooses by isAttached: Hover for a tied balloon, plain lift and Sway
 * for a free one, and Detatch when the tied body has disappeared. Contact with a bullet, blast or
 * melee layer pops it in either state.
 */
#include "game/Gameplay/Props/Balloon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Data/Constant.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Utils/GameLogger.h"
#include "game/native/AdManager.h"

namespace Gameplay::Props {

using Core::Data::Constant;
using Core::Data::LayerName;
using Roles::ROLE_BODY_PART_TYPE;

TY_REGISTER(Balloon) {
    type.Base<engine::Behaviour>();
    type.Field("baseLift", &Balloon::baseLift);
    type.Field("liftSmoothTime", &Balloon::liftSmoothTime);
    type.Field("maxLiftCapacity", &Balloon::maxLiftCapacity);
    type.Field("verticalDrag", &Balloon::verticalDrag);
    type.Field("riseDistance", &Balloon::riseDistance);
    type.Field("riseSpeed", &Balloon::riseSpeed);
    type.Field("waveAmplitude", &Balloon::waveAmplitude);
    type.Field("waveSpeed", &Balloon::waveSpeed);
    type.Field("hoverStrength", &Balloon::hoverStrength);
    type.Field("swayStrength", &Balloon::swayStrength);
    type.Field("swaySpeed", &Balloon::swaySpeed);
    type.Field("balloonEffect", &Balloon::balloonEffect);
    type.Field("balloonCenter", &Balloon::balloonCenter);
    type.Field("joint", &Balloon::joint);
    type.Field("balloonRb", &Balloon::balloonRb);
    type.Field("tieAnchor", &Balloon::tieAnchor);
}

namespace {
int Layer(LayerName name) {
    return engine::LayerMask::NameToLayer(Constant::GetLayerName(name));
}
// Moves by at most maxDelta and stops exactly on the target: from 2 towards 5 by 1 gives 3, and
// from 4.5 gives 5.
float MoveTowards(float current, float target, float maxDelta) {
    if (target > current) return std::min(current + maxDelta, target);
    return std::max(current - maxDelta, target);
}
}  // namespace

Roles::Role* Balloon::AttachedRole() const {
    return role.Get();
}

float Balloon::Height() const {
    return transform()->position().y;
}

void Balloon::Start() {
    if (!balloonRb) balloonRb = GetComponent<engine::Rigidbody2D>();
    if (!joint) joint = GetComponent<engine::HingeJoint2D>();
    currentLift = targetLift = baseLift;
    // Shifts this balloon to its own part of the noise field, so that balloons do not bob and sway
    // in step.
    noiseOffset = engine::Random::Range(0.0f, 1.0f) * 100;
    engine::HingeJoint2D* hinge = joint.Get();
    engine::Rigidbody2D* connected = hinge ? hinge->connectedBody() : nullptr;
    Roles::Role* character = connected ? connected->GetComponentInParent<Roles::Role>(true) : nullptr;
    if (!connected || !character) {
        finalTargetHeight = Height();
        // An enabled hinge with no connected body would pin the balloon to a point in the world,
        // so it stays off until AttachTo sets one.
        if (hinge) hinge->SetEnabled(false);
        return;
    }
    hinge->SetEnabled(true);
    AttachTo(connected, character);
}

bool Balloon::IsPopLayer(int layer) {
    for (LayerName name : {LayerName::Bullet_Player, LayerName::Bullet_Enemy, LayerName::Explosive,
                           LayerName::Melee_Player, LayerName::Melee_Enemy})
        if (layer == Layer(name)) return true;
    return false;
}

void Balloon::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    // Several contacts can arrive before a requested destruction takes effect; without this check
    // one balloon could pop twice or tie itself while going.
    if (!other || IsDestroyRequested() || gameObject()->IsDestroyRequested()) return;
    const int layer = other->GetLayer();
    // Tested before isAttached, so a tied balloon can still be popped.
    if (IsPopLayer(layer)) {
        Pop();
        return;
    }
    if (layer != Layer(LayerName::Player) && layer != Layer(LayerName::Enemy)) return;
    if (isAttached) return;
    const auto* limb = other->GetComponent<Roles::RoleBodyPart>();
    Roles::Role* character = limb ? limb->GetRole() : nullptr;
    // Whichever limb was touched, the string goes to the character's BODY part.
    engine::Rigidbody2D* body = character ? character->GetPartRb(ROLE_BODY_PART_TYPE::BODY) : nullptr;
    if (!body) return;
    Ropes::NailManager* nails = Ropes::NailManager::Instance();
    const bool nailed = nails && nails->CheckNail(balloonRb.Get());
    Utils::GameLogger::Debug(std::string("[Balloon] 气球连接: ") + (nailed ? "True" : "False"));
    // A nailed balloon stays where it is and does not tie itself to the character.
    if (nailed) return;
    AttachTo(body, character);
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::EquipItem, 1);
}

// Projectiles and blasts may be triggers: they pop the balloon the same way.
void Balloon::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || gameObject()->IsDestroyRequested()) return;
    if (IsPopLayer(other->gameObject()->GetLayer())) Pop();
}

void Balloon::Pop() {
    Utils::GameLogger::Debug("[Balloon] 气球爆炸");
    const engine::GameObject* effect = balloonEffect.Get();
    auto* particles = Core::Managers::ParticleManager::Instance();
    if (effect && particles) particles->PlayEffect(effect, transform()->position());
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Balloon, 1);
    if (auto* ads = native::AdManager::Instance()) ads->Vibrate(0);
    engine::Object::Destroy(gameObject());
}

void Balloon::AttachTo(engine::Rigidbody2D* body, Roles::Role* character) {
    engine::Rigidbody2D* rb = balloonRb.Get();
    engine::HingeJoint2D* hinge = joint.Get();
    // Everything needed is checked before the first change, so a refused call leaves the balloon
    // as it was.
    if (!body || !character || !rb || !hinge) return;
    isAttached = true;
    targetRb = body;
    role = character;
    currentTargetHeight = Height();
    // The climb is relative to where the balloon was tied, and one tied above kMaxAttachHeight
    // just holds its height. With a riseDistance of 3, a balloon tied at height 1, if that is
    // within the limit, aims for 4.
    finalTargetHeight =
        currentTargetHeight > kMaxAttachHeight ? currentTargetHeight : currentTargetHeight + riseDistance;

    // Simulation stays off until the end of the method, so physics does not act on the balloon
    // while hinge, parent and position disagree. The old motion is cleared so that it does not tug
    // at the character.
    rb->SetSimulated(false);
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
    gameObject()->SetLayer(Layer(LayerName::Balloon));
    // Tied on the side it touched, so that two balloons on one character do not hide each other.
    const engine::Vector3 at = transform()->position();
    // GetPoint turns the balloon's world position into the body's own frame, so the tie point
    // turns with the body. The clamp keeps it near the anchor: were kTieSpread 0.2, a touch 0.5 to
    // the left would tie at -0.2.
    const float side = std::clamp(body->GetPoint({at.x, at.y}).x, -kTieSpread, kTieSpread);
    const engine::Vector2 tie{tieAnchor.x + side, tieAnchor.y};
    // Must be off before the anchor is set, or the hinge would work out its own and replace the
    // tie point.
    hinge->SetAutoConfigureConnectedAnchor(false);
    hinge->SetConnectedAnchor(tie);
    hinge->SetConnectedBody(body);
    hinge->SetEnabled(true);
    Utils::GameLogger::Debug("[Balloon] 起飞! 目标高度: " + Utils::GameLogger::ToText(finalTargetHeight));

    // Under the body, placed where the string's end meets the tie point, so the joint starts at rest.
    transform()->SetParent(body->transform(), false);
    const engine::Vector2 anchor = hinge->anchor();
    // Puts the hinge's two anchors on the same spot: with a tie at (0.1, 0.5) and an anchor of (0,
    // -0.4) the balloon sits at (0.1, 0.9). The subtraction holds only because local rotation and
    // scale are reset just below.
    transform()->SetLocalPosition({tie.x - anchor.x, tie.y - anchor.y, 0});
    transform()->SetLocalEulerAngles({0, 0, 0});
    transform()->SetLocalScale({1, 1, 1});
    rb->SetSimulated(true);
}

// Returns the balloon to free flight: hinge off, back on the Props layer so that it no longer
// counts as tied, and out of the body's hierarchy with its world pose kept. Lift starts again from
// baseLift.
void Balloon::Detatch() {
    targetRb.Reset();
    isAttached = false;
    if (engine::Rigidbody2D* rb = balloonRb.Get()) {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
    gameObject()->SetLayer(Layer(LayerName::Props));
    if (engine::HingeJoint2D* hinge = joint.Get()) hinge->SetEnabled(false);
    auto* spawner = Core::Managers::ObjectSpawner::Instance();
    transform()->SetParent(spawner ? spawner->PropsContainer() : nullptr, true);
    currentLift = targetLift = baseLift;
}

void Balloon::FixedUpdate() {
    engine::Rigidbody2D* rb = balloonRb.Get();
    if (!rb) return;
    const float dt = engine::Time::fixedDeltaTime();
    // Worked out afresh each step, so a change in the character's mass reaches the lift without
    // any notice.
    systemTotalMass = rb->mass();
    if (Roles::Role* character = role.Get()) systemTotalMass += character->GetTotalMass();
    targetLift = systemTotalMass * kGravity;
    // liftSmoothTime acts as a rate, so a larger value reaches the target sooner: at 2 and a step
    // of 0.02 s the lift changes by at most 0.4 per step.
    currentLift = MoveTowards(currentLift, targetLift, liftSmoothTime * dt * 10);
    if (isAttached) {
        // A tied balloon does not use currentLift; Hover computes its own force.
        if (targetRb)
            Hover(dt);
        else
            Detatch();
        return;
    }
    rb->AddForce({0, currentLift});
    Sway();
    currentTargetHeight = Height();
}

void Balloon::Hover(float dt) {
    engine::Rigidbody2D* rb = balloonRb.Get();
    // The height aimed for creeps up at riseSpeed, so the pull grows gradually instead of jumping
    // by the whole riseDistance.
    currentTargetHeight = MoveTowards(currentTargetHeight, finalTargetHeight, riseSpeed * dt);
    const float n = engine::Random::PerlinNoise(engine::Time::time() * waveSpeed, noiseOffset);
    const engine::Vector2 g = engine::Physics2D::gravity();
    const float gravity = std::sqrt(g.x * g.x + g.y * g.y);
    // Weight compensation, plus a spring towards the bobbing target height, minus damping of
    // vertical speed. With mass 10 and gravity 10, being 0.5 too low at hoverStrength 50 and
    // rising at 1 with drag 5 gives 100 + 25 - 5 = 120.
    float force = systemTotalMass * gravity +
                  (currentTargetHeight + waveAmplitude * (n - 0.5f) * 2 - Height()) * hoverStrength -
                  rb->velocity().y * verticalDrag;
    // The lower bound means the balloon does not push down, so coming down is left to gravity. The
    // upper bound lets a load heavier than maxLiftCapacity can carry sink.
    force = std::clamp(force, 0.0f, maxLiftCapacity);
    lastHoverForce = force;
    rb->AddForce({0, force});
}

void Balloon::Sway() {
    // Noise of about 0..1 becomes -1..1, so the sideways push goes both ways and changes smoothly.
    const float s = (engine::Random::PerlinNoise(engine::Time::time() * swaySpeed, noiseOffset) - 0.5f) * 2;
    if (engine::Rigidbody2D* rb = balloonRb.Get()) rb->AddForce({s * swayStrength, 0});
}

}  // namespace Gameplay::Props
