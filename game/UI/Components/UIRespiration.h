#pragma once
// An attention loop: after `delay` seconds the object breathes twice (grows to scaleFactor and back,
// each half `duration` seconds), then again every n seconds.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace UI::Components {

class UIRespiration : public engine::Behaviour {
    TY_TYPE(UIRespiration)
public:
    float delay = 5;
    float n = 5;
    float scaleFactor = 1.2f;
    float duration = 0.4f;

    void Start() override;

private:
    engine::Coroutine Loop();
};

}  // namespace UI::Components
