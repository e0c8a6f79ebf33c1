/*
 * Turns an impact or another blast into one explosion per flight. OnCollisionEnter2D and Explode
 * both lead to ExplodeNow, which calls Strike for each collider in the radius, plays the effect
 * and sound, and returns the rocket to the pool. Strike may call Explode on other explosives with
 * a delay, so a chain reaction spreads through timers and not through nested calls. isExploded
 * bars a second blast until Init clears it for the next flight.
 */
#include "game/Gameplay/Weapons/LauncherBullet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Weapons {

using Utils::GameLogger;

TY_REGISTER(LauncherBullet) {
    type.Base<Bullet>();
    type.Field("explosionForce", &LauncherBullet::explosionForce);
    type.Field("explosionEffect", &LauncherBullet::explosionEffect);
    type.Field("explosionRadius", &LauncherBullet::explosionRadius);
}

void LauncherBullet::Awake() {
    Bullet::Awake();
    bombPoint = transform()->Find("BombPoint");
}

// Cancelling here keeps a pending chain blast from firing on a disabled rocket.
void LauncherBullet::OnDisable() {
    engine::CancelInvoke(delayed);
    delayed = {};
    Bullet::OnDisable();
}

// Must run before each reuse: it clears isExploded, and without that a rocket that has blown up
// once would ignore every later impact. The radius passed in replaces the one set on the prefab.
void LauncherBullet::Init(float damage_, float speed_, float explosionRadius_, float damageFactor_) {
    Bullet::Init(damage_, speed_, damageFactor_);
    explosionRadius = explosionRadius_;
    isExploded = false;
    bombPoint = transform()->Find("BombPoint");
}

// Linear: with radius 1.5, a distance of 0.75 gives 1 - 0.5 = 0.5, and a distance of 3 is capped
// to give 0. A radius of zero or less gives 0 and avoids the division.
float LauncherBullet::Falloff(float distance, float radius) {
    if (radius <= 0) return 0;
    return 1 - std::min(distance / radius, 1.0f);
}

void LauncherBullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    std::ostringstream s;
    s << "Bullet Collision: " << (collision.gameObject ? collision.gameObject->name : "") << ", "
      << explosionRadius << ", " << (isExploded ? "True" : "False");
    GameLogger::Debug(s.str());
    if (!isExploded && InFlight()) ExplodeNow();
}

void LauncherBullet::Explode(float delay) {
    if (isExploded || !InFlight()) return;
    if (delay <= 0) {
        ExplodeNow();
        return;
    }
    // The delayed blast belongs to this flight: a rocket given back and fired again never
    // explodes from an earlier flight's chain reaction.
    uint64_t mine = Flight();
    // A later call replaces a blast still waiting, so the newest delay counts and one timer at
    // most is pending.
    engine::CancelInvoke(delayed);
    delayed = engine::Invoke(this, delay, engine::TimeClock::Game, [this, mine] {
        delayed = {};
        if (Flight() == mine && InFlight()) ExplodeNow();
    });
}

// Falls back to the rocket's own position when it has no "BombPoint" child.
engine::Vector2 LauncherBullet::Centre() const {
    engine::Vector3 c = (bombPoint ? bombPoint.Get() : transform())->position();
    return {c.x, c.y};
}

void LauncherBullet::ExplodeNow() {
    if (isExploded) return;
    // Set before anything is struck, so a call that comes back to this rocket during the blast
    // finds it already exploded.
    isExploded = true;
    engine::Vector2 c = Centre();
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(c, explosionRadius)) {
        if (collider->gameObject() == gameObject()) continue;
        Strike(*collider, c);
    }
    if (auto* fx = Core::Managers::ParticleManager::Instance(); fx && explosionEffect)
        fx->PlayEffect(explosionEffect.Get(), {c.x, c.y, 0}, engine::Quaternion::Identity());
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->PlaySFX(Core::Data::AudioName::Boom);
    ReturnToPool();
}

// Distance is measured to the collider's nearest point, not its middle, so a large object is hit
// by its closest edge. Push and damage share the factor: at 0.5, a force of 1000 becomes an
// impulse of 500 and the damage is halved.
void LauncherBullet::Strike(engine::Collider2D& collider, engine::Vector2 c) {
    engine::Vector2 p = collider.ClosestPoint(c);
    float f = Falloff((p - c).Magnitude(), explosionRadius);
    if (engine::Rigidbody2D* body = collider.attachedRigidbody()) {
        // At the very centre there is no direction to normalise, so the push goes straight up.
        engine::Vector2 u = (p - c).Magnitude() < 0.00001f ? engine::Vector2{0, 1} : (p - c).Normalized();
        GameLogger::Debug("name: " + body->gameObject()->name + "  dir: " + GameLogger::ToText(u) +
                          ", explosionForce: " + std::to_string(explosionForce) +
                          ", damagePercent: " + std::to_string(f));
        body->AddForceAtPosition(u * (f * explosionForce), p, engine::ForceMode2D::Impulse);
    }
    engine::GameObject* go = collider.gameObject();
    if (auto* target = go->GetComponentInParent<Core::Interfaces::IDamageable>();
        target && target->CanTakeDamage())
        target->TakeDamage(f * damage, p, {0, 0}, damageFactor);
    if (auto* other = go->GetComponent<Core::Interfaces::IExplosive>())
        other->Explode(static_cast<float>(engine::Random::Range(0.1f, 0.3f)));
}

}  // namespace Gameplay::Weapons
