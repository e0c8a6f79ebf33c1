/*
 * Repeats a squash and spring-back of the object's scale from a coroutine begun in Start, or plays
 * it once on demand.
 */
#include "game/UI/Components/UIJelly.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace UI::Components {

TY_REGISTER(UIJelly) {
    type.Base<engine::Behaviour>();
    type.Field("n", &UIJelly::n);
    type.Field("compressScale", &UIJelly::compressScale);
    type.Field("duration", &UIJelly::duration);
    type.Field("elasticity", &UIJelly::elasticity);
}

void UIJelly::Start() {
    StartCoroutine(Loop());
}

engine::Coroutine UIJelly::Loop() {
    co_await engine::WaitForSeconds(kFirstWait);
    while (true) {
        co_await engine::DOScale(transform(), compressScale, duration)
            .SetEase(engine::Ease::OutQuad)
            .WaitForCompletion();
        // elasticity is a time here: the seconds the spring-back lasts.
        co_await engine::DOScale(transform(), 1.0f, elasticity)
            .SetEase(engine::Ease::OutElastic, 0.3f, 0.5f)
            .WaitForCompletion();
        // With the defaults a round takes 0.2 + 0.5 s, so rounds start about 5.7 s apart.
        co_await engine::WaitForSeconds(n);
    }
}

void UIJelly::PlayJelly() {
    StopAllCoroutines();
    engine::Transform* t = transform();
    // The loop may have been stopped in mid-squash, so this round is set to start from full scale.
    t->SetLocalScale({1, 1, 1});
    const float back = elasticity;
    engine::DOScale(t, compressScale, duration).OnComplete([t, back] {
        engine::DOScale(t, 1.0f, back).SetEase(engine::Ease::OutElastic);
    });
}

}  // namespace UI::Components
