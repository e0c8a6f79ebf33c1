#include "game/UI/Core/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/UI/Core/Adverts.h"

namespace UI::Core {

TY_REGISTER(LoadingPanel) {
    type.Base<engine::Behaviour>();
    type.Field("progressSlider", &LoadingPanel::progressSlider);
    type.Field("progressText", &LoadingPanel::progressText);
}

std::string LoadingPanel::PercentText(float progress) {
    return std::to_string(std::lround(std::clamp(progress, 0.0f, 1.0f) * 100)) + "%";
}

void LoadingPanel::Start() {
    currentProgress = 0;
    ShowProgress();
    StartCoroutine(LoadGameScene());
}

engine::Coroutine LoadingPanel::LoadGameScene() {
    load = engine::SceneManager::LoadSceneAsync(kGameScene);
    load->allowSceneActivation = false;
    co_await engine::WaitFor(load);
}

void LoadingPanel::Update() {
    if (currentProgress >= 1) return;
    currentProgress = std::min(1.0f, currentProgress + engine::Time::deltaTime());
    ShowProgress();
    if (currentProgress >= 1 && !finishing_) {
        finishing_ = true;
        engine::Tweens::DelayedCall(this, kActivationDelay, engine::TimeClock::Realtime,
                                    [this] { LetTheGameBegin(); });
    }
}

void LoadingPanel::ShowProgress() {
    if (engine::Text* text = progressText.Get()) text->SetText(PercentText(currentProgress));
    if (engine::Slider* slider = progressSlider.Get()) slider->SetValue(currentProgress);
}

void LoadingPanel::LetTheGameBegin() {
    if (load) load->allowSceneActivation = true;
    Adverts::EnterGame();
    Adverts::ShowInsert();
}

}  // namespace UI::Core
