/*
 * Throws a character about by applying impulses to its body part from a coroutine. Activation
 * starts the coroutine or, if it is already running, adds time to it. On each frame the coroutine
 * counts the time down, kicks a body that has nearly stopped, and fires small pushes and bursts
 * from two separate timers. Push directions are random within sectors that depend on the body's
 * height. When the time runs out, the component destroys itself.
 */
#include "game/Gameplay/Roles/FangpiEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Roles {

using engine::Vector2;
using Utils::GameLogger;

TY_REGISTER(FangpiEffect) {
    type.Base<engine::Behaviour>();
    type.Field("effectDuration", &FangpiEffect::effectDuration);
    type.Field("smallForceInterval", &FangpiEffect::smallForceInterval);
    type.Field("smallForceRange", &FangpiEffect::smallForceRange);
    type.Field("burstForceInterval", &FangpiEffect::burstForceInterval);
    type.Field("burstForceRange", &FangpiEffect::burstForceRange);
    type.Field("heightThreshold", &FangpiEffect::heightThreshold);
    type.Field("stuckVelocityThreshold", &FangpiEffect::stuckVelocityThreshold);
    type.Field("stuckEscapeForce", &FangpiEffect::stuckEscapeForce);
    type.Field("burstParticleEffect", &FangpiEffect::burstParticleEffect);
    type.Field("activationCooldown", &FangpiEffect::activationCooldown);
}

void FangpiEffect::Awake() {
    // The role has to sit on the same object as this component; without it Activate refuses to
    // start.
    role = GetComponent<Role>();
    if (!role) GameLogger::Error("[FangpiEffect] Role component not found");
}

void FangpiEffect::OnDestroy() {
    Stop();
}

void FangpiEffect::Activate() {
    if (!role) {
        GameLogger::Error("[FangpiEffect] Cannot activate: Role is null");
        return;
    }
    const double now = engine::Time::timeAsDouble();
    if (isEffectActive) {
        // Guards against one drink counting twice. With 12 s left, a call 0.3 s after the last
        // accepted one is ignored, while one after 0.5 s or more extends the time to 32 s. An
        // ignored call doesn't restart the cooldown.
        if (now - lastActivationTime < activationCooldown) return;
        remainingTime += effectDuration;
        lastActivationTime = now;
        return;
    }
    isEffectActive = true;
    lastBurstDirection = {};
    remainingTime = effectDuration;
    lastActivationTime = now;
    if (routine) StopCoroutine(routine);
    routine = StartCoroutine(Run());
}

void FangpiEffect::Stop() {
    // Leaves the component in place, so Activate can start it again with a full duration.
    if (!isEffectActive) return;
    if (routine) StopCoroutine(routine);
    routine = {};
    isEffectActive = false;
}

engine::Coroutine FangpiEffect::Run() {
    float smallTimer = 0, burstTimer = 0;
    // Waiting first lets Activate store the routine id before this body can reach the end and
    // clear it, even with a duration of 0.
    co_await engine::NextFrame();
    while (remainingTime > 0) {
        Frame(engine::Time::deltaTime(), smallTimer, burstTimer);
        co_await engine::NextFrame();
    }
    // Cleared before the destruction, so that Stop, called from OnDestroy, returns early and
    // doesn't try to stop the coroutine that is still executing here.
    routine = {};
    isEffectActive = false;
    engine::Object::Destroy(this);
}

void FangpiEffect::Frame(float dt, float& smallTimer, float& burstTimer) {
    remainingTime -= dt;
    smallTimer += dt;
    burstTimer += dt;
    Role* r = role.Get();
    engine::Rigidbody2D* body = r ? r->GetPartRb(ROLE_BODY_PART_TYPE::BODY) : nullptr;
    // No timer limits this kick: it repeats on each frame while the speed stays below the
    // threshold.
    if (body && body->velocity().Magnitude() < stuckVelocityThreshold) {
        Vector2 kick =
            Vector2{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.3f, 1.0f)}.Normalized();
        body->AddForce(kick * stuckEscapeForce, engine::ForceMode2D::Impulse);
    }
    if (smallTimer >= smallForceInterval) {
        SmallPush();
        // Reset to zero, not reduced by the interval, so the overshoot is dropped and a long frame
        // gives one push at most. At 0.02 s a frame, an interval of 0.15 s fires after 0.16 s.
        smallTimer = 0;
    }
    if (burstTimer >= burstForceInterval) {
        Burst();
        burstTimer = 0;
    }
}

