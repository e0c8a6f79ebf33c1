// The world menu of the HUD and the world's clock behind it: pause stops the world (physics,
// game-time timers) while the interface keeps answering taps and animating; a single step advances
// the paused world by exactly one physics step; slow motion runs world time at 1/2 and 1/4; the
// desktop keys; and entries other code adds.
#include "game/UI/Panels/WorldMenu.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "game/Core/Managers/WorldTime.h"
#include "game/Localization/LanguageConfig.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Components/ModalAnimation.h"
#include "game/UI/Panels/WorldKeys.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {

using Core::Managers::WorldTime;
using UI::Panels::WorldMenu;

// Fixture with the menu cloned from its shipped template under a scaled canvas, and one body left
// to fall. No test puts anything under the body, so its velocity and position show whether physics
// steps ran.
class WorldMenuTest : public UIGameTest {
protected:
    // The base SetUp comes first because Spawn needs the loaders and screen size it installs. The
    // closing frame ticks the runtime once before a test acts.
    void SetUp() override {
        UIGameTest::SetUp();
        canvas = MakeCanvas();
        root = Spawn("UI/WorldMenu", canvas->transform());
        ASSERT_NE(root, nullptr);
        menu = root->GetComponent<WorldMenu>();
        ASSERT_NE(menu, nullptr);
        body = engine::GameObject::Create("Falling")->AddComponent<engine::Rigidbody2D>();
        Frame();
    }
    // Press and release get a frame each, so one call costs two frames, 1/30 s of unscaled time.
    void Key(engine::Key key) {
        engine::Input::PushKey(key, true);
        Frame();
        engine::Input::PushKey(key, false);
        Frame();
    }
    // Reads a row's text by child name. A missing child fails the test inside Find and then reads
    // as empty; the id must belong to an existing row, since Find dereferences its object.
    std::string RowText(int id, const char* child) {
        auto* text = Find<engine::Text>(menu->EntryObject(id), child);
        return text ? text->GetText() : std::string();
    }

    engine::Canvas* canvas = nullptr;
    engine::GameObject* root = nullptr;
    WorldMenu* menu = nullptr;
    engine::Rigidbody2D* body = nullptr;
};

TEST_F(WorldMenuTest, PauseStopsTheWorldWhileTheInterfaceKeepsWorking) {
    bool timerFired = false;
    // The timer needs a full second of game time, so opening the menu must not use that up before
    // the pause.
    engine::Invoke(body, 1.0f, engine::TimeClock::Game, [&] { timerFired = true; });
    TapOn(menu->toggleButton.Get());
    ASSERT_TRUE(menu->IsOpen());
    // TapOn aims at the row's current rectangle, so the opening animation has to finish first.
    Wait(WorldMenu::kOpenSeconds);
    TapOn(menu->EntryObject(1));  // pause
    ASSERT_TRUE(WorldTime::IsPaused());
    EXPECT_EQ(RowText(1, "Label"), Localization::LanguageManager::ShownText("继续"))
        << "the row offers to resume";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    // Taken after the pause, so any later difference comes from frames run while paused.
    const engine::Vector2 where = body->position();
    const uint64_t steps = rt.time().fixedStepCount;
    const double gameTime = rt.time().time;
    TapOn(menu->toggleButton.Get());  // the menu closes and opens again, animated, while paused
    EXPECT_FALSE(menu->IsOpen());
    TapOn(menu->toggleButton.Get());
    ASSERT_TRUE(menu->IsOpen());
    // A second animation, independent of the menu's own, must also finish while the time scale is
    // 0.
    auto* window = engine::GameObject::Create("Window", canvas->transform())->AddComponent<engine::UIImage>();
    UI::Components::ModalAnimation::Open(nullptr, window);
    Wait(1.0);

    EXPECT_EQ(rt.time().fixedStepCount, steps) << "no physics step while paused";
    EXPECT_EQ(body->position(), where);
    EXPECT_EQ(rt.time().time, gameTime) << "game time stands still";
    EXPECT_FALSE(timerFired) << "game-time timers wait";
    EXPECT_FLOAT_EQ(menu->list.Get()->transform()->localScale().y, 1) << "the menu's opening ran";
    EXPECT_FLOAT_EQ(window->transform()->localScale().x, 1) << "a panel's opening ran";

    Key(UI::Panels::kPauseKey.key);
    EXPECT_FALSE(WorldTime::IsPaused());
    // Part of the timer's second passed before the pause, so one more second of game time is
    // enough to fire it.
    Wait(1.0);
    EXPECT_TRUE(timerFired);
    EXPECT_LT(body->position().y, where.y) << "the world falls again";
}

TEST_F(WorldMenuTest, ASingleStepAdvancesThePausedWorldByExactlyOnePhysicsStep) {
    // One step of gravity on a falling body, and not a step more.
    Key(UI::Panels::kPauseKey.key);
    ASSERT_TRUE(WorldTime::IsPaused());
    // Velocity counts steps: each adds gravity times the step length. At about 0.02 s a step that
    // is roughly -0.196, and a second step would double it, far outside the tolerance.
    const engine::Vector2 v0 = body->velocity();
    const uint64_t steps = rt.time().fixedStepCount;
    const double gameTime = rt.time().time;

    // Key runs two frames, so a count of one also shows that the second frame adds no step.
    Key(UI::Panels::kStepKey.key);
    EXPECT_EQ(rt.time().fixedStepCount, steps + 1);
    // Game time moves by the fixed step length, not by the 1/60 s of a frame.
    EXPECT_NEAR(rt.time().time - gameTime, rt.time().fixedDeltaTime, 1e-9);
    const float dv = body->velocity().y - v0.y;
    EXPECT_NEAR(dv, -9.81f * rt.time().fixedDeltaTime, 1e-3f) << "one step of gravity";
    Wait(0.5);
    EXPECT_EQ(rt.time().fixedStepCount, steps + 1) << "and then it stays paused";

    // Select runs the row's action without a pointer, and the list has not been opened in this
    // test.
    menu->Select(2);  // the step row
    Frame();
    EXPECT_EQ(rt.time().fixedStepCount, steps + 2);
    EXPECT_TRUE(WorldTime::IsPaused());

    WorldTime::SetPaused(false);
    // No frame runs between resuming and stepping, so the world gets no steps of its own and the
    // total is exactly three.
    WorldTime::Step();  // from a running world: it pauses and takes the one step
    Wait(0.5);
    EXPECT_TRUE(WorldTime::IsPaused());
    EXPECT_EQ(rt.time().fixedStepCount, steps + 3);
}

