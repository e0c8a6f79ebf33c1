/*
 * Runs a confirmation dialog with two outcomes that share one closing path. Both buttons lead to
 * Dismiss, which blocks further input, plays the closing animation, hides the object and then runs
 * an optional follow-up. Cancelling passes no follow-up, while confirming passes one that raises
 * ResetAction, so listeners hear of it only after the dialog is hidden. OnEnable must run before
 * each use, as it clears the closing state the previous dismissal left behind.
 */
#include "game/UI/Panels/MapResetPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakCall.h"
#include "game/UI/Components/ModalAnimation.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/ModalPanels.h"

namespace UI::Panels {

using UI::Components::ModalAnimation;

TY_REGISTER(MapResetPanel) {
    type.Base<engine::Behaviour>();
    type.Field("closeButton", &MapResetPanel::closeButton);
    type.Field("resetButton", &MapResetPanel::resetButton);
    type.Field("mask", &MapResetPanel::mask);
    type.Field("content", &MapResetPanel::content);
}

void MapResetPanel::Awake() {
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group_) group_ = gameObject()->AddComponent<engine::CanvasGroup>();
    close_.Attach(closeButton.Get(), engine::WeakCall(this, &MapResetPanel::OnClose));
    reset_.Attach(resetButton.Get(), engine::WeakCall(this, &MapResetPanel::OnConfirm));
}

void MapResetPanel::OnDestroy() {
    close_.Detach();
    reset_.Detach();
}

void MapResetPanel::OnEnable() {
    closing_ = false;
    SetInteractable(true);
    ModalAnimation::Open(mask.Get(), content.Get());
    // OnClose is handed over as the close action, so a close requested through ModalPanels counts
    // as cancelling and never raises ResetAction.
    UI::Core::ModalPanels::Opened(this, engine::WeakCall(this, &MapResetPanel::OnClose));
}

void MapResetPanel::OnDisable() {
    UI::Core::ModalPanels::Closed(this);
}

void MapResetPanel::SetInteractable(bool value) {
    if (engine::CanvasGroup* g = group_.Get()) g->interactable = value;
}

void MapResetPanel::Dismiss(std::function<void()> followUp) {
    if (closing_) return;
    closing_ = true;
    SetInteractable(false);
    UI::Core::ModalPanels::Closed(this);
    UI::Components::PlayClick();
    engine::Ref<MapResetPanel> self(this);
    ModalAnimation::Close(mask.Get(), content.Get(), [self, followUp = std::move(followUp)] {
        // If the dialog is destroyed during the animation, the follow-up is dropped and no reset
        // is announced.
        MapResetPanel* panel = self.Get();
        if (!panel) return;
        panel->gameObject()->SetActive(false);
        if (followUp) followUp();
    });
}

void MapResetPanel::OnClose() {
    Dismiss(nullptr);
}

void MapResetPanel::OnConfirm() {
    if (closing_) return;
    UI::Components::PlayClick();
    // The follow-up is stored until the animation ends, so it holds a Ref rather than a bare
    // `this`.
    engine::Ref<MapResetPanel> self(this);
    Dismiss([self] {
        if (MapResetPanel* panel = self.Get()) panel->ResetAction.Invoke(panel->gameObject()->name);
    });
}

}  // namespace UI::Panels