Vector2 FangpiEffect::SectorDegrees(float y, float threshold, float v) {
    if (y < threshold) {
        // Below the threshold, half the draws go almost straight up, a quarter up to the left and
        // a quarter up to the right.
        if (v < 0.5f) return {75, 90};
        if (v < 0.75f) return {120, 150};
        return {30, 60};
    }
    // From the threshold upwards, half the draws point down to the left and the rest up to the
    // left.
    return v < 0.5f ? Vector2{210, 240} : Vector2{120, 150};
}

Vector2 FangpiEffect::Direction(float y, float threshold, float v, float w) {
    const Vector2 sector = SectorDegrees(y, threshold, v);
    // For example, y = 3 with threshold 10, v = 0.6 and w = 0.5 picks 120 to 150 and lands on 135
    // degrees, about (-0.71, 0.71).
    const float a = (sector.x + (sector.y - sector.x) * w) * engine::kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

Vector2 FangpiEffect::BurstDirection(Vector2 d, Vector2 last) {
    // A dot product of 0.7 between unit vectors is an angle of about 45 degrees. The result is the
    // reverse of the last burst, not of `d`: after (0, 1), a draw at 75 degrees gives (0, -1), so
    // a burst can point down even at low height. The length test lets the first burst through,
    // when `last` is still zero.
    if (last.Magnitude() > 0.1f && Vector2::Dot(d, last) > 0.7f) return -last;
    return d;
}

Vector2 FangpiEffect::RandomDirection(float y) const {
    const float v = engine::Random::value();
    // A second, independent draw, so the chosen sector doesn't bias the angle inside it.
    return Direction(y, heightThreshold, v, engine::Random::value());
}

void FangpiEffect::SmallPush() {
    Role* r = role.Get();
    engine::Rigidbody2D* body = r ? r->GetPartRb(ROLE_BODY_PART_TYPE::BODY) : nullptr;
    if (!body) return;
    const float size = engine::Random::Range(smallForceRange.x, smallForceRange.y);
    body->AddForce(RandomDirection(body->position().y) * size, engine::ForceMode2D::Impulse);
}

void FangpiEffect::Burst() {
    Role* r = role.Get();
    engine::Rigidbody2D* body = r ? r->GetPartRb(ROLE_BODY_PART_TYPE::BODY) : nullptr;
    if (!body) return;
    const Vector2 d = BurstDirection(RandomDirection(body->position().y), lastBurstDirection);
    // Stored after any reversal, so the next burst is compared with the direction really used.
    lastBurstDirection = d;
    body->AddForce(d * engine::Random::Range(burstForceRange.x, burstForceRange.y),
                   engine::ForceMode2D::Impulse);
    if (const engine::GameObject* puff = burstParticleEffect.Get())
        if (auto* fx = Core::Managers::ParticleManager::Instance()) {
            const Vector2 p = body->position();
            // Turns the puff along the push: (0, 1) gives 90 degrees about z.
            const float degrees = std::atan2(d.y, d.x) * engine::kRad2Deg;
            fx->PlayEffect(puff, {p.x, p.y, 0}, engine::Quaternion::Euler({0, 0, degrees}));
        }
    static constexpr Core::Data::AudioName kSounds[] = {
        Core::Data::AudioName::Fat1, Core::Data::AudioName::Fat2, Core::Data::AudioName::Fat3};
    // The index has to stay within 0 to 2, so a change to the sound list needs a matching bound
    // here.
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(kSounds[engine::Random::Range(0, 3)], 0.05f);
}

}  // namespace Gameplay::Roles
