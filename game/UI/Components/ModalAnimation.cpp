/*
 * Plays a modal's opening and closing as separate tweens for the mask colour, the window colour
 * and the window scale. Open sets the starting values first; Close starts from the current ones
 * and hands done to the scale tween. The tweens run on real time, so a paused game does not freeze
 * them.
 */
#include "game/UI/Components/ModalAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace UI::Components {

namespace {

const engine::Color kClear{0, 0, 0, 0};
const engine::Color kDim{0, 0, 0, 0.5f};
const engine::Color kHalfWhite{1, 1, 1, 0.5f};

void FadeTo(engine::UIImage* image, engine::Color to, float seconds) {
    engine::Tweens::Kill(image);
    engine::Tweens::To<engine::Color>(
        image, [image] { return image->color; }, [image](engine::Color c) { image->color = c; }, to, seconds)
        .SetUpdate(true);
}

}  // namespace

void ModalAnimation::Open(engine::UIImage* mask, engine::UIImage* window) {
    if (mask) {
        mask->color = kClear;
        FadeTo(mask, kDim, kMaskSeconds);
    }
    if (window) {
        // FadeTo kills tweens on the image only, so those on its transform need their own call.
        engine::Tweens::Kill(window->transform());
        window->transform()->SetLocalScale({0, 0, 0});
        window->color = kHalfWhite;
        FadeTo(window, engine::Color::White(), kColorSeconds);
        engine::DOScale(window->transform(), 1.0f, kScaleSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    }
}

void ModalAnimation::Close(engine::UIImage* mask, engine::UIImage* window, std::function<void()> done) {
    if (mask) FadeTo(mask, kClear, kMaskSeconds);
    // With no window there is no scale tween to wait for, so done runs at once, while the mask may
    // still be fading.
    if (!window) {
        if (done) done();
        return;
    }
    engine::Tweens::Kill(window->transform());
    FadeTo(window, kHalfWhite, kColorSeconds);
    engine::DOScale(window->transform(), 0.0f, kScaleSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(done));
}

}  // namespace UI::Components
