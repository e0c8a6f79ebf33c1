#pragma once
// The start-up scene's progress display: loads "World" in the background with its activation held,
// fills the bar over one second of game time whatever the real loading takes, and 0.15 s (real
// time) after the bar is full lets the world take over and tells the advert bridge the game has
// begun (enterGame, then showInsert) — once.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace UI::Core {

class LoadingPanel : public engine::Behaviour {
    TY_TYPE(LoadingPanel)
public:
    static constexpr const char* kGameScene = "World";
    static constexpr float kActivationDelay = 0.15f;

    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressText;
    float currentProgress = 0;
    std::shared_ptr<engine::AsyncOperation> load;

    // "0%" .. "100%".
    static std::string PercentText(float progress);

    void Start() override;
    void Update() override;

private:
    engine::Coroutine LoadGameScene();
    void ShowProgress();
    void LetTheGameBegin();

    bool finishing_ = false;
};

}  // namespace UI::Core
