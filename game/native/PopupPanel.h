#pragma once
// PopupPanel: a confirmation window over a dimming mask. On enable it hooks its confirm and cancel
// buttons (unhooked on disable) and pops in: the mask fades to half-black in 0.25 s, the window
// from half-transparent to opaque white in 0.2 s and from nothing to full size in 0.25 s (OutBack).
// Closing plays it backwards (InBack) and then hides the panel. EntrancePanel and SubscribePanel
// say what a confirmation does.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickHook.h"

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace native {

class PopupPanel : public engine::Behaviour {
    TY_TYPE(PopupPanel)
public:
    static constexpr float kMaskSeconds = 0.25f;
    static constexpr float kColorSeconds = 0.2f;
    static constexpr float kScaleSeconds = 0.25f;

    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::UIImage> content;  // the window
    engine::Ref<engine::UIImage> mask;

    void OnEnable() override;
    void OnDisable() override;

    void Confirm();
    void Cancel() { Close(); }
    // Pops out, then hides the panel.
    void Close();

protected:
    virtual void OnConfirmed() {}
    // Banks one free video with the ad service and records `key` = 1 in the settings store.
    static void GrantFreeVideo(const char* key);

private:
    void Appear();

    engine::ClickHook confirm_;
    engine::ClickHook cancel_;
    bool closing_ = false;
};

}  // namespace native
