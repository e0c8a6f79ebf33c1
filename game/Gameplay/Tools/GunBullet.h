#pragma once
// The bullet of a tool gun. The gun only places it at its muzzle; the bullet sets off by itself on
// its first step, along the way it faces, with its own damage and speed, and hurts what it strikes
// like any bullet. Made outside the pool, it is destroyed where a pooled bullet would go back.
#include "game/Gameplay/Weapons/Bullet.h"

namespace Gameplay::Tools {

class GunBullet : public Gameplay::Weapons::Bullet {
    TY_TYPE(GunBullet)
public:
    float launchDamage = 10;
    float launchSpeed = 20;

    void Start() override;
};

}  // namespace Gameplay::Tools
