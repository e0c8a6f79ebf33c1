#pragma once
// MoreScript: the more-games button, only in domestic builds that offer the page and are games
// (not applications).
#include "engine/core/Component.h"

namespace ad {

class MoreScript : public engine::Behaviour {
    TY_TYPE(MoreScript)
public:
    void Start() override;
    void clickMore();
};

}  // namespace ad
