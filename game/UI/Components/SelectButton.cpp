#include "game/UI/Components/SelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakCall.h"
#include "game/UI/Components/UISound.h"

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

void SelectButton::OnEnable() {
    click_.Attach(button.Get(), engine::WeakCall(this, &SelectButton::OnClick));
}

void SelectButton::OnDisable() {
    click_.Detach();
}

void SelectButton::OnClick() {
    PlayClick();
    SetSelected(!isSelected);
    OnSelect.Invoke(isSelected, gameObject()->name);
}

void SelectButton::SetSelected(bool selected) {
    isSelected = selected;
    if (engine::Transform* marker = selectionIndicator.Get()) marker->gameObject()->SetActive(selected);
}

void SelectButton::ClearSelection() {
    SetSelected(false);
    OnSelect.Invoke(false, gameObject()->name);
}

}  // namespace UI::Components
