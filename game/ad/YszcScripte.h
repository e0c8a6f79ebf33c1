#pragma once
// YszcScripte: the privacy-policy button, only in domestic builds.
#include "engine/core/Component.h"

namespace ad {

class YszcScripte : public engine::Behaviour {
    TY_TYPE(YszcScripte)
public:
    void Start() override;
    void clickMore();
};

}  // namespace ad
