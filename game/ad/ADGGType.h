#pragma once
// ADGGType: on advert buttons and badges. A moment after each enable it hides its object when the
// build shows no adverts (advert type 0, or no advert bridge at all).
#include "engine/core/Component.h"

namespace ad {

class ADGGType : public engine::Behaviour {
    TY_TYPE(ADGGType)
public:
    void OnEnable() override;
};

}  // namespace ad
