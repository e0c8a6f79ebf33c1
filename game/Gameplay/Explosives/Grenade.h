#pragma once
// A grenade: goes off on any collision; its safety pin flies off 0.2 s (real time) after it is
// armed.
#include "engine/core/Ref.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"

namespace engine {
class GameObject;
}

namespace Gameplay::Explosives {

class Grenade : public ExplosiveBase {
    TY_TYPE(Grenade)
public:
    static constexpr float kPinDelay = 0.2f;

    engine::Ref<engine::GameObject> safetyPin;
    engine::AssetRef<engine::AudioClip> pinSound;  // optional: the pin's ping as it comes out

    void OnSpawn() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    bool IsPinPulled() const { return pinPulled; }

private:
    void PullPin();
    bool pinPulled = false;
};

}  // namespace Gameplay::Explosives
