/*
 * Runs one fade at a time as a coroutine: wait, collect the sprites, fade them together, then
 * report completion and perhaps destroy the object. Begin guards the entry with isFading, which
 * Complete or StopFadeOut clears again. The coroutine and its tween sequence are tracked
 * separately, because stopping a fade has to end both.
 */
#include "game/Gameplay/Components/FadeOutAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Gameplay::Components {

TY_REGISTER(FadeOutAnimation) {
    type.Base<engine::Behaviour>();
    type.Field("fadeOutDuration", &FadeOutAnimation::fadeOutDuration);
    type.Field("fadeOutDelay", &FadeOutAnimation::fadeOutDelay);
    type.Field("destroyOnComplete", &FadeOutAnimation::destroyOnComplete);
}

void FadeOutAnimation::Awake() {
    CollectRenderers();
}

void FadeOutAnimation::OnDestroy() {
    fadeSequence.Kill();
}

void FadeOutAnimation::SetFadeOutParams(float duration, float delay) {
    fadeOutDuration = duration;
    fadeOutDelay = delay;
}

void FadeOutAnimation::StartFadeOut() {
    Begin(fadeOutDelay);
}

void FadeOutAnimation::StartFadeOutImmediate() {
    Begin(0);
}

void FadeOutAnimation::Begin(float delay) {
    if (isFading) return;
    isFading = true;
    fadeRoutine = StartCoroutine(FadeRoutine(delay < 0 ? fadeOutDelay : delay));
}

engine::Coroutine FadeOutAnimation::FadeRoutine(float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // Collected again after the wait, so sprites added or removed during the delay are accounted
    // for.
    CollectRenderers();
    fadeSequence = engine::Tweens::NewSequence(this);
    bool any = false;
    for (auto& r : allSpriteRenderers)
        if (engine::SpriteRenderer* sprite = r.Get()) {
            // Joined tweens run side by side, so the whole fade lasts fadeOutDuration however many
            // sprites there are.
            fadeSequence.Join(engine::DOFade(sprite, 0, fadeOutDuration));
            any = true;
        }
    // With no live sprite there is nothing to wait for, and the fade completes at once.
    if (any) co_await fadeSequence.WaitForCompletion();
    fadeSequence = {};
    Complete();
}

void FadeOutAnimation::CollectRenderers() {
    allSpriteRenderers.clear();
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        allSpriteRenderers.emplace_back(r);
}

void FadeOutAnimation::Complete() {
    // The state is cleared before the callback, so the callback sees IsFading as false. The object
    // is destroyed only after the callback has returned.
    isFading = false;
    fadeRoutine = {};
    if (OnFadeOutComplete) OnFadeOutComplete();
    if (destroyOnComplete) engine::Object::Destroy(gameObject());
}

// OnFadeOutComplete isn't called and the object isn't destroyed; sprites keep the alpha they had
// reached.
void FadeOutAnimation::StopFadeOut() {
    if (fadeRoutine) StopCoroutine(fadeRoutine);
    fadeRoutine = {};
    fadeSequence.Kill();
    fadeSequence = {};
    isFading = false;
}

void FadeOutAnimation::ResetAlpha() {
    // The fade has to stop first, or its tweens would go on lowering the alpha restored below.
    StopFadeOut();
    for (auto& r : allSpriteRenderers)
        if (engine::SpriteRenderer* sprite = r.Get()) sprite->color.a = 1;
}

}  // namespace Gameplay::Components
