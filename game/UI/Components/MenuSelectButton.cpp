#include "game/UI/Components/MenuSelectButton.h"

#include "engine/core/WeakCall.h"
#include "game/UI/Components/UISound.h"

namespace UI::Components {

TY_REGISTER(MenuSelectButton) {
    type.Base<engine::Behaviour>();
    type.Field("selectionIndicator", &MenuSelectButton::selectionIndicator);
    type.Field("button", &MenuSelectButton::button);
    type.Field("text", &MenuSelectButton::text);
    type.Field("normalColor", &MenuSelectButton::normalColor);
    type.Field("selectedColor", &MenuSelectButton::selectedColor);
}

void MenuSelectButton::Awake() {
    ShowState();
}

void MenuSelectButton::OnEnable() {
    click_.Attach(button.Get(), engine::WeakCall(this, &MenuSelectButton::OnClick));
}

void MenuSelectButton::OnDisable() {
    click_.Detach();
}

void MenuSelectButton::OnClick() {
    PlayClick();
    isSelected = !isSelected;
    ShowState();
    OnClickEvent.Invoke(isSelected, gameObject()->name);
}

void MenuSelectButton::ClearSelection() {
    isSelected = false;
    ShowState();
    OnClickEvent.Invoke(false, gameObject()->name);
}

void MenuSelectButton::ShowState() {
    if (engine::GameObject* marker = selectionIndicator.Get()) marker->SetActive(isSelected);
    if (engine::Text* label = text.Get()) label->color = isSelected ? selectedColor : normalColor;
}

}  // namespace UI::Components
