/*
 * Runs the quit window through activation: Open switches the object on, OnEnable resets the state,
 * starts the opening animation and registers the window as modal, and OnCancel or OnConfirm ends
 * it. closing_ is the shared latch: the first answer sets it, and later presses do nothing until
 * the next OnEnable clears it. Cancelling deactivates the object only after the closing animation,
 * while confirming skips the animation and goes straight to Quit.
 */
#include "game/UI/Panels/ExitPromptPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WeakCall.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Components/ModalAnimation.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/ModalPanels.h"
#include "game/Utils/GameLogger.h"
#include "game/native/AdManager.h"

namespace UI::Panels {

using Localization::LanguageManager;
using UI::Components::ModalAnimation;
using UI::Core::ModalPanels;

TY_REGISTER(ExitPromptPanel) {
    type.Base<engine::Behaviour>();
    type.Field("cancelButton", &ExitPromptPanel::cancelButton);
    type.Field("confirmButton", &ExitPromptPanel::confirmButton);
    type.Field("mask", &ExitPromptPanel::mask);
    type.Field("content", &ExitPromptPanel::content);
    type.Field("titleText", &ExitPromptPanel::titleText);
    type.Field("messageText", &ExitPromptPanel::messageText);
    type.Field("confirmText", &ExitPromptPanel::confirmText);
    type.Field("cancelText", &ExitPromptPanel::cancelText);
}

void ExitPromptPanel::Awake() {
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    // An object without a CanvasGroup gets one here, so that SetInteractable has something to
    // switch.
    if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
    cancel_.Attach(cancelButton.Get(), engine::WeakCall(this, &ExitPromptPanel::OnCancel));
    confirm_.Attach(confirmButton.Get(), engine::WeakCall(this, &ExitPromptPanel::OnConfirm));
}

void ExitPromptPanel::OnDestroy() {
    cancel_.Detach();
    confirm_.Detach();
    ModalPanels::Closed(this);
}

void ExitPromptPanel::Open() {
    if (gameObject()->activeSelf() && !closing_) return;
    gameObject()->SetActive(false);  // a window still closing opens again from the start
    gameObject()->SetActive(true);
}

void ExitPromptPanel::OnEnable() {
    closing_ = false;
    SetInteractable(true);
    ShowTexts();
    ModalAnimation::Open(mask.Get(), content.Get());
    ModalPanels::Opened(this, engine::WeakCall(this, &ExitPromptPanel::OnCancel));
}

void ExitPromptPanel::OnDisable() {
    // An answered window has already reported itself closed in Dismiss or OnConfirm; this call
    // also covers an object switched off from outside.
    ModalPanels::Closed(this);
}

void ExitPromptPanel::ShowTexts() {
    auto set = [](engine::Text* label, const char* chinese) {
        if (label) label->SetText(LanguageManager::ShownText(chinese));
    };
    set(titleText.Get(), kTitle);
    set(messageText.Get(), kMessage);
    set(confirmText.Get(), kConfirm);
    set(cancelText.Get(), kCancel);
}

void ExitPromptPanel::SetInteractable(bool value) {
    if (engine::CanvasGroup* g = group_.Get()) g->interactable = value;
}

void ExitPromptPanel::Dismiss(std::function<void()> followUp) {
    if (closing_) return;
    closing_ = true;
    SetInteractable(false);
    // Reported closed before the animation starts, so a back press meanwhile no longer counts this
    // window as open; with no other window open, BackKeyHandler calls Open, which starts it
    // afresh.
    ModalPanels::Closed(this);
    UI::Components::PlayClick();
    // The callback runs when the animation is over, and the panel may be destroyed by then; the
    // Ref then gives null and the follow-up is dropped as well.
    engine::Ref<ExitPromptPanel> self(this);
    ModalAnimation::Close(mask.Get(), content.Get(), [self, followUp = std::move(followUp)] {
        ExitPromptPanel* panel = self.Get();
        if (!panel) return;
        panel->gameObject()->SetActive(false);
        // OnCancel passes nullptr, which makes an empty std::function; calling that without the
        // test would throw.
        if (followUp) followUp();
    });
}

void ExitPromptPanel::OnCancel() {
    Dismiss(nullptr);
}

void ExitPromptPanel::OnConfirm() {
    // Quits at once: the window's closing animation would only delay what the player asked for.
    if (closing_) return;
    closing_ = true;
    SetInteractable(false);
    ModalPanels::Closed(this);
    UI::Components::PlayClick();
    Quit();
}

void ExitPromptPanel::Quit() {
    Utils::GameLogger::Info("[ExitPromptPanel] 退出游戏");
    // The platform ends the game (on a phone, the activity finishes)...
    if (native::AdManager* ads = native::AdManager::Instance()) ads->ExitGame();
    // ...and the frame loop ends here too, so the quit runs its saves before the process goes.
    if (engine::Runtime* rt = engine::Runtime::TryCurrent()) rt->quitRequested = true;
}

}  // namespace UI::Panels
