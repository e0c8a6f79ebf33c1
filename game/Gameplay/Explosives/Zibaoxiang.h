#pragma once
// The self-destruct box a character carries: it watches for a player character within reach while
// battle mode is on, and for its carrier's end, then goes off as a chain of smaller blasts around
// where it was. The whole chain, and the box's removal after it, runs on game time, so a paused
// game (time scale 0) holds it rather than cutting it short. Going off, the box first moves out of
// its carrier into the props container, so the carrier's death cannot take the chain with it.
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"
#include "game/Gameplay/Roles/IRoleCarried.h"

namespace engine {
class SpriteRenderer;
}
namespace Gameplay::Roles {
class Role;
}

namespace Gameplay::Explosives {

class Zibaoxiang : public ExplosiveBase, public Gameplay::Roles::ISelfDestructBox {
    TY_TYPE(Zibaoxiang)
public:
    float detectionRadius = 3;
    float detectionInterval = 0.2f;
    int chainExplosionCount = 4;
    float chainExplosionAreaRadius = 2;
    float chainExplosionInterval = 0.2f;
    engine::Vector2 effectScaleRange{0.5f, 1};

    void Awake() override;
    void FixedUpdate() override;
    void Explode(float delay) override { ExplosiveBase::Explode(delay); }

    Gameplay::Roles::Role* Carrier() const { return parentRole.Get(); }
    // Seconds from going off to the box's removal.
    float ChainSeconds() const {
        return chainExplosionInterval * static_cast<float>(chainExplosionCount) + 0.1f;
    }

protected:
    void RealExplode() override;

private:
    void Search();
    void LeaveCarrier();
    engine::Coroutine Chain(engine::Vector2 centre);

    engine::Ref<Gameplay::Roles::Role> parentRole;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool hadCarrier = false;
    float roleScale = 1;
    float detectionTimer = 0;
};

}  // namespace Gameplay::Explosives
