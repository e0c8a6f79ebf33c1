#pragma once
// A rocket or grenade: explodes on impact around its "BombPoint" child, pushing and hurting
// everything within its radius by a share that falls from 1 at the centre to 0 at the rim, and
// sets off other explosives 0.1 to 0.3 s later. Other blasts set it off in turn (IExplosive).
// It explodes at most once per flight; a blast delayed in one flight never goes off in a later one.
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Timers.h"
#include "game/Core/Interfaces/IExplosive.h"
#include "game/Gameplay/Weapons/Bullet.h"

namespace engine {
class Collider2D;
class Transform;
}  // namespace engine

namespace Gameplay::Weapons {

class LauncherBullet : public Bullet, public Core::Interfaces::IExplosive {
    TY_TYPE(LauncherBullet)
public:
    float explosionForce = 1000;
    engine::TemplateRef explosionEffect;
    float explosionRadius = 1.5f;

    void Awake() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    using Bullet::Init;
    void Init(float damage, float speed, float explosionRadius, float damageFactor);
    void Explode(float delay) override;

    float ExplosionRadius() const { return explosionRadius; }
    float MaxDamage() const { return damage; }
    bool IsExploded() const { return isExploded; }
    // The share of the blast at distance d of a radius r: 1 at the centre, 0 at the rim and beyond.
    static float Falloff(float distance, float radius);

private:
    void ExplodeNow();
    void Strike(engine::Collider2D& collider, engine::Vector2 centre);
    engine::Vector2 Centre() const;

    bool isExploded = false;
    engine::Ref<engine::Transform> bombPoint;
    engine::TimerId delayed;
};

}  // namespace Gameplay::Weapons
