/*
 * Runs a dance show: two effects and a coloured backdrop that fade in with StartDance and out with
 * StopDance. While isDancing is set, Update counts time and regularly tweens the backdrop to a
 * random colour from danceBgColors. The fade and colour tweens share the backdrop, so starting and
 * stopping both begin or continue by killing the old ones. A missing backdrop or effect is
 * skipped.
 */
#include "game/Core/Managers/DanceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/RenderTweens.h"

namespace Core::Managers {

using engine::Color;

TY_REGISTER(DanceManager) {
    type.Base<engine::Behaviour>();
    type.Field("danceBg", &DanceManager::danceBg);
    type.Field("danceEffect1", &DanceManager::danceEffect1);
    type.Field("danceEffect2", &DanceManager::danceEffect2);
    type.Field("danceBgColors", &DanceManager::danceBgColors);
}

void DanceManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    SetShown(false);
}

void DanceManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void DanceManager::SetShown(bool shown) {
    if (auto* bg = danceBg.Get()) bg->gameObject()->SetActive(shown);
    for (auto* effect : {danceEffect1.Get(), danceEffect2.Get()})
        if (effect) effect->gameObject()->SetActive(shown);
}

// A fade-out still running would hide the backdrop when it ends, and a colour tween would fight a
// fade over the alpha: whatever starts next owns the backdrop alone.
void DanceManager::KillBackdropTweens() {
    fadeTween.Kill();
    colorTween.Kill();
    fadeTween = {};
    colorTween = {};
}

void DanceManager::StartDance() {
    KillBackdropTweens();
    for (auto* effect : {danceEffect1.Get(), danceEffect2.Get()}) {
        if (!effect) continue;
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    if (auto* bg = danceBg.Get()) {
        bg->gameObject()->SetActive(true);
        // Starts from transparent black, so a show begun during an earlier fade-out does not keep
        // its colour.
        bg->color = Color{0, 0, 0, 0};
        fadeTween = engine::DOFade(bg, 1, kFadeSeconds);
    }
    isDancing = true;
}

void DanceManager::StopDance() {
    for (auto* effect : {danceEffect1.Get(), danceEffect2.Get()})
        if (effect) effect->Stop();
    KillBackdropTweens();
    if (auto* bg = danceBg.Get()) {
        // The objects stay active until the fade completes, and only then are the backdrop and
        // both effects hidden together.
        fadeTween = engine::DOFade(bg, 0, kFadeSeconds).OnComplete([this] {
            fadeTween = {};
            SetShown(false);
        });
        // The callback uses this, so the tween is tied to the manager's game object.
        fadeTween.BindTo(gameObject());
    } else {
        SetShown(false);
    }
    isDancing = false;
}

void DanceManager::Update() {
    if (!isDancing) return;
    danceTime += engine::Time::deltaTime();
    if (danceTime < DANCE_CHANGE_COLOR) return;
    // The excess over the interval is dropped, so a long frame causes one colour change, not
    // several.
    danceTime = 0;
    ChangeDanceBgColor();
}

void DanceManager::ChangeDanceBgColor() {
    engine::SpriteRenderer* bg = danceBg.Get();
    if (!bg || danceBgColors.empty()) return;
    // The current colour is not excluded, so the same one can be picked twice running.
    int index = engine::Random::Range(0, static_cast<int>(danceBgColors.size()));
    colorTween.Kill();
    colorTween = engine::DOColor(bg, danceBgColors[static_cast<size_t>(index)], kFadeSeconds);
}

}  // namespace Core::Managers
