/*
 * Wiggles the object about z from a coroutine, awaiting each turn before the next, so a wiggle
 * ends at angle 0.
 */
#include "game/UI/Components/UIShake.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace UI::Components {

TY_REGISTER(UIShake) {
    type.Base<engine::Behaviour>();
    type.Field("n", &UIShake::n);
    type.Field("shakeAngle", &UIShake::shakeAngle);
    type.Field("duration", &UIShake::duration);
}

void UIShake::Start() {
    StartCoroutine(Loop());
}

engine::Coroutine UIShake::Loop() {
    co_await engine::WaitForSeconds(kFirstWait);
    while (true) {
        for (int wiggle = 0; wiggle < 3; ++wiggle) {
            co_await engine::DOLocalRotateZ(transform(), shakeAngle, duration).WaitForCompletion();
            // This turn covers twice the angle in the same time, 30 degrees in 0.1 s with the
            // defaults.
            co_await engine::DOLocalRotateZ(transform(), -shakeAngle, duration).WaitForCompletion();
            co_await engine::DOLocalRotateZ(transform(), 0, duration).WaitForCompletion();
        }
        // Nine turns of 0.1 s plus this pause put round starts about 5.9 s apart.
        co_await engine::WaitForSeconds(n);
    }
}

}  // namespace UI::Components
