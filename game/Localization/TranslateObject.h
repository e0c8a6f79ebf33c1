#pragma once
// TranslateObject: translates the scene part under its object once, on the first frame.
#include "engine/core/Component.h"

namespace Localization {

class TranslateObject : public engine::Behaviour {
    TY_TYPE(TranslateObject)
public:
    void Start() override;
};

}  // namespace Localization
