/*
 * Steers a physics body by turning its heading a little each fixed step and flying along it at
 * constant speed. OnSpawn picks a random downward heading, looks for a target once and starts the
 * jet and engine sound; FixedUpdate then asks NextAngle for the next heading until the flight
 * ends. isLaunched gates both flight and collisions, and RealExplode clears it. The looping sound
 * lives on an AudioSource added to the missile itself, which collision, explosion and destruction
 * all stop.
 */
#include "game/Gameplay/Explosives/Missile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/fx/SkeletonAnimation.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleBodyPart.h"

namespace Gameplay::Explosives {

using engine::Vector2;

TY_REGISTER(Missile) {
    type.Base<ExplosiveBase>();
    type.Field("jetEffect", &Missile::jetEffect);
    type.Field("jetAnimationName", &Missile::jetAnimationName);
    type.Field("missileSpeed", &Missile::missileSpeed);
    type.Field("turnSpeed", &Missile::turnSpeed);
    type.Field("initialSpread", &Missile::initialSpread);
    type.Field("curveFrequency", &Missile::curveFrequency);
    type.Field("curveSteerStrength", &Missile::curveSteerStrength);
}

namespace {

// Unit vector for an angle measured counter-clockwise from +x, so 0 points right and -90 straight
// down.
Vector2 Heading(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

float Missile::DeltaAngle(float from, float to) {
    // fmod keeps the sign of its first operand, hence the correction below. From 170 to -170 it
    // gives -340, which becomes 20; from -170 to 170 it gives 340, which becomes -20.
    float d = std::fmod(to - from, 360.0f);
    if (d < 0) d += 360;
    return d > 180 ? d - 360 : d;
}

void Missile::Awake() {
    ExplosiveBase::Awake();
    // Picks this missile's own row of the noise field, so that missiles of equal age do not weave
    // alike.
    randomPerlinSeed = engine::Random::Range(0.0f, 1000.0f);
}

void Missile::OnSpawn() {
    const float angle = engine::Random::Range(-initialSpread, initialSpread) - 90;
    // With a spread of 45 the angle lies between -135 and -45. A launch leaning left of straight
    // down gets -1 and one leaning right gets 1, which sets the side the sine part of the weave
    // turns to first.
    curveSign = angle < -90 ? -1.0f : 1.0f;
    transform()->SetRotation(engine::Quaternion::Euler({0, 0, angle}));
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->SetRotation(angle);
        body->SetVelocity(Heading(angle) * missileSpeed);
    }
    // Hands the rotation just written on the transform to physics before the target search queries
    // it.
    engine::Physics2D::SyncTransforms();
    ExplosiveBase::OnSpawn();
    isLaunched = true;
    aliveTime = 0;
    // The only search of the flight: if this target disappears, NextAngle falls back to weaving
    // instead of looking for another.
    targetRole = FindTarget(rb ? rb->position() : Vector2(transform()->position()), kSearchRadius);
    if (engine::SkeletonAnimation* jet = jetEffect.Get()) {
        jet->gameObject()->SetActive(true);
        jet->SetAnimation(0, jetAnimationName, true);
        jet->Update(0);
    }
    StartEngineSound();
}

Gameplay::Roles::Role* Missile::FindTarget(Vector2 centre, float radius) {
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle(
        centre, radius, engine::ContactFilter2D::Layers(engine::LayerMask::GetMask({"Enemy"})), hits);
    Gameplay::Roles::Role* best = nullptr;
    float bestDistance = 0;
    // One character can turn up several times, once per limb collider, which does no harm because
    // only the smallest distance is kept. Distance is measured to the collider's transform, not to
    // its edge.
    for (engine::Collider2D* c : hits) {
        auto* part = c->GetComponent<Gameplay::Roles::RoleBodyPart>();
        Gameplay::Roles::Role* role = part ? part->GetRole() : nullptr;
        if (!role) continue;
        const float d = Vector2::Distance(centre, c->transform()->position());
        if (!best || d < bestDistance) best = role, bestDistance = d;
    }
    return best;
}

float Missile::NextAngle(float current, float dt) {
    Gameplay::Roles::Role* target = targetRole.Get();
    if (target && target->GetHeadRb()) {
        const Vector2 to = (target->GetBodyPosition() - rb->position()).Normalized();
        const float desired = std::atan2(to.y, to.x) * engine::kRad2Deg;
        // Turns by a fraction of the remaining angle, so the turn eases out as the missile lines
        // up. At turnSpeed 8 and a step of 0.02 s the fraction is 0.16, so a target 90 degrees off
        // gives a 14.4 degree turn. The clamp stops a long step from swinging past the target.
        return current + DeltaAngle(current, desired) * std::clamp(turnSpeed * dt, 0.0f, 1.0f);
    }
    const float n = engine::Random::PerlinNoise(aliveTime, randomPerlinSeed);
    // The sine gives a regular weave and the noise, moved from about 0..1 to -1..1, makes it
    // uneven. Together they reach about 2 either way, so the turn rate peaks near twice
    // curveSteerStrength.
    const float steer = curveSign * std::sin(aliveTime * curveFrequency) + (n - 0.5f) * 2;
    return current + dt * curveSteerStrength * steer;
}

void Missile::FixedUpdate() {
    engine::Rigidbody2D* body = rb.Get();
    if (!isLaunched || !body) return;
    const float dt = engine::Time::fixedDeltaTime();
    aliveTime += dt;
    body->MoveRotation(NextAngle(body->rotation(), dt));
    // The turn takes effect in the coming step; this step still flies along the current heading.
    body->SetVelocity(Heading(body->rotation()) * missileSpeed);
}

void Missile::OnCollisionEnter2D(const engine::Collision2D&) {
    if (!isLaunched) return;
    StopEngineSound();
    Explode(0);
}

void Missile::RealExplode() {
    // Cleared first, so that neither FixedUpdate nor another collision acts on a missile that is
    // already exploding.
    isLaunched = false;
    if (engine::SkeletonAnimation* jet = jetEffect.Get()) jet->gameObject()->SetActive(false);
    StopEngineSound();
    ExplosiveBase::RealExplode();
}

void Missile::OnDestroy() {
    if (engine::SkeletonAnimation* jet = jetEffect.Get()) {
        jet->ClearTracks();
        engine::Object::Destroy(jet->gameObject());
    }
    StopEngineSound();
}

void Missile::StartEngineSound() {
    auto* audio = Core::Managers::AudioManager::Instance();
    // engineSound doubles as the guard against adding a second AudioSource to the same missile.
    if (!audio || engineSound) return;
    auto clip = audio->GetSFX(Core::Data::AudioName::Missile);
    if (!clip) return;
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->clip.Set(clip);
    source->loop = true;
    source->volume = kEngineVolume;
    source->mute = audio->IsSFXMuted();
    source->Play();
    engineSound = source;
}

void Missile::StopEngineSound() {
    if (engine::AudioSource* source = engineSound.Get()) source->Stop();
}

}  // namespace Gameplay::Explosives
