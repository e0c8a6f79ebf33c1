#pragma once
// AddEntrance: the button that opens the entrance window; it is gone once the entrance was added.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickHook.h"

namespace native {

class AddEntrance : public engine::Behaviour {
    TY_TYPE(AddEntrance)
public:
    engine::Ref<engine::GameObject> entrancePanel;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

private:
    engine::ClickHook click_;  // the object's own button
};

}  // namespace native
