#pragma once
// A toggle with a selection marker: a tap plays Click, flips the state, shows or hides the marker
// and tells OnSelect. SetSelected changes the state silently; ClearSelection deselects and reports.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/UIEvent.h"

namespace UI::Components {

class SelectButton : public engine::Behaviour {
    TY_TYPE(SelectButton)
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> selectionIndicator;
    engine::UIEvent<bool> OnSelect;
    bool isSelected = false;

    bool IsSelected() const { return isSelected; }
    void SetSelected(bool selected);
    void ClearSelection();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    engine::ClickHook click_;
};

}  // namespace UI::Components
