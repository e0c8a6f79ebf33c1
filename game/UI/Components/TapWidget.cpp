/*
 * Hooks taps on enable and unhooks them on disable; a button assigned in between takes effect at
 * the next enable.
 */
#include "game/UI/Components/TapWidget.h"

#include "engine/core/WeakCall.h"

namespace UI::Components {

void TapWidget::OnEnable() {
    click_.Attach(button.Get(), engine::WeakCall(this, &TapWidget::OnClick));
}

void TapWidget::OnDisable() {
    click_.Detach();
}

}  // namespace UI::Components
