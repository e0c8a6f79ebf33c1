#pragma once
// TranslateObject_enable: translates the scene part under its object on every enable, for parts
// whose texts are set again while hidden. A text already translated no longer matches the source
// column and stays as it is.
#include "engine/core/Component.h"

namespace Localization {

class TranslateObject_enable : public engine::Behaviour {
    TY_TYPE(TranslateObject_enable)
public:
    void OnEnable() override;
};

}  // namespace Localization
