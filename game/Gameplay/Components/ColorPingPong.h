#pragma once
// Blinks its object's sprite between two colours (the landmine's warning light).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Gameplay::Components {

class ColorPingPong : public engine::Behaviour {
    TY_TYPE(ColorPingPong)
public:
    engine::Color colorA{1, 1, 1, 1};
    engine::Color colorB{0, 0, 0, 1};
    float cycleDuration = 0.1f;  // seconds from A to B and back
    bool playOnEnable = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void Stop(bool resetToA);
    bool IsPlaying() const { return isPlaying; }

    // The blend towards colorB after `timer` seconds of a cycle of `cycle` seconds (0..1).
    static float Blend(float timer, float cycle);

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isPlaying = false;
    float timer = 0;
};

}  // namespace Gameplay::Components
