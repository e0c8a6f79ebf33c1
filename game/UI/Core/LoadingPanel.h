#pragma once
// The start-up scene's progress display: loads "World" in the background with its activation held,
// fills the bar over one second of game time whatever the real loading takes, and 0.15 s (real
// time) after the bar is full lets the world take over and tells the advert bridge the game has
// begun (enterGame, then showInsert) — once. When the world cannot be built (a content file is
// missing or broken) the bar stops and the error screen names the file; the game does not begin.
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
    engine::Ref<engine::GameObject> errorScreen;  // inactive until the world cannot be built
    engine::Ref<engine::Text> errorText;
    float currentProgress = 0;
    std::shared_ptr<engine::AsyncOperation> load;

    // "0%" .. "100%".
    static std::string PercentText(float progress);
    // What the error screen says for a load error.
    static std::string ErrorScreenText(const std::string& error);
    bool Failed() const { return failed_; }

    void Start() override;
    void Update() override;

private:
    engine::Coroutine LoadGameScene();
    void ShowProgress();
    void LetTheGameBegin();

    void ShowError(const std::string& error);
    // "" when the data files the world cannot run without read; else what is wrong, naming the file.
    static std::string CheckShippedData();

    bool finishing_ = false;
    bool failed_ = false;
};

}  // namespace UI::Core
