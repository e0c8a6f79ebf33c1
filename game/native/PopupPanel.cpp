/*
 * Runs a popup from enable to hide. OnEnable resets the closing flag, hooks the buttons, starts
 * the opening tweens and reports the panel to ModalPanels with Cancel as its callback. Confirm and
 * Cancel both end in Close, which runs the closing tweens and then deactivates the object.
 * closing_ lets only the first Close of an opening through.
 */
#include "game/native/PopupPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WeakCall.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/UI/Core/ModalPanels.h"
#include "game/native/AdManager.h"

namespace native {

namespace {

const engine::Color kClear{0, 0, 0, 0};
const engine::Color kDim{0, 0, 0, 0.5f};
const engine::Color kHalfWhite{1, 1, 1, 0.5f};

void FadeTo(engine::UIImage* image, engine::Color to, float seconds) {
    engine::Tweens::To<engine::Color>(
        image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, to, seconds);
}

}  // namespace

TY_REGISTER(PopupPanel) {
    type.Base<engine::Behaviour>();
    type.Field("confirmButton", &PopupPanel::confirmButton);
    type.Field("cancelButton", &PopupPanel::cancelButton);
    type.Field("content", &PopupPanel::content);
    type.Field("mask", &PopupPanel::mask);
    type.Method("Confirm", &PopupPanel::Confirm);
    type.Method("Cancel", &PopupPanel::Cancel);
}

void PopupPanel::OnEnable() {
    closing_ = false;
    confirm_.Attach(confirmButton.Get(), engine::WeakCall(this, &PopupPanel::Confirm));
    cancel_.Attach(cancelButton.Get(), engine::WeakCall(this, &PopupPanel::Cancel));
    Appear();
    UI::Core::ModalPanels::Opened(this, engine::WeakCall(this, &PopupPanel::Cancel));
}

void PopupPanel::OnDisable() {
    confirm_.Detach();
    cancel_.Detach();
    UI::Core::ModalPanels::Closed(this);
}

void PopupPanel::Appear() {
    if (engine::UIImage* m = mask.Get()) {
        // Tweens left from a closing that was cut short would fight the new ones over the same
        // colour, so they go first.
        engine::Tweens::Kill(m);
        m->color = kClear;
        FadeTo(m, kDim, kMaskSeconds);
    }
    if (engine::UIImage* w = content.Get()) {
        engine::Tweens::Kill(w);
        // The colour tween hangs on the image and the scale tween on its transform, so each needs
        // its own Kill.
        engine::Tweens::Kill(w->transform());
        w->transform()->SetLocalScale({0, 0, 0});
        w->color = kHalfWhite;
        FadeTo(w, engine::Color::White(), kColorSeconds);
        engine::DOScale(w->transform(), 1.0f, kScaleSeconds).SetEase(engine::Ease::OutBack);
    }
}

void PopupPanel::Confirm() {
    if (closing_) return;  // one confirmation per opening
    // Comes before Close; should an override close the panel itself, the Close below returns at
    // once.
    OnConfirmed();
    Close();
}

void PopupPanel::Close() {
    if (closing_) return;
    closing_ = true;
    // Told now, while the panel is still shrinking; OnDisable reports it again once the panel is
    // hidden.
    UI::Core::ModalPanels::Closed(this);
    engine::Ref<engine::GameObject> panel = gameObject();
    auto hide = [panel] {
        if (panel) panel->SetActive(false);
    };
    if (engine::UIImage* m = mask.Get()) {
        engine::Tweens::Kill(m);
        FadeTo(m, kClear, kMaskSeconds);
    }
    engine::UIImage* w = content.Get();
    // Without a window there is no scale tween to wait for, so the panel hides at once, before the
    // mask has faded.
    if (!w) {
        hide();
        return;
    }
    engine::Tweens::Kill(w);
    engine::Tweens::Kill(w->transform());
    FadeTo(w, kHalfWhite, kColorSeconds);
    // The hide waits on the scale: at 0.25 s it lasts as long as the mask fade and longer than the
    // 0.2 s colour fade.
    engine::DOScale(w->transform(), 0.0f, kScaleSeconds).SetEase(engine::Ease::InBack).OnComplete(hide);
}

void PopupPanel::GrantFreeVideo(const char* key) {
    if (AdManager* ads = AdManager::Instance())
        ads->AddFreeLoadAdCount(1);
    else
        engine::Log::Warning("[AdManager] no ad service: the free video is not granted");
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) return;
    store->SetInt(key, 1);
    store->Save();
}

}  // namespace native
