#pragma once
// Fades every sprite of its object (and of the object's descendants) to transparent, after an
// optional delay, then destroys the object. Broken-off limbs are given one at run time so that the
// debris disappears by itself.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

namespace Gameplay::Components {

class FadeOutAnimation : public engine::Behaviour {
    TY_TYPE(FadeOutAnimation)
public:
    float fadeOutDuration = 1;  // seconds of the fade itself
    float fadeOutDelay = 0;     // seconds between the trigger and the start of the fade
    bool destroyOnComplete = true;
    std::function<void()> OnFadeOutComplete;  // called once the fade has finished

    void Awake() override;
    void OnDestroy() override;

    void SetFadeOutParams(float duration, float delay);
    // Both do nothing while a fade is running.
    void StartFadeOut();           // after fadeOutDelay
    void StartFadeOutImmediate();  // at once
    // Stops a running fade where it is, without completing it.
    void StopFadeOut();
    // Stops any fade and makes every collected sprite opaque again.
    void ResetAlpha();

    bool IsFading() const { return isFading; }

private:
    void Begin(float delay);
    engine::Coroutine FadeRoutine(float delay);
    void CollectRenderers();
    void Complete();

    std::vector<engine::Ref<engine::SpriteRenderer>> allSpriteRenderers;
    engine::Sequence fadeSequence;
    engine::CoroutineId fadeRoutine;
    bool isFading = false;
};

}  // namespace Gameplay::Components
