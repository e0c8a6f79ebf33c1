#pragma once
// Share: the share button; a tap is only logged in this build.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickHook.h"

namespace native {

class Share : public engine::Behaviour {
    TY_TYPE(Share)
public:
    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::ClickHook click_;  // the object's own button
};

}  // namespace native
