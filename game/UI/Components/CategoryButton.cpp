/*
 * Reports taps on a catalogue tab and shows whether it is selected. OnClick only announces the
 * tap; the selected look changes when SetSelected is called.
 */
#include "game/UI/Components/CategoryButton.h"

#include "game/UI/Components/UISound.h"

namespace UI::Components {

TY_REGISTER(CategoryButton) {
    type.Base<engine::Behaviour>();
    type.Field("button", &CategoryButton::button);
    type.Field("selectionIndicator", &CategoryButton::selectionIndicator);
    type.Field("icon", &CategoryButton::icon);
    type.Field("normalColor", &CategoryButton::normalColor);
    type.Field("selectedColor", &CategoryButton::selectedColor);
}

void CategoryButton::OnClick() {
    PlayClick();
    OnTab.Invoke(this, gameObject()->name);
}

// Raises no OnTab, so a listener can call it without setting off another tap. A missing marker or
// icon is skipped.
void CategoryButton::SetSelected(bool selected) {
    if (engine::GameObject* marker = selectionIndicator.Get()) marker->SetActive(selected);
    if (engine::UIImage* image = icon.Get()) image->color = selected ? selectedColor : normalColor;
}

}  // namespace UI::Components
