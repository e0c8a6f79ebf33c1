#pragma once
// A toggle with a selection marker: a tap plays Click, flips the state, shows or hides the marker
// and tells OnSelect. SetSelected changes the state silently; ClearSelection deselects and reports.
// The marker starts hidden whatever the state.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEvent.h"
#include "game/UI/Components/ToggleButton.h"

namespace UI::Components {

class SelectButton : public ToggleButton {
    TY_TYPE(SelectButton)
public:
    engine::Ref<engine::Transform> selectionIndicator;
    engine::UIEvent<bool> OnSelect;
    bool isSelected = false;

    bool IsSelected() const { return isSelected; }
    void SetSelected(bool selected) { SetState(selected); }

    void Awake() override;

protected:
    bool& State() override { return isSelected; }
    void ShowState() override;
    engine::UIEvent<bool>& Changed() override { return OnSelect; }
};

}  // namespace UI::Components
