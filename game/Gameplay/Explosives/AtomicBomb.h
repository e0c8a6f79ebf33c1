#pragma once
// The atomic bomb: on any collision it deletes every item in its radius outright (no push, no
// damage, no chain) and shakes the camera.
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace Gameplay::Explosives {

class AtomicBomb : public ExplosiveBase {
    TY_TYPE(AtomicBomb)
public:
    float shakeStrength = 5;
    float shakeDuration = 2;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Destroys the item (the nearest ItemInfo up the tree) of every collider in the circle, except
    // `self`'s; returns how many items it destroyed.
    static int Annihilate(engine::Vector2 centre, float radius, const engine::GameObject* self);

protected:
    void RealExplode() override;
};

}  // namespace Gameplay::Explosives
