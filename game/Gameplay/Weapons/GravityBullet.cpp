/*
 * Runs an orb that gathers characters, holds them and crushes them at the end. Init grows it from
 * nothing and starts a chain: after 1 s Stop halts it, 1.2 s later Collapse shrinks it over 0.5 s,
 * and then come the damage, the release and the return to the pool. Meanwhile the trigger events
 * pull bodies in, count the limbs of each character in caught, and note enemy limbs in hitEnemies.
 * Each delayed step checks the flight number, and OnDisable undoes whatever is left when the
 * flight ends early.
 */
#include "game/Gameplay/Weapons/GravityBullet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/RoleAIBehavior.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Weapons {

using Core::Data::AudioName;
using Core::Data::LayerName;
using Gameplay::Roles::RoleAIBehavior;
using Gameplay::Roles::RoleWorld::LayerIndex;
using Utils::GameLogger;

TY_REGISTER(GravityBullet) {
    type.Base<Bullet>();
    type.Field("explosionEffect", &GravityBullet::explosionEffect);
    type.Field("pullStrength", &GravityBullet::pullStrength);
    type.Field("minPullDistance", &GravityBullet::minPullDistance);
}

namespace {

engine::Vector2 Xy(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

void GravityBullet::Init(float damage_, float speed_, float damageFactor_) {
    Bullet::Init(damage_, speed_, damageFactor_);
    hitEnemies.clear();
    // A second Init within one flight would carry the same flight number, so the number alone
    // could not stop the earlier timers: they have to be cancelled.
    engine::CancelInvoke(stopTimer);
    engine::CancelInvoke(collapseTimer);
    scaleTween.Kill();
    transform()->SetLocalScale({0, 0, 0});
    scaleTween = engine::DOScale(transform(), 1.0f, 1.0f).BindTo(this);
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlayLoopingSFX(AudioName::Gravity, 0.2f);
    // The orb has to be enabled before Init, because OnEnable raises the number, and a timer
    // holding the earlier one would do nothing.
    uint64_t mine = Flight();
    stopTimer = engine::Invoke(this, 1.0f, engine::TimeClock::Realtime, [this, mine] {
        stopTimer = {};
        if (Flight() == mine && InFlight()) Stop();
    });
}

int GravityBullet::CaughtLimbs(const RoleAIBehavior* ai) const {
    if (!ai) return 0;
    auto it = caught.find(ai->GetInstanceID());
    return it == caught.end() ? 0 : it->second.limbs;
}

void GravityBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !InFlight()) return;
    GameLogger::Debug("Bullet TriggerEnter: " + other->gameObject()->name);
    if (auto* ai = other->gameObject()->GetComponentInParent<RoleAIBehavior>(true)) {
        Caught& c = caught[ai->GetInstanceID()];
        c.ai = ai;
        // The character is held on its first limb only. With three limbs inside the count is 3,
        // and the exits take it to 2, 1 and 0, where it is let go.
        if (c.limbs++ == 0) ai->Hold();
    }
    Pull(*other);
}

void GravityBullet::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other || !InFlight()) return;
    Pull(*other);
    engine::GameObject* go = other->gameObject();
    if (go->GetLayer() != LayerIndex(LayerName::Enemy)) return;
    // Stay events repeat for as long as a limb is inside, so without this search it would be
    // listed, and later hurt, many times over.
    bool known = std::any_of(hitEnemies.begin(), hitEnemies.end(),
                             [go](const engine::Ref<engine::GameObject>& r) { return r.Get() == go; });
    // A noted limb stays on the list after it leaves the orb, until Crush or the next Init empties
    // it.
    if (!known) hitEnemies.emplace_back(go);
}

