#pragma once
// A text toggle: a tap plays Click, flips the state, shows the marker and colours the text by state,
// then tells OnClickEvent. ClearSelection deselects and reports.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace UI::Components {

class MenuSelectButton : public engine::Behaviour {
    TY_TYPE(MenuSelectButton)
public:
    engine::Ref<engine::GameObject> selectionIndicator;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> text;
    engine::Color normalColor = engine::Color::Hex(0x1E1E28);
    engine::Color selectedColor = engine::Color::Hex(0xFF9F1C);
    engine::UIEvent<bool> OnClickEvent;
    bool isSelected = false;

    bool IsSelected() const { return isSelected; }
    void ClearSelection();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void ShowState();
    engine::ClickHook click_;
};

}  // namespace UI::Components
