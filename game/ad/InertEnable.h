#pragma once
// InertEnable: counts the openings of the screens that carry it (one shared counter for the run)
// and asks for an interstitial once the count has reached the bridge's `startAdtime`, so that
// adverts start only after the player has found their way around.
#include "engine/core/Component.h"

namespace ad {

class InertEnable : public engine::Behaviour {
    TY_TYPE(InertEnable)
public:
    bool isdelay = false;  // decide 0.01 s after the enable (game time) instead of at once

    static inline int intime = 0;  // openings so far in this run

    void OnEnable() override;

private:
    void Check();
};

}  // namespace ad
