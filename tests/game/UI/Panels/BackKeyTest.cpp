// The phone's back key in the shipped game: the start-up scene hands over to the world, the desktop
// host plays the Android side and turns the key into its exit message, and the game answers it by
// closing the window on top, or, with none open, by asking whether to quit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "game/UI/Panels/ExitPromptPanel.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "game/UI/Panels/MapPanel.h"
#include "tests/game/UI/LaunchedGameTest.h"

namespace ui_game_test {
namespace {

using UI::Panels::ExitPromptPanel;
using UI::Panels::GameHUDPanel;

class BackKeyTest : public LaunchedGameTest {
protected:
    // One launch for a build of `market` (no interstitials: an open one would take the key first),
    // then `play` with the HUD and its exit prompt found.
    void Launch(const std::string& market, const std::function<void()>& play) {
        LaunchedGameTest::Launch({market, 0}, [&] {
            hud = GameHUDPanel::Instance();
            ASSERT_NE(hud, nullptr);
            engine::Transform* prompt = hud->transform()->Find("ExitPrompt");
            ASSERT_NE(prompt, nullptr);
            exitPrompt = prompt->gameObject();
            play();
        });
    }
    // The key as the player presses it, and time for its message and any window to settle.
    void Back(engine::Key key = engine::Key::Escape) {
        ASSERT_TRUE(host->PressKey(key));
        Seconds(0.6);
    }
    void TapButton(engine::Transform* button) {
        ASSERT_NE(button, nullptr);
        TapCentre(button->gameObject(), 0.6);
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
