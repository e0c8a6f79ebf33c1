#pragma once
// Subscrition: the button that opens the subscription window; it is gone once subscribed
// ("SUBSCRIBE_KEY" = 1).
#include "engine/core/Ref.h"
#include "game/native/OwnButtonScript.h"

namespace native {

class Subscrition : public OwnButtonScript {
    TY_TYPE(Subscrition)
public:
    engine::Ref<engine::GameObject> subscribePanel;

    void Awake() override;
    void OnClick() override;
};

}  // namespace native
