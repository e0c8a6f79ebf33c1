#pragma once
// The confirmation window for resetting my world: closing dismisses it, confirming dismisses it and
// then tells ResetAction. Its buttons ignore taps while it closes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"

namespace UI::Panels {

class MapResetPanel : public engine::Behaviour {
    TY_TYPE(MapResetPanel)
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::UIImage> mask;
    engine::Ref<engine::UIImage> content;
    engine::UIEvent<> ResetAction;

    bool IsClosing() const { return closing_; }
    // Plays Click, closes, then runs `followUp`.
    void Dismiss(std::function<void()> followUp);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClose();
    void OnConfirm();
    void SetInteractable(bool value);

    engine::ClickHook close_;
    engine::ClickHook reset_;
    engine::Ref<engine::CanvasGroup> group_;
    bool closing_ = false;
};

}  // namespace UI::Panels
