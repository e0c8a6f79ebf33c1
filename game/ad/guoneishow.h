#pragma once
// guoneishow: an object shown only in domestic builds (Chinese display language). Its `loading`
// object shows with it, once per run.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ad {

class guoneishow : public engine::Behaviour {
    TY_TYPE(guoneishow)
public:
    engine::Ref<engine::GameObject> loading;

    static inline bool hasshow = false;  // `loading` was shown in this run

    void Start() override;
};

}  // namespace ad
