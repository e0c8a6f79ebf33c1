#pragma once
// A spent casing thrown out of a gun: it tinkles and goes back to the pool on its first touch of
// anything, or goes back silently after `lifetime` seconds when it never lands (thrown off the
// world's edge).
#include "engine/core/Component.h"

namespace Gameplay::Weapons {

class BulletShell : public engine::Behaviour {
    TY_TYPE(BulletShell)
public:
    float lifetime = 3;

    void OnEnable() override;
    void OnDisable() override { landed = true; }
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void GiveBack();

    bool landed = false;
    float age = 0;
};

}  // namespace Gameplay::Weapons
