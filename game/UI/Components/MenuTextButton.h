#pragma once
// A plain text button: a tap plays Click, then tells OnClickEvent. The text is the template's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/UI/Components/TapWidget.h"

namespace UI::Components {

class MenuTextButton : public TapWidget {
    TY_TYPE(MenuTextButton)
public:
    engine::Ref<engine::Text> text;
    engine::UIEvent<> OnClickEvent;

protected:
    void OnClick() override;
};

}  // namespace UI::Components
