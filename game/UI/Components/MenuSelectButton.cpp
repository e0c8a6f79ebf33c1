/*
 * Exposes the toggle's fields to templates and draws its state, once in Awake and again from the
 * base class whenever the state is set.
 */
#include "game/UI/Components/MenuSelectButton.h"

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

void MenuSelectButton::ShowState() {
    // Marker and label are each optional: a missing one is skipped and the other still follows
    // isSelected.
    if (engine::GameObject* marker = selectionIndicator.Get()) marker->SetActive(isSelected);
    if (engine::Text* label = text.Get()) label->color = isSelected ? selectedColor : normalColor;
}

}  // namespace UI::Components
