#pragma once
// Subscrition: the button that opens the subscription window; it is gone once subscribed
// ("SUBSCRIBE_KEY" = 1).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickHook.h"

namespace native {

class Subscrition : public engine::Behaviour {
    TY_TYPE(Subscrition)
public:
    engine::Ref<engine::GameObject> subscribePanel;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::ClickHook click_;  // the object's own button
};

}  // namespace native
