#pragma once
// A box of explosives (TNT, C4): a hard enough knock sets it off at once.
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace Gameplay::Explosives {

class ExplosionBox : public ExplosiveBase {
    TY_TYPE(ExplosionBox)
public:
    static constexpr float kTriggerSpeed = 9;  // least relative speed that sets it off

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace Gameplay::Explosives
