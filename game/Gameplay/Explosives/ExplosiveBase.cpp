/*
 * An explosive must be armed through OnSpawn, either early by Arm, which the spawner hook calls,
 * or by Start on its first frame. Explode then runs RealExplode at once or after a delay, and
 * RealExplode calls Blast, shows the effect, plays the sound and destroys the object. Blast in
 * turn calls Explode on the explosives it touches, which is how chains spread. The isArmed and
 * isExploded flags keep arming and exploding from happening twice, and subclasses override OnSpawn
 * or RealExplode to change a step.
 */
#include "game/Gameplay/Explosives/ExplosiveBase.h"
#include <chrono>
#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Timers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/SpawnHooks.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Explosives {

using engine::Vector2;
using Utils::GameLogger;

TY_REGISTER(ExplosiveBase) {
    type.Base<engine::Behaviour>();
    type.Field("explosionEffect", &ExplosiveBase::explosionEffect);
    type.Field("explosionForce", &ExplosiveBase::explosionForce);
    type.Field("explosionRadius", &ExplosiveBase::explosionRadius);
    type.Field("damage", &ExplosiveBase::damage);
    type.Field("explosionSound", &ExplosiveBase::explosionSound);
}

namespace {

// The spawner arms what the player taps in; installed once, when the game library loads.
const bool kHookInstalled = [] {
    // Runs during static initialisation, so the spawner can arm explosives through the hook
    // without depending on this class.
    Core::Managers::SpawnHooks::Get().prepareExplosive = [](engine::GameObject* instance) {
        ExplosiveBase::Arm(instance);
    };
    return true;
}();

std::string Text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

void ExplosiveBase::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::Collider2D>();
}

void ExplosiveBase::Start() {
    // One the spawner has already armed is skipped; running OnSpawn again would, for a grenade,
    // schedule a second pin pull.
    if (!isArmed) OnSpawn();
}

void ExplosiveBase::OnSpawn() {
    isArmed = true;
    isExploded = false;
}

void ExplosiveBase::Arm(engine::GameObject* instance) {
    if (!instance) return;
    for (ExplosiveBase* e : instance->GetComponentsInChildren<ExplosiveBase>(true))
        if (!e->isArmed) e->OnSpawn();
}

void ExplosiveBase::Explode(float delay) {
    // The flag is not set while a delay is running, so several blasts can queue several calls. The
    // first to run explodes, and the others return in RealExplode.
    if (isExploded) return;
    if (delay <= 0) {
        RealExplode();
        return;
    }
    engine::Invoke(this, delay, engine::TimeClock::Game, [this] { RealExplode(); });
}

Vector2 ExplosiveBase::Centre() const {
    if (engine::Rigidbody2D* body = rb.Get()) return body->position();
    return transform()->position();
}

void ExplosiveBase::PlayEffectAt(Vector2 point, float scale) const {
    const engine::GameObject* effect = explosionEffect.Get();
    if (!effect) return;
    const engine::Vector3 at{point.x, point.y, 0};
    if (auto* fx = Core::Managers::ParticleManager::Instance())
        fx->PlayEffect(effect, at, engine::Quaternion::Identity(), engine::Vector3{scale, scale, scale});
    else
        engine::Instantiate(effect, at, engine::Quaternion::Identity())
            ->transform()
            ->SetLocalScale({scale, scale, scale});
}

void ExplosiveBase::RealExplode() {
    if (isExploded) return;
    // Set before Blast, because damage dealt there can set off other code that comes back to this
    // explosive; a nested call then returns at once.
    isExploded = true;
    const Vector2 centre = Centre();
    Blast(centre, explosionRadius, explosionForce, damage, gameObject());
    PlayEffectAt(centre);
    PlayBlastSound();
    engine::Object::Destroy(gameObject());
}

void ExplosiveBase::PlayBlastSound() const {
    auto* audio = Core::Managers::AudioManager::Instance();
    if (!audio) return;
    if (auto clip = explosionSound.Get()) {
        if (!audio->IsSFXMuted()) engine::AudioSource::PlayClipAtPoint(clip, transform()->position(), 1);
        // The explosive's own clip replaces Boom even when effects are muted, so the return stands
        // outside the mute check.
        return;
    }
    audio->PlaySFX(Core::Data::AudioName::Boom, 1);
}

void ExplosiveBase::Blast(Vector2 centre, float radius, float force, float damage,
                          const engine::GameObject* self) {
    // Also protects the division by radius below.
    if (radius <= 0) return;
    std::vector<engine::Collider2D*> hits;
    engine::Physics2D::OverlapCircle(centre, radius, engine::ContactFilter2D::NoFilter(), hits);
    // Refs, because what one hit does (a death, a break) may destroy another hit's object.
    std::vector<engine::Ref<engine::Collider2D>> targets(hits.begin(), hits.end());
    for (auto& ref : targets) {
        engine::Collider2D* c = ref.Get();
        // Earlier hits in this loop may have removed the target or asked for its removal; it must
        // not be pushed or damaged after that.
        if (!c || c->gameObject() == self || c->gameObject()->IsDestroyRequested()) continue;
        const Vector2 point = c->ClosestPoint(centre);
        // With radius 1.5 and the closest point 0.6 away, percent is 1 - 0.4 = 0.6, so force 1000
        // becomes 600 and damage 300 becomes 180. The clamp keeps the result from turning
        // negative, which would pull bodies inward and deal negative damage.
        const float percent = 1 - std::clamp(Vector2::Distance(centre, point) / radius, 0.0f, 1.0f);
        if (engine::Rigidbody2D* body = c->attachedRigidbody()) {
            Vector2 dir = (point - centre).Normalized();
            // When the centre lies inside the collider, the closest point can be the centre itself
            // and there is no direction to normalise, so up is used.
            if (dir.SqrMagnitude() < 1e-10f) dir = {0, 1};
            GameLogger::Debug("name: " + body->gameObject()->name + "  dir: (" + Text(dir.x) + ", " +
                              Text(dir.y) + "), explosionForce: " + Text(force) +
                              ", damagePercent: " + Text(percent));
            // Applied at the closest point rather than the centre of mass, so an off-centre hit
            // also spins the body.
            body->AddForceAtPosition(dir * force * percent, point, engine::ForceMode2D::Impulse);
        }
        if (auto* target = c->GetComponentInParent<Core::Interfaces::IDamageable>(true))
            if (target->CanTakeDamage()) target->TakeDamage(percent * damage, point, {0, 0}, 1);
        // Looks only on the collider's own object, unlike the damage lookup, which also searches
        // its parents. The delay is above zero, so an ExplosiveBase goes off from a timer and not
        // inside this loop, and a long chain does not nest calls.
        if (auto* other = c->GetComponent<Core::Interfaces::IExplosive>())
            other->Explode(engine::Random::Range(kChainDelayMin, kChainDelayMax));
    }
}

}  // namespace Gameplay::Explosives
