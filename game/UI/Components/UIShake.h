#pragma once
// An attention loop: 10 s after its first frame the object wiggles three times (to +shakeAngle,
// -shakeAngle and back to 0 about z, `duration` seconds each), then again every n seconds.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace UI::Components {

class UIShake : public engine::Behaviour {
    TY_TYPE(UIShake)
public:
    static constexpr float kFirstWait = 10;

    float n = 5;
    float shakeAngle = 15;
    float duration = 0.1f;

    void Start() override;

private:
    engine::Coroutine Loop();
};

}  // namespace UI::Components
