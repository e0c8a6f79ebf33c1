#pragma once
// A text toggle: a tap plays Click, flips the state, shows the marker and colours the text by state,
// then tells OnClickEvent. ClearSelection deselects and reports.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/UI/Components/ToggleButton.h"

namespace UI::Components {

class MenuSelectButton : public ToggleButton {
    TY_TYPE(MenuSelectButton)
public:
    engine::Ref<engine::GameObject> selectionIndicator;
    engine::Ref<engine::Text> text;
    engine::Color normalColor = engine::Color::Hex(0x1E1E28);
    engine::Color selectedColor = engine::Color::Hex(0xFF9F1C);
    engine::UIEvent<bool> OnClickEvent;
    bool isSelected = false;

    bool IsSelected() const { return isSelected; }

    void Awake() override;

protected:
    bool& State() override { return isSelected; }
    void ShowState() override;
    engine::UIEvent<bool>& Changed() override { return OnClickEvent; }
};

}  // namespace UI::Components
