#pragma once
// Shared by the interface tests that play the shipped game from its start: each launch runs in a
// runtime of its own, the desktop host plays the Android side, and the start-up scene runs until the
// world has taken over. Frames go to the launch's runtime (engine::Runtime::Current()), not the
// fixture's.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {

class LaunchedGameTest : public UIGameTest {
protected:
    // What the desktop host reports to the game at a launch.
    struct LaunchOptions {
        std::string market = "CN";
        int advertType = 1;
        bool readInput = false;  // the host's overlays (banner, panels) take the presses on them
    };

    // One launch: the start-up scene until the world has taken over, half a second for it to settle
    // (the catalogue is built by then), then `play`. The host goes with the launch.
    void Launch(const LaunchOptions& options, const std::function<void()>& play) {
        engine::Runtime run;
        engine::Input::Reset();
        ::Core::Managers::ObjectSpawner::globalSortingOrder =
            ::Core::Managers::ObjectSpawner::kInitialSortingOrder;
        StartHost(options.advertType, options.market, options.readInput);
        bool started = false;
        StartWorld(&started);
        if (started) play();
        engine::AndroidBridge::SetCurrent(nullptr);
        host.reset();
    }
    void Launch(const std::function<void()>& play) { Launch(LaunchOptions{}, play); }

    static std::string SceneName() {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name : std::string();
    }
    static void Tick(std::initializer_list<engine::PointerEvent> events = {}) {
        for (const engine::PointerEvent& e : events) engine::Input::PushPointer(e);
        engine::Input::BeginFrame();
        engine::Runtime::Current().Tick(1.0 / 60);
    }
    static void Seconds(double s) {
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60) Tick();
    }
    // A tap on the centre of a UI element, and `settle` seconds after it.
    static void TapCentre(const engine::GameObject* go, double settle) {
        engine::Vector2 at = CentreOf(go);
        Tick({{1, engine::PointerPhase::Down, at}});
        Tick({{1, engine::PointerPhase::Up, at}});
        Seconds(settle);
    }

private:
    static void StartWorld(bool* started) {
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Startup", &error)) << error;
        for (int i = 0; i < 600 && SceneName() != "World"; ++i) Tick();
        ASSERT_EQ(SceneName(), "World");
        Seconds(0.5);
        *started = true;
    }
};

}  // namespace ui_game_test
