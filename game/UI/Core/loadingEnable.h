#pragma once
// Hides its own object two seconds (game time) after its first frame: a splash element of the
// start-up scene. (Named so, as the scenes know it.)
#include "engine/core/Component.h"

namespace UI::Core {

class loadingEnable : public engine::Behaviour {
    TY_TYPE(loadingEnable)
public:
    static constexpr float kDelay = 2;

    void Start() override;
    // Deactivates this object. (Spelled so.)
    void dispear();
};

}  // namespace UI::Core
