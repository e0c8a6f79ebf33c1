#pragma once
// A laser bolt: it hums as it leaves the gun, damages what it strikes and fizzles out there
// (stops, shrinks to nothing in 0.3 s), passes through triggers hurting what it crosses, and
// fizzles after 1 s in the air. Each flight goes back to the pool exactly once, whichever of the
// fizzle or the timer comes first; the shrink dies with the flight.
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "game/Gameplay/Weapons/Bullet.h"

namespace Gameplay::Weapons {

class LaserBullet : public Bullet {
    TY_TYPE(LaserBullet)
public:
    float flightSeconds = 1;  // time in the air before it fizzles

    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Fizzle();

    engine::TimerId flightTimer;
    engine::Tween shrink;
};

}  // namespace Gameplay::Weapons
