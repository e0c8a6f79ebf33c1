/*
 * Hides the selection marker on Awake and afterwards shows or hides it to match isSelected
 * whenever the base class sets the state.
 */
#include "game/UI/Components/SelectButton.h"

#include "engine/core/GameObject.h"

namespace UI::Components {

TY_REGISTER(SelectButton) {
    type.Base<engine::Behaviour>();
    type.Field("button", &SelectButton::button);
    type.Field("selectionIndicator", &SelectButton::selectionIndicator);
    type.Field("isSelected", &SelectButton::isSelected);
}

void SelectButton::Awake() {
    if (engine::Transform* marker = selectionIndicator.Get()) marker->gameObject()->SetActive(false);
}

void SelectButton::ShowState() {
    // The reference is to the marker's Transform, so activation goes through its GameObject.
    if (engine::Transform* marker = selectionIndicator.Get()) marker->gameObject()->SetActive(isSelected);
}

}  // namespace UI::Components
