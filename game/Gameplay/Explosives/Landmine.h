#pragma once
// A landmine: blinks while armed; a touch on its pressure plate (not on its body) sets it off
// half a second later, and it never rearms.
#include "engine/core/Ref.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace Gameplay::Components {
class ColorPingPong;
}

namespace Gameplay::Explosives {

class Landmine : public ExplosiveBase {
    TY_TYPE(Landmine)
public:
    static constexpr float kFuse = 0.5f;

    engine::Ref<Gameplay::Components::ColorPingPong> colorPingPong;
    engine::Ref<engine::Collider2D> bodyCol;
    engine::Ref<engine::Collider2D> detectionCol;

    void Awake() override;
    void OnSpawn() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    bool IsTriggered() const { return isTriggered; }

private:
    bool isTriggered = false;
};

}  // namespace Gameplay::Explosives
