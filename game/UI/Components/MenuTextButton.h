#pragma once
// A plain text button: a tap plays Click, then tells OnClickEvent. The text is the template's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace UI::Components {

class MenuTextButton : public engine::Behaviour {
    TY_TYPE(MenuTextButton)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::UIEvent<> OnClickEvent;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    engine::ClickHook click_;
};

}  // namespace UI::Components
