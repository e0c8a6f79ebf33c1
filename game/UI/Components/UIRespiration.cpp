/*
 * Pulses the object's scale from a coroutine begun in Start; each tween is awaited, so growing and
 * shrinking follow one another.
 */
#include "game/UI/Components/UIRespiration.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace UI::Components {

TY_REGISTER(UIRespiration) {
    type.Base<engine::Behaviour>();
    type.Field("delay", &UIRespiration::delay);
    type.Field("n", &UIRespiration::n);
    type.Field("scaleFactor", &UIRespiration::scaleFactor);
    type.Field("duration", &UIRespiration::duration);
}

void UIRespiration::Start() {
    StartCoroutine(Loop());
}

engine::Coroutine UIRespiration::Loop() {
    co_await engine::WaitForSeconds(delay);
    while (true) {
        for (int breath = 0; breath < 2; ++breath) {
            co_await engine::DOScale(transform(), scaleFactor, duration)
                .SetEase(engine::Ease::InOutQuad)
                .WaitForCompletion();
            co_await engine::DOScale(transform(), 1.0f, duration)
                .SetEase(engine::Ease::InOutQuad)
                .WaitForCompletion();
        }
        // The pause counts from the end of the second breath: with the defaults two breaths take 4
        // x 0.4 = 1.6 s, so rounds start about 6.6 s apart.
        co_await engine::WaitForSeconds(n);
    }
}

}  // namespace UI::Components