void GravityBullet::OnTriggerExit2D(engine::Collider2D* other) {
    // Unlike enter and stay, an exit is counted even when the flight is over. After ReleaseAll the
    // map is empty, so a late exit finds no entry and cannot release the character twice.
    if (!other) return;
    auto* ai = other->gameObject()->GetComponentInParent<RoleAIBehavior>(true);
    if (!ai) return;
    auto it = caught.find(ai->GetInstanceID());
    if (it == caught.end()) return;
    if (--it->second.limbs > 0) return;
    if (RoleAIBehavior* held = it->second.ai.Get()) held->Release();
    caught.erase(it);
}

void GravityBullet::Pull(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    engine::Vector2 to = Xy(transform()->position()) - Xy(other.transform()->position());
    float d = to.Magnitude();
    // At the very centre there is no direction to pull in.
    if (d <= 0) return;
    // 80 ÷ d grows without bound as a limb nears the centre and would fling the whole ragdoll off
    // at tens of units a second; closer than minPullDistance the pull stays at its strongest.
    body->AddForce(to.Normalized() * (pullStrength / std::max(d, minPullDistance)));
}

void GravityBullet::Stop() {
    if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({0, 0});
    if (auto* fx = Core::Managers::ParticleManager::Instance(); fx && explosionEffect)
        fx->PlayEffect(explosionEffect.Get(), transform()->position(), engine::Quaternion::Identity());
    uint64_t mine = Flight();
    collapseTimer = engine::Invoke(this, 1.2f, engine::TimeClock::Realtime, [this, mine] {
        collapseTimer = {};
        if (Flight() == mine && InFlight()) Collapse();
    });
}

void GravityBullet::Collapse() {
    // The growing tween must not go on driving the same scale that the shrinking one is about to
    // change.
    scaleTween.Kill();
    uint64_t mine = Flight();
    scaleTween = engine::DOScale(transform(), 0.0f, 0.5f).BindTo(this).OnComplete([this, mine] {
        if (Flight() != mine || !InFlight()) return;
        // The damage and the release come before the return, while the orb's place in the world
        // and its lists still belong to this flight.
        Crush();
        ReleaseAll();
        ReturnToPool();
    });
}

// Every enemy limb that stayed inside takes the orb's full damage once.
void GravityBullet::Crush() {
    bool crushed = false;
    for (const auto& ref : hitEnemies) {
        engine::GameObject* go = ref.Get();
        auto* target = go ? go->GetComponent<Core::Interfaces::IDamageable>() : nullptr;
        // Limbs destroyed since they were noted give null here and are passed over, as are those
        // that cannot take damage now.
        if (!target || !target->CanTakeDamage()) continue;
        // Stop has set the velocity to zero, so the scaled direction is zero too, unless something
        // has moved the orb since.
        target->TakeDamage(damage, Xy(go->transform()->position()), UnitVelocity() * damage, damageFactor);
        crushed = true;
    }
    hitEnemies.clear();
    auto* audio = Core::Managers::AudioManager::Instance();
    // One boom for the whole crush, however many limbs were hurt, and none when nobody was.
    if (crushed && audio) audio->PlaySFX(AudioName::Boom);
    StopHum();
}

void GravityBullet::ReleaseAll() {
    // A character may be gone by now while its entry remains, so each reference is checked before
    // the release.
    for (auto& [id, c] : caught)
        if (RoleAIBehavior* ai = c.ai.Get()) ai->Release();
    caught.clear();
}

void GravityBullet::StopHum() {
    if (auto* audio = Core::Managers::AudioManager::Instance()) audio->StopSFX(AudioName::Gravity);
}

void GravityBullet::OnDisable() {
    engine::CancelInvoke(stopTimer);
    engine::CancelInvoke(collapseTimer);
    stopTimer = collapseTimer = {};
    scaleTween.Kill();
    scaleTween = {};
    // A flight cut short never reaches the end of Collapse, and its characters would stay held
    // without this. After a full collapse the map is already empty and nothing happens.
    ReleaseAll();
    Bullet::OnDisable();
    transform()->SetLocalScale({1, 1, 1});
    StopHum();
}

}  // namespace Gameplay::Weapons
