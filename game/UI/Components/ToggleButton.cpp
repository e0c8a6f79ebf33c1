/*
 * Handles the tap and state change shared by the toggles, leaving storage, drawing and the event
 * to overrides.
 */
#include "game/UI/Components/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "game/UI/Components/UISound.h"

namespace UI::Components {

void ToggleButton::SetState(bool on) {
    State() = on;
    ShowState();
}

void ToggleButton::ClearSelection() {
    SetState(false);
    Changed().Invoke(false, gameObject()->name);
}

void ToggleButton::OnClick() {
    PlayClick();
    // The state is stored and drawn before the event, so listeners already see the new value.
    SetState(!State());
    Changed().Invoke(State(), gameObject()->name);
}

}  // namespace UI::Components
