#pragma once
// What every tappable widget of the interface shares: its button reaches OnClick while the widget is
// enabled, and the hook comes off again when the widget is disabled (or the button is gone), so a
// tap never reaches a widget that is off or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"

namespace UI::Components {

class TapWidget : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnClick() = 0;

private:
    engine::ClickHook click_;
};

}  // namespace UI::Components
