#pragma once
// An attention loop: 5 s after its first frame the object squashes to compressScale and springs
// back, then again every n seconds after each round. PlayJelly ends the loop and plays one round now.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace UI::Components {

class UIJelly : public engine::Behaviour {
    TY_TYPE(UIJelly)
public:
    static constexpr float kFirstWait = 5;

    float n = 5;
    engine::Vector3 compressScale{1.3f, 0.7f, 1};
    float duration = 0.2f;
    float elasticity = 0.5f;

    void PlayJelly();
    void Start() override;

private:
    engine::Coroutine Loop();
};

}  // namespace UI::Components
