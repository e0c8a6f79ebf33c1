#pragma once
// One toast: a message in a bubble that pops in, waits, pops out and tells its manager. The bubble
// is fitted to the text a frame after the text is set (when it has been laid out): narrow messages
// get a minimum-width bubble, long ones wrap inside the widest bubble, and the toast grows in height
// for wrapped lines. Everything timed here (the wait, the fades, the scales, the fitting) dies in
// KillTweens, which the manager calls before the toast goes back to its pool.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace UI::Core {

class ToastItem : public engine::Behaviour {
    TY_TYPE(ToastItem)
public:
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::UIImage> backgroundImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float horizontalPadding = 20;
    float minWidth = 200;
    float maxWidth = 600;
    // Space above and below wrapped text; a toast is never lower than its template.
    float verticalPadding = 16;

    engine::Tween fadeTween;   // the fade-out
    engine::Tween moveTween;   // the shrink-out
    engine::Tween delayTween;  // the real-time wait before hiding
    std::function<void(ToastItem*)> onHideCallback;

    // The fitted sizes for a text of preferred width `textWidth`.
    struct Widths {
        float bubble = 0;
        float text = 0;
        bool wrap = false;
    };
    static Widths FitWidths(float textWidth, float horizontalPadding, float minWidth, float maxWidth);

    void Show(const std::string& message, float duration, std::function<void(ToastItem*)> onHide);
    void Hide();
    // Stops the wait, every tween and the fitting, without completing any of them.
    void KillTweens();
    bool IsHiding() const { return hiding_; }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine FitToText();
    void ApplyFit();
    void Finish();

    engine::Tween showFade_;
    engine::Tween showScale_;
    engine::CoroutineId fitRoutine_;
    float baseHeight_ = 0;
    bool hiding_ = false;
};

}  // namespace UI::Core
