#pragma once
// The dance floor while a music box plays: a coloured backdrop fades in and changes colour every
// DANCE_CHANGE_COLOR seconds, and two particle effects run. Lives with the game scene; one instance.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"

namespace Core::Managers {

class DanceManager : public engine::Behaviour {
    TY_TYPE(DanceManager)
public:
    static constexpr float DANCE_CHANGE_COLOR = 5.0f;  // seconds between colour changes
    static constexpr float kFadeSeconds = 1.0f;

    static DanceManager* Instance() { return instance.Get(); }

    engine::Ref<engine::SpriteRenderer> danceBg;
    engine::Ref<engine::ParticleSystem> danceEffect1;
    engine::Ref<engine::ParticleSystem> danceEffect2;
    std::vector<engine::Color> danceBgColors;  // not empty
    bool isDancing = false;
    float danceTime = 0;  // kept across dances

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Shows and plays the effects and fades the backdrop in from transparent black.
    void StartDance();
    // Stops the effects and fades the backdrop out; everything is hidden when the fade ends.
    void StopDance();
    // Tweens the backdrop to a colour of the list picked at random.
    void ChangeDanceBgColor();

private:
    void KillBackdropTweens();
    void SetShown(bool shown);

    engine::Tween fadeTween;
    engine::Tween colorTween;

    static inline engine::Ref<DanceManager> instance;
};

}  // namespace Core::Managers