TEST_F(WorldMenuTest, SlowMotionRunsWorldTimeAtAHalfAndAQuarter) {
    struct Case {
        float speed;
        // The world starts at full speed, so the first press gives 1/2. The fourth case proves
        // that the cycle wraps, and leaves 1/2 set for the checks after the loop.
        const char* badge;
    } cases[] = {{0.5f, "1/2"}, {0.25f, "1/4"}, {1, "1x"}, {0.5f, "1/2"}};
    for (const Case& c : cases) {
        Key(UI::Panels::kSpeedKey.key);  // the key cycles full speed, 1/2, 1/4
        ASSERT_FLOAT_EQ(WorldTime::Speed(), c.speed);
        EXPECT_EQ(RowText(3, "Badge"), c.badge);
        const double gameTime = rt.time().time;
        const uint64_t steps = rt.time().fixedStepCount;
        Wait(2.0);
        EXPECT_NEAR(rt.time().time - gameTime, 2.0 * c.speed, 1e-6) << c.badge;
        // At 1/4, two real seconds are 0.5 s of game time, or 25 steps. One step of slack is
        // allowed because the window can open partway through a step.
        EXPECT_NEAR(double(rt.time().fixedStepCount - steps), 100.0 * c.speed, 1.0) << c.badge;
    }
    // The chosen speed is kept apart from the time scale, which is 0 during a pause and returns to
    // 1/2 on resuming.
    WorldTime::SetPaused(true);
    EXPECT_FLOAT_EQ(WorldTime::Speed(), 0.5f) << "pausing keeps the chosen speed";
    WorldTime::SetPaused(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(WorldTime::SetSpeed(0.3f)) << "only the menu's speeds";
    EXPECT_FLOAT_EQ(WorldTime::Speed(), 0.5f);
}

TEST_F(WorldMenuTest, OtherCodeAddsEntriesWithTheirKeys) {
    int plain = 0, withControl = 0;
    // Counting from here keeps the test independent of how many rows the menu builds itself.
    const int before = menu->EntryCount();
    const int id = menu->AddEntry({"重置", "ui_reset", "", engine::Key::Z, false, [&] { ++plain; }});
    // Shares Z with the entry above; only the control flag tells them apart.
    const int ctrl = menu->AddEntry({"地图", "", "M", engine::Key::Z, true, [&] { ++withControl; }});
    EXPECT_EQ(menu->EntryCount(), before + 2);
    ASSERT_NE(menu->EntryObject(id), nullptr);
    EXPECT_EQ(RowText(id, "Label"), Localization::LanguageManager::ShownText("重置"));
    EXPECT_EQ(RowText(id, "Key"), "Z");
    EXPECT_EQ(RowText(ctrl, "Key"), "Ctrl+Z");
    EXPECT_EQ(RowText(ctrl, "Badge"), "M") << "a text stands in for a missing icon";

    Key(engine::Key::Z);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(withControl, 0);
    // Control stays down across both of Key's frames, and the extra frame afterwards lets its
    // release be processed.
    engine::Input::PushKey(engine::Key::Control, true);
    Key(engine::Key::Z);
    engine::Input::PushKey(engine::Key::Control, false);
    Frame();
    EXPECT_EQ(plain, 1) << "Control+Z is not Z";
    EXPECT_EQ(withControl, 1);

    TapOn(menu->toggleButton.Get());
    Wait(WorldMenu::kOpenSeconds);
    TapOn(menu->EntryObject(id));
    EXPECT_EQ(plain, 2);
    auto* list = menu->list.Get()->GetComponent<engine::RectTransform>();
    // Rows have one gap fewer than their number, with padding at both ends: three built-in rows
    // would make five rows and four gaps.
    EXPECT_FLOAT_EQ(list->rect().height, 2 * WorldMenu::kPadding + (before + 2) * WorldMenu::kRowHeight +
                                             (before + 1) * WorldMenu::kRowSpacing)
        << "the list grows with its rows";
    // An id that belongs to no row is refused.
    EXPECT_FALSE(menu->Select(999));
}

TEST_F(WorldMenuTest, EveryLabelOfTheMenuIsInBothLanguages) {
    using Localization::LanguageConfig;
    for (const char* label :
         {"世界", "暂停", "继续", "单步", "慢动作", "撤销", "重做", "复制分享码", "粘贴分享码"}) {
        const int row = LanguageConfig::FindRow(LanguageConfig::kChineseColumn, label);
        // Must stop the test here: a negative row cast to size_t would index far outside the
        // table.
        ASSERT_GE(row, 0) << label;
        EXPECT_FALSE(LanguageConfig::languageArray()[size_t(row)][LanguageConfig::kEnglishColumn].empty())
            << label;
    }
}

}  // namespace ui_game_test
