#pragma once
// The plain bullet and the base of the special projectiles. A shooter takes one from the pool,
// puts it on its side's bullet layer, initialises it and fires it from the muzzle. It damages the
// limb or block it strikes (the physics layers decide which sides it can reach) and goes back to
// the pool on impact. It also goes back once it has flown `lifetime` seconds or left the world, so
// no bullet flies forever and the pool stays bounded over a long battle.
//
// Each flight (from taken out of the pool to given back) has its own number: whatever a flight
// started (a timer, a tween, a delayed blast) checks the number and does nothing for a later one,
// and a flight goes back to the pool exactly once.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Math3D.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace Gameplay::Weapons {

class Bullet : public engine::Behaviour {
    TY_TYPE(Bullet)
public:
    // --- set in the template ---
    float lifetime = 5;      // seconds of flight before it goes back (0 or less: no limit)
    float worldLimit = 500;  // |x| or |y| beyond this is outside the world

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    virtual void Init(float damage, float speed, float damageFactor);
    virtual void Fire(engine::Vector3 pos, engine::Vector2 direction);

    float Damage() const { return damage; }
    float Speed() const { return speed; }
    float DamageFactor() const { return damageFactor; }
    uint64_t Flight() const { return flight; }
    bool InFlight() const { return inFlight; }

protected:
    // Gives the bullet back to the pool once per flight (destroys it when the pool did not hand it
    // out, or there is no pool).
    void ReturnToPool();
    // The damage of a contact on a limb or a block, with the hit effect; false for anything else.
    bool HitOnContact(const engine::Collision2D& collision);
    // Hurts the receiver on the collider's object, if it can take damage: false otherwise.
    bool Hit(engine::GameObject* struck, engine::Vector2 point);
    engine::Vector2 UnitVelocity() const;
    engine::Quaternion GetNormalRotation(const engine::Collision2D& collision) const;
    engine::Quaternion GetAimRotation() const;
    // The plain reset of a bullet going back: still, unturned, at its parent's origin.
    void ResetMotion();

    float damage = 10;
    float speed = 10;
    float damageFactor = 0;
    engine::Ref<engine::Rigidbody2D> rb;

private:
    uint64_t flight = 0;
    bool inFlight = false;
    float age = 0;
};

}  // namespace Gameplay::Weapons
