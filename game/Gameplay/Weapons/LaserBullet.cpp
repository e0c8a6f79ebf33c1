/*
 * Ends a bolt's flight in one of two ways: a solid contact goes through Fizzle, which freezes and
 * shrinks it, while a timer started in OnEnable returns it to the pool directly. Both callbacks
 * keep the Flight() number they were started under and do nothing once it has changed. Trigger
 * overlaps only deal damage and show an effect, so the bolt flies on. OnDisable cancels both
 * callbacks and undoes what Fizzle did to body, collider and scale.
 */
#include "game/Gameplay/Weapons/LaserBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"
#include "game/Core/Managers/AudioManager.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Weapons {

using Core::Data::LayerName;
using Gameplay::Roles::RoleWorld::LayerIndex;
using Utils::GameLogger;

TY_REGISTER(LaserBullet) {
    type.Base<Bullet>();
    type.Field("flightSeconds", &LaserBullet::flightSeconds);
}

// Each shot hums, also a bolt the pool hands out again.
void LaserBullet::OnEnable() {
    Bullet::OnEnable();
    if (auto* audio = Core::Managers::AudioManager::Instance())
        audio->PlaySFX(Core::Data::AudioName::Larsergun, 0.2f);
    // The number is taken after Bullet::OnEnable and compared when the timer fires, so a timer
    // left from one flight cannot end another.
    uint64_t mine = Flight();
    flightTimer = engine::Invoke(this, flightSeconds, engine::TimeClock::Realtime, [this, mine] {
        flightTimer = {};
        if (Flight() != mine || !InFlight()) return;
        GameLogger::Debug("LaserBullet回收子弹");
        ReturnToPool();
    });
}

// Without these resets a bolt that fizzled would be reused with a static body, a disabled collider
// and a scale of zero.
void LaserBullet::OnDisable() {
    engine::CancelInvoke(flightTimer);
    flightTimer = {};
    shrink.Kill();
    shrink = {};
    Bullet::OnDisable();
    if (engine::Rigidbody2D* body = rb.Get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(true);
    transform()->SetLocalScale({1, 1, 1});
}

// A valid shrink tween marks a bolt that has already struck something, so further contacts neither
// damage again nor restart the fizzle.
void LaserBullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!InFlight() || shrink.IsValid()) return;
    HitOnContact(collision);
    GameLogger::Debug("Bullet OnCollisionEnter2D: " +
                      (collision.gameObject ? collision.gameObject->name : ""));
    Fizzle();
}

// Body and collider are switched off first, so the bolt stays where it struck and touches nothing
// during the 0.3 s shrink. If the flight timer runs out meanwhile, it returns the bolt before the
// shrink is done.
void LaserBullet::Fizzle() {
    if (engine::Rigidbody2D* body = rb.Get()) body->SetBodyType(engine::RigidbodyType2D::Static);
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    uint64_t mine = Flight();
    shrink = engine::DOScale(transform(), 0.0f, 0.3f).BindTo(this).OnComplete([this, mine] {
        if (Flight() == mine) ReturnToPool();
    });
}

void LaserBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !InFlight()) return;
    engine::GameObject* go = other->gameObject();
    GameLogger::Debug("Bullet TriggerEnter: " + go->name);
    int layer = go->GetLayer();
    bool role = layer == LayerIndex(LayerName::Enemy) || layer == LayerIndex(LayerName::Player);
    bool block = layer == LayerIndex(LayerName::Block);
    if (!role && !block) return;
    // The effect appears at the struck object's own position, since a trigger event brings no
    // contact point, and only if Hit accepted the target.
    engine::Vector3 at = go->transform()->position();
    if (!Hit(go, {at.x, at.y})) return;
    auto* fx = Core::Managers::ParticleManager::Instance();
    if (!fx) return;
    if (role)
        fx->PlayBulletHitEnemy({at.x, at.y, 0}, GetAimRotation());
    else
        fx->PlayBulletHitBlock({at.x, at.y, 0}, GetAimRotation());
}

}  // namespace Gameplay::Weapons
