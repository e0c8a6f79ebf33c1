#pragma once
// Asks whether to quit the game: a window over a dimming mask with a confirm and a cancel button,
// its texts in the display language. Confirming closes it and quits (the platform is told to end the
// game, and the frame loop ends so that what the game keeps is saved as on any quit); cancelling
// only closes it. While open it is a modal window: the back key closes it like cancel.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace UI::Panels {

class ExitPromptPanel : public engine::Behaviour {
    TY_TYPE(ExitPromptPanel)
public:
    static constexpr const char* kTitle = "退出游戏";
    static constexpr const char* kMessage = "确定退出游戏吗？";
    static constexpr const char* kConfirm = "确定";
    static constexpr const char* kCancel = "取消";

    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::UIImage> mask;
    engine::Ref<engine::UIImage> content;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> confirmText;
    engine::Ref<engine::Text> cancelText;

    bool IsClosing() const { return closing_; }
    // Shows the window (nothing when it already shows).
    void Open();
    void OnCancel();
    void OnConfirm();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowTexts();
    void Dismiss(std::function<void()> followUp);
    void SetInteractable(bool value);
    static void Quit();

    engine::ClickHook cancel_;
    engine::ClickHook confirm_;
    engine::Ref<engine::CanvasGroup> group_;
    bool closing_ = false;
};

}  // namespace UI::Panels
