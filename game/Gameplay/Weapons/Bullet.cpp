/*
 * Carries a pooled projectile through one flight. Enabling it opens the flight, Init sets its
 * damage and speed, and Fire places it and sets it moving, so Init has to come before Fire. The
 * flight ends on the first contact, or in FixedUpdate by age or distance; each way leads to
 * ReturnToPool. Disabling it closes the flight and clears its motion. The inFlight flag guards
 * these steps, so events that arrive after the end are ignored.
 */
#include "game/Gameplay/Weapons/Bullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/Core/Interfaces/IDamageable.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/RoleWorld.h"
#include "game/Utils/AngelUtil.h"
#include "game/Utils/GameLogger.h"

namespace Gameplay::Weapons {

using Core::Data::LayerName;
using Gameplay::Roles::RoleWorld::LayerIndex;
using Utils::GameLogger;

TY_REGISTER(Bullet) {
    type.Base<engine::Behaviour>();
    type.Field("lifetime", &Bullet::lifetime);
    type.Field("worldLimit", &Bullet::worldLimit);
}

void Bullet::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
}

void Bullet::OnEnable() {
    // The number goes up before anything else can read it, so callbacks that kept the last one no
    // longer match.
    ++flight;
    inFlight = true;
    age = 0;
}

void Bullet::OnDisable() {
    inFlight = false;
    ResetMotion();
}

void Bullet::ResetMotion() {
    if (engine::Rigidbody2D* body = rb.Get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        body->SetRotation(0);
    }
    // The position is local: the bullet goes to the origin of whatever parent it has at that
    // moment.
    transform()->SetLocalPosition({0, 0, 0});
}

void Bullet::ReturnToPool() {
    if (!inFlight) return;
    // Cleared before the bullet is handed over, so a second contact in the same step, or a call
    // made while it is being returned, stops at the check above.
    inFlight = false;
    // A bullet made outside the pool (a tool gun's) simply goes.
    auto* pool = Core::Managers::PoolManager::Instance();
    if (pool && pool->IsHandedOut(gameObject()))
        pool->Return(gameObject());
    else
        engine::Object::Destroy(gameObject());
}

void Bullet::FixedUpdate() {
    if (!inFlight) return;
    age += engine::Time::deltaTime();
    engine::Vector3 p = transform()->position();
    // The limits themselves are still inside: with worldLimit 500, x = 500 flies on and x = 500.1
    // ends the flight.
    bool outside = std::fabs(p.x) > worldLimit || std::fabs(p.y) > worldLimit;
    if (outside || (lifetime > 0 && age >= lifetime)) ReturnToPool();
}

void Bullet::Init(float damage_, float speed_, float damageFactor_) {
    damage = damage_;
    speed = speed_;
    damageFactor = damageFactor_;
}

void Bullet::Fire(engine::Vector3 pos, engine::Vector2 direction) {
    transform()->SetPosition(pos);
    float angle = Utils::AngelUtil::ToAngle(direction);
    // Only the direction's angle counts, not its length: (3, 4) at speed 10 becomes (0.6, 0.8) ×
    // 10 = (6, 8). A direction of almost no length cannot be normalised, so such a bullet stays
    // where it is until its flight ends some other way.
    engine::Vector2 velocity =
        direction.Magnitude() < 0.00001f ? engine::Vector2{} : direction.Normalized() * speed;
    GameLogger::Debug("Bullet Rotation: " + std::to_string(angle));
    GameLogger::Debug("Bullet Direction: " + GameLogger::ToText(direction));
    GameLogger::Debug("Bullet Speed: " + std::to_string(speed));
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return;
    // The body is placed as well as the transform, so that physics starts this flight from the
    // muzzle and not from the last known place.
    body->SetPosition({pos.x, pos.y});
    body->SetRotation(angle);
    body->SetVelocity(velocity);
}

engine::Vector2 Bullet::UnitVelocity() const {
    engine::Rigidbody2D* body = rb.Get();
    if (!body) return {};
    engine::Vector2 v = body->velocity();
    return v.Magnitude() < 0.00001f ? engine::Vector2{} : v.Normalized();
}

engine::Quaternion Bullet::GetNormalRotation(const engine::Collision2D& collision) const {
    float angle =
        collision.contactCount() > 0 ? Utils::AngelUtil::ToAngle(collision.GetContact(0).normal) : 0;
    return engine::Quaternion::Euler({0, 0, angle});
}

engine::Quaternion Bullet::GetAimRotation() const {
    engine::Rigidbody2D* body = rb.Get();
    return engine::Quaternion::Euler({0, 0, body ? body->rotation() : 0});
}

bool Bullet::Hit(engine::GameObject* struck, engine::Vector2 point) {
    // The receiver is looked for on the struck object itself and not on its parents, so a limb or
    // block has to carry its own.
    auto* target = struck ? struck->GetComponent<Core::Interfaces::IDamageable>() : nullptr;
    if (!target || !target->CanTakeDamage()) return false;
    // The third argument is the flight direction scaled by the damage: a bullet of damage 10
    // flying right passes (10, 0).
    target->TakeDamage(damage, point, UnitVelocity() * damage, damageFactor);
    return true;
}

bool Bullet::HitOnContact(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return false;
    GameLogger::Debug("Bullet Collision: " + other->name);
    int layer = other->GetLayer();
    bool role = layer == LayerIndex(LayerName::Enemy) || layer == LayerIndex(LayerName::Player);
    bool block = layer == LayerIndex(LayerName::Block);
    if (!role && !block) return false;
    // The layer above comes from the collision's object, but the damage goes to the object of the
    // collider that was hit, which may be a child of it.
    engine::GameObject* struck = collision.collider ? collision.collider->gameObject() : other;
    engine::Vector3 here = transform()->position();
    engine::Vector2 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point : engine::Vector2{here.x, here.y};
    if (!Hit(struck, point)) return false;
    auto* fx = Core::Managers::ParticleManager::Instance();
    // The damage is already done, so a missing particle manager still counts as a hit.
    if (!fx) return true;
    // On a character the effect is turned along the bullet's own rotation, on a block along the
    // surface normal.
    if (role)
        fx->PlayBulletHitEnemy({point.x, point.y, 0}, GetAimRotation());
    else
        fx->PlayBulletHitBlock({point.x, point.y, 0}, GetNormalRotation(collision));
    return true;
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!inFlight) return;
    // This has to come before the return: the hit reads the bullet's velocity, which OnDisable
    // clears. The result is not used, because the bullet goes back even from something it cannot
    // hurt.
    HitOnContact(collision);
    GameLogger::Debug("Bullet OnCollisionEnter2D: " +
                      (collision.gameObject ? collision.gameObject->name : ""));
    ReturnToPool();
}

}  // namespace Gameplay::Weapons
