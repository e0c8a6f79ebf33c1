// The phone's back key in the shipped game: the start-up scene hands over to the world, the desktop
// host plays the Android side and turns the key into its exit message, and the game answers it by
// closing the window on top, or, with none open, by asking whether to quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/UI/Panels/ExitPromptPanel.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "game/UI/Panels/MapPanel.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using UI::Panels::ExitPromptPanel;
using UI::Panels::GameHUDPanel;

class BackKeyTest : public UIGameTest {
protected:
    // One launch in a runtime of its own, for a build of `market`: the start-up scene until the
    // world has taken over, then `play`.
    void Launch(const std::string& market, const std::function<void()>& play) {
        engine::Runtime run;
        engine::Input::Reset();
        ::Core::Managers::ObjectSpawner::globalSortingOrder =
            ::Core::Managers::ObjectSpawner::kInitialSortingOrder;
        engine::DesktopHostConfig config;
        config.readInput = false;
        config.advertType = 0;  // no interstitials: an open one would take the key first
        config.market = market;
        host = std::make_unique<engine::DesktopHost>(std::move(config));
        engine::AndroidBridge::SetCurrent(host.get());
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("Startup", &error)) << error;
        for (int i = 0; i < 600 && SceneName() != "World"; ++i) Tick();
        ASSERT_EQ(SceneName(), "World");
        Seconds(0.5);
        hud = GameHUDPanel::Instance();
        ASSERT_NE(hud, nullptr);
        engine::Transform* prompt = hud->transform()->Find("ExitPrompt");
        ASSERT_NE(prompt, nullptr);
        exitPrompt = prompt->gameObject();
        play();
        engine::AndroidBridge::SetCurrent(nullptr);
        host.reset();
    }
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
    // The key as the player presses it, and time for its message and any window to settle.
    void Back(engine::Key key = engine::Key::Escape) {
        ASSERT_TRUE(host->PressKey(key));
        Seconds(0.6);
    }
    void TapButton(engine::Transform* button) {
        ASSERT_NE(button, nullptr);
        engine::Vector2 at = CentreOf(button->gameObject());
        Tick({{1, engine::PointerPhase::Down, at}});
        Tick({{1, engine::PointerPhase::Up, at}});
        Seconds(0.6);
    }
    std::string PromptText(const std::string& path) const {
        engine::Transform* t = exitPrompt->transform()->Find(path);
        auto* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : std::string("(no label at " + path + ")");
    }
    bool PromptShown() const { return exitPrompt->activeSelf(); }
    bool ExitAsked() const { return host->exitRequested() || engine::Runtime::Current().quitRequested; }

    GameHUDPanel* hud = nullptr;
    engine::GameObject* exitPrompt = nullptr;
};

// Each open window is closed by the key before anything else happens; the confirmation of the map
// reset goes first, then the map panel under it.
TEST_F(BackKeyTest, TheKeyClosesTheWindowOnTopFirst) {
    Launch("CN", [&] {
        engine::GameObject* map = hud->mapPanel->gameObject();
        engine::GameObject* fusion = hud->fusionPanel.Get();
        ASSERT_NE(fusion, nullptr);
        engine::GameObject* confirm = hud->mapPanel->mapResetPanel->gameObject();
        struct Case {
            const char* name;
            std::function<void()> open;
            std::vector<engine::GameObject*> closingOrder;
        };
        const Case cases[] = {
            {"map panel", [&] { hud->OnClickMap(); }, {map}},
            {"fusion book", [&] { hud->OnClickFusionFormula(); }, {fusion}},
            {"map reset over the map panel",
             [&] {
                 hud->OnClickMap();
                 Seconds(0.5);
                 hud->mapPanel->OnClickReset();
             },
             {confirm, map}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.open();
            Seconds(0.5);
            for (engine::GameObject* window : c.closingOrder) ASSERT_TRUE(window->activeSelf());
            for (size_t i = 0; i < c.closingOrder.size(); ++i) {
                Back(i % 2 ? engine::Key::Back : engine::Key::Escape);
                EXPECT_FALSE(c.closingOrder[i]->activeSelf());
                for (size_t j = i + 1; j < c.closingOrder.size(); ++j)
                    EXPECT_TRUE(c.closingOrder[j]->activeSelf()) << "only the window on top closes";
                EXPECT_FALSE(PromptShown());
            }
        }
        EXPECT_FALSE(ExitAsked());
    });
}

// With nothing open the key asks; the key again or cancel only closes the question; confirm quits.
TEST_F(BackKeyTest, WithNothingOpenItAsksAndOnlyConfirmQuits) {
    Launch("CN", [&] {
        Back();
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(PromptText("Window/Title"), "退出游戏");
        EXPECT_EQ(PromptText("Window/Message"), "确定退出游戏吗？");
        EXPECT_EQ(PromptText("Window/Confirm/Label"), "确定");
        EXPECT_EQ(PromptText("Window/Cancel/Label"), "取消");

        Back();
        EXPECT_FALSE(PromptShown());
        Back();
        ASSERT_TRUE(PromptShown());
        TapButton(exitPrompt->transform()->Find("Window/Cancel"));
        EXPECT_FALSE(PromptShown());
        EXPECT_FALSE(ExitAsked());

        Back();
        ASSERT_TRUE(PromptShown());
        TapButton(exitPrompt->transform()->Find("Window/Confirm"));
        EXPECT_TRUE(host->exitRequested()) << "the Android side is told to end the game";
        EXPECT_TRUE(engine::Runtime::Current().quitRequested) << "and the frame loop ends";
    });
}

TEST_F(BackKeyTest, TheQuestionIsInTheDisplayLanguage) {
    Launch("EN", [&] {
        Back();
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(PromptText("Window/Title"), "Quit game");
        EXPECT_EQ(PromptText("Window/Message"), "Do you want to quit the game?");
        EXPECT_EQ(PromptText("Window/Confirm/Label"), "OK");
        EXPECT_EQ(PromptText("Window/Cancel/Label"), "Cancel");
    });
}

}  // namespace
}  // namespace ui_game_test
