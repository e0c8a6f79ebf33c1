/*
 * Runs the start-up screen on two tracks that meet in LetTheGameBegin. The LoadGameScene coroutine
 * starts the scene load, checks the shipped data and waits for the load, while Update fills the
 * bar by elapsed time alone and schedules the hand-over once it is full. They share `failed_`:
 * once ShowError sets it, the bar stops and the hand-over does nothing.
 */
#include "game/UI/Core/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/tween/Tweens.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/UI/Core/Adverts.h"
#include "game/Utils/GameLogger.h"

namespace UI::Core {

TY_REGISTER(LoadingPanel) {
    type.Base<engine::Behaviour>();
    type.Field("progressSlider", &LoadingPanel::progressSlider);
    type.Field("progressText", &LoadingPanel::progressText);
    type.Field("errorScreen", &LoadingPanel::errorScreen);
    type.Field("errorText", &LoadingPanel::errorText);
}

std::string LoadingPanel::PercentText(float progress) {
    // Clamped first, then rounded to the nearest whole percent: 0.456 gives "46%", and 1.3 gives
    // "100%".
    return std::to_string(std::lround(std::clamp(progress, 0.0f, 1.0f) * 100)) + "%";
}

void LoadingPanel::Start() {
    currentProgress = 0;
    ShowProgress();
    StartCoroutine(LoadGameScene());
}

engine::Coroutine LoadingPanel::LoadGameScene() {
    load = engine::SceneManager::LoadSceneAsync(kGameScene);
    // Held from the outset, so that a fast load cannot switch scenes before the bar is full;
    // LetTheGameBegin releases it.
    load->allowSceneActivation = false;
    if (std::string problem = CheckShippedData(); !problem.empty()) {
        ShowError(problem);
        // Leaving here keeps activation held for good, because LetTheGameBegin returns early after
        // a failure.
        co_return;
    }
    co_await engine::WaitFor(load);
    if (!load->error.empty()) ShowError(load->error);
}

std::string LoadingPanel::CheckShippedData() {
    // The id table is read only once the world runs, and without it every map comes up empty (and
    // a save then would hold nothing): its absence stops the game here instead.
    const std::string source = ::Core::Data::ItemIdMapping::kShippedPath;
    std::string error;
    std::optional<std::string> text = engine::ReadTextFile(engine::ContentPath(source), &error);
    std::optional<nlohmann::json> root = text ? engine::ParseJson(*text, source, &error) : std::nullopt;
    if (!root) return error;
    // Only the shape is checked: an empty "mappings" list passes, and the entries themselves are
    // not looked at.
    if (!root->is_object() || !root->contains("mappings") || !(*root)["mappings"].is_array())
        return source + ": expected an object with a \"mappings\" list";
    return {};
}

std::string LoadingPanel::ErrorScreenText(const std::string& error) {
    return "游戏内容缺失或损坏，无法开始\n\n" + error;
}

void LoadingPanel::ShowError(const std::string& error) {
    failed_ = true;
    Utils::GameLogger::Error("[LoadingPanel] " + error);
    if (engine::Text* text = errorText.Get()) text->SetText(ErrorScreenText(error));
    if (engine::GameObject* screen = errorScreen.Get()) screen->SetActive(true);
}

void LoadingPanel::Update() {
    if (currentProgress >= 1 || failed_) return;
    // Capped at exactly 1, which the guard above then recognises as finished. With frames of 0.25
    // s the bar is full after four updates.
    currentProgress = std::min(1.0f, currentProgress + engine::Time::deltaTime());
    ShowProgress();
    if (currentProgress >= 1 && !finishing_) {
        // Marks the hand-over as scheduled, so it is requested only once.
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
    // The load can still fail during the delay after the bar has filled, so the flag is tested
    // again here.
    if (failed_) return;
    if (load) load->allowSceneActivation = true;
    Adverts::EnterGame();
    Adverts::ShowInsert();
}

}  // namespace UI::Core
