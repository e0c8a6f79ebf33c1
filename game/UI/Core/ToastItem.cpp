/*
 * Animates one toast from appearance to removal. Show resets the item, starts the pop-in, the
 * fitting coroutine and the wait; when the wait ends, Hide plays the pop-out, and Finish
 * deactivates the object and calls back to whoever showed it. All running tweens and the coroutine
 * are kept in members, so that KillTweens can stop them at any stage and the item can be shown
 * again.
 */
#include "game/UI/Core/ToastItem.h"

#include <algorithm>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Core/ToastManager.h"

namespace UI::Core {

namespace {

constexpr float kFadeSeconds = 0.3f;

engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    return engine::Tweens::To<float>(
               group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds)
        .SetUpdate(true);
}

}  // namespace

TY_REGISTER(ToastItem) {
    type.Base<engine::Behaviour>();
    type.Field("messageText", &ToastItem::messageText);
    type.Field("backgroundImage", &ToastItem::backgroundImage);
    type.Field("canvasGroup", &ToastItem::canvasGroup);
    type.Field("horizontalPadding", &ToastItem::horizontalPadding);
    type.Field("minWidth", &ToastItem::minWidth);
    type.Field("maxWidth", &ToastItem::maxWidth);
    type.Field("verticalPadding", &ToastItem::verticalPadding);
}

ToastItem::Widths ToastItem::FitWidths(float textWidth, float padding, float minW, float maxW) {
    Widths w;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With padding 20 and limits 200 and 600, a text of 100 needs 140 and gets a bubble
    // of 200; a text of 700 gets a bubble of 600, a text width of 560 and wrapping.
    w.bubble = std::clamp(textWidth + 2 * padding, minW, std::max(minW, maxW));
    const float widest = maxW - 2 * padding;
    w.text = std::min(textWidth, widest);
    w.wrap = textWidth > widest;
    return w;
}

void ToastItem::Awake() {
    // The template's own height, taken before any fitting changes it, serves as the lower limit in
    // ApplyFit.
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) baseHeight_ = rt->rect().height;
}

void ToastItem::OnDestroy() {
    KillTweens();
}

void ToastItem::KillTweens() {
    delayTween.Kill();
    fadeTween.Kill();
    moveTween.Kill();
    showFade_.Kill();
    showScale_.Kill();
    if (fitRoutine_) StopCoroutine(fitRoutine_);
    fitRoutine_ = {};
    // Killing the pop-out means Finish never runs to clear this flag, and a reused item would then
    // ignore Hide.
    hiding_ = false;
}

void ToastItem::Show(const std::string& message, float duration, std::function<void(ToastItem*)> onHide) {
    // An item from the pool or one still on screen may have animations left, which would work
    // against the new ones.
    KillTweens();
    onHideCallback = std::move(onHide);
    if (engine::Text* text = messageText.Get()) text->SetText(message);
    gameObject()->SetActive(true);
    engine::Transform* t = transform();
    // The pop-in starts from nothing: scale and alpha are zeroed before their tweens are created.
    t->SetLocalScale({0, 0, 0});
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        showFade_ = FadeGroup(group, 1, kFadeSeconds);
    }
    fitRoutine_ = StartCoroutine(FitToText());
    showScale_ = engine::DOScale(t, 1.0f, kFadeSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    delayTween = engine::Tweens::DelayedCall(this, duration, engine::TimeClock::Realtime, [this] { Hide(); });
}

engine::Coroutine ToastItem::FitToText() {
    co_await engine::NextFrame();
    // Cleared before ApplyFit, which can reach KillTweens through the manager; that must not try
    // to stop the coroutine now running.
    fitRoutine_ = {};
    ApplyFit();
}

void ToastItem::ApplyFit() {
    engine::Text* text = messageText.Get();
    engine::UIImage* bubble = backgroundImage.Get();
    if (!text || !bubble) return;
    const Widths w = FitWidths(text->preferredWidth(), horizontalPadding, minWidth, maxWidth);
    bubble->rectTransform()->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, w.bubble);
    text->rectTransform()->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, w.text);
    text->horizontalOverflow =
        w.wrap ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
    if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) {
        // Measured after the width and wrap mode are set, because the number of lines depends on
        // them. With a template height of 60, a text height of 90 and padding 16, the toast
        // becomes 122 high.
        const float wanted = std::max(baseHeight_, text->preferredHeight() + 2 * verticalPadding);
        // The other toasts are moved only when this one's height really changes.
        if (rt->rect().height != wanted) {
            rt->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, wanted);
            if (ToastManager* manager = ToastManager::Instance()) manager->UpdateToastPositions();
        }
    }
}

void ToastItem::Hide() {
    // A second call would restart the pop-out already running.
    if (hiding_) return;
    delayTween.Kill();
    hiding_ = true;
    if (engine::CanvasGroup* group = canvasGroup.Get()) fadeTween = FadeGroup(group, 0, kFadeSeconds);
    // Finish hangs on the scale tween and not on the fade, so a toast without a canvas group still
    // completes.
    moveTween = engine::DOScale(transform(), 0.0f, kFadeSeconds)
                    .SetEase(engine::Ease::InBack)
                    .SetUpdate(true)
                    .OnComplete([this] { Finish(); });
}

void ToastItem::Finish() {
    hiding_ = false;
    gameObject()->SetActive(false);
    // Called through a copy, so that a Show made from inside the callback can replace the member
    // without destroying the function being run.
    if (auto callback = onHideCallback) callback(this);
}

}  // namespace UI::Core
