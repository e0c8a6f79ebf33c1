// The scene-surviving helper: daily counter reset, exit time and offline reward, audio pause, toast.
#include "game/ad/DDOL.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/Core/Managers/WorldTime.h"
#include "tests/game/GameTestSupport.h"

using ad::DDOL;
using engine::GameObject;

namespace {

// 2024-03-05 12:00:00 UTC, read as local time with no offset.
constexpr int64_t kMarch5 = 1'709'640'000;
// Seconds in a day; kMarch5 + 31 * kDay is 5 April 2024 at noon, the same day number in another
// month.
constexpr int64_t kDay = 86400;

class DDOLTest : public game_test::GameTest {
protected:
    // Some tests move the fixed clock, so it is set again before each one. Expected times below
    // are all counted from kMarch5.
    void SetUp() override { engine::WallClock::SetFixed(kMarch5); }
    // The component does its waking work inside AddComponent, so whatever it reads from the store,
    // the clock or the screen must be prepared before this call.
    DDOL* Make() { return GameObject::Create("DDOL")->AddComponent<DDOL>(); }
};

// The stored key must match year, month and day together. A key of 5 March 2024 therefore counts
// as old on 5 April 2024, and so does one of 5 March 2023 on the same day of 2024.
TEST_F(DDOLTest, CountersResetOnANewDateAndLoadOnTheSameDate) {
    struct Case {
        const char* name;
        int lastDay;  // stored "lateDay"; 0: none
        int64_t now;
        bool reset;
    };
    const Case cases[] = {
        {"first run", 0, kMarch5, true},
        {"the day after", DDOL::DateKey(2024, 3, 4), kMarch5, true},
        {"the same date", DDOL::DateKey(2024, 3, 5), kMarch5, false},
        {"the same day a month later", DDOL::DateKey(2024, 3, 5), kMarch5 + 31 * kDay, true},
        {"the same date a year later", DDOL::DateKey(2023, 3, 5), kMarch5, true},
        {"a day of month from an older run", 5, kMarch5, true},
    };
    for (const Case& c : cases) {
        engine::WallClock::SetFixed(static_cast<double>(c.now));
        // Removes what the previous row saved, including the new "lateDay" and "InviteComments".
        store->DeleteAll();
        // A 0 leaves the key out altogether, as on a first run.
        if (c.lastDay) store->SetInt("lateDay", c.lastDay);
        // Values other than 0 make a reset, which gives 0, distinct from a load, which gives 2 and
        // 3.
        store->SetInt("upgradeCount", 2);
        store->SetInt("diamondCount", 3);
        DDOL* d = Make();
        // Taken from the clock and not from a constant, because one row runs in April.
        engine::LocalDateTime today = engine::WallClock::Now();
        EXPECT_EQ(store->GetInt("lateDay"), DDOL::DateKey(today.year, today.month, today.day)) << c.name;
        EXPECT_EQ(d->upgradeCount, c.reset ? 0 : 2) << c.name;
        EXPECT_EQ(d->diamondCount, c.reset ? 0 : 3) << c.name;
        EXPECT_EQ(store->GetInt("upgradeCount"), c.reset ? 0 : 2) << c.name;
        // The key was deleted above, so 0 means it was left alone and 1 means the reset wrote it.
        EXPECT_EQ(store->GetInt("InviteComments"), c.reset ? 1 : 0) << c.name;
        engine::Object::DestroyImmediate(d->gameObject());
    }
}

TEST_F(DDOLTest, AwakePrintsTheScreenSizeAndSurvivesSceneChanges) {
    // Set before Make, since the size is printed while the component wakes.
    engine::Screen::SetSize(1920, 1080);
    DDOL* d = Make();
    EXPECT_TRUE(log.Contains("宽：1920    高1080"));
    EXPECT_TRUE(d->gameObject()->scene()->isPersistent());
    EXPECT_EQ(DDOL::instance(), d);
}

// Quitting writes a plain number of seconds. ParseSetTime also reads the fixed local time text and
// returns -1 for anything else, such as a date whose day and month could be swapped.
TEST_F(DDOLTest, TheExitTimeIsStoredAsUnixSeconds) {
    Make();
    rt.ApplicationQuit();
    EXPECT_EQ(store->GetString("SetTime"), std::to_string(kMarch5));
    EXPECT_TRUE(log.Contains("游戏退出了！！"));
    EXPECT_EQ(DDOL::ParseSetTime("1709640000"), kMarch5);
    EXPECT_EQ(DDOL::ParseSetTime("2024-03-05 12:00:00"), kMarch5);  // the fixed text of older runs
    EXPECT_EQ(DDOL::ParseSetTime("5/3/2024 12:00"), -1);
    EXPECT_EQ(DDOL::ParseSetTime(""), -1);
}

// The rows fit one diamond for every full ten minutes, up to 60. 2 h 15 min is 135 minutes and
// gives 13; 3 h 5 min is 185 and gives 18; a whole day would give 144 and is held at 60. Nine
// minutes give nothing and keep the panel hidden.
TEST_F(DDOLTest, TheOfflineRewardFollowsTheTimeSinceTheLastExit) {
    struct Case {
        const char* stored;  // how "SetTime" is stored: "" none, "unix" seconds, "text" local time text
        int64_t away;        // seconds since then
        int reward;
        bool shown;
        std::vector<std::string> lines;
    };
    // The log lines do not always name every unit: 3 h 5 min logs only its hours, and 3 days and 1
    // hour only the days.
    const Case cases[] = {
        {"", 0, 0, false, {}},
        {"unix", 9 * 60, 0, false, {}},
        {"unix", 30 * 60, 3, true, {"Minutes: 30"}},
        {"unix", 2 * 3600 + 15 * 60, 13, true, {"Hours: 2", "Minutes: 15"}},
        {"unix", 3 * 3600 + 5 * 60, 18, true, {"Hours: 3"}},
        {"unix", kDay, 60, true, {"Days: 1"}},
        {"unix", 3 * kDay + 3600, 60, true, {"Days: 3"}},
        {"unix", -2 * 3600, 0, false, {}},  // the clock was set back
        {"text", 90 * 60, 9, true, {"Hours: 1", "Minutes: 30"}},
    };
    // Made once and shared by all rows, so the panel has to be hidden again before each of them.
    GameObject* map = GameObject::Create("ui_map");
    GameObject* panel = GameObject::Create("OfflineReward_Panel", map->transform());
    for (const Case& c : cases) {
        // A negative away puts the last exit in the future: -2 h gives 14:00 while the clock says
        // 12:00. That must count as no time away.
        const int64_t last = kMarch5 - c.away;
        store->DeleteAll();
        if (std::string(c.stored) == "unix") store->SetString("SetTime", std::to_string(last));
        if (std::string(c.stored) == "text")
            store->SetString("SetTime", engine::WallClock::Format(engine::WallClock::ToLocal(last)));
        panel->SetActive(false);
        DDOL* d = Make();
        // Waking prints the screen size, so the log is emptied here to compare only what
        // GetDateTime writes.
        log.Clear();
        d->GetDateTime();
        EXPECT_EQ(d->offAwardDiamCount, c.reward) << c.away;
        EXPECT_EQ(panel->activeSelf(), c.shown) << c.away;
        EXPECT_FALSE(d->isShowOfflineAward) << c.away;
        std::vector<std::string> lines;
        for (const auto& l : log.lines()) lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines) << c.away;
        if (std::string(c.stored).empty()) {
            EXPECT_EQ(store->GetString("SetTime"), std::to_string(kMarch5));  // the offline time starts now
        }
        d->GetDateTime();  // only once per run
        EXPECT_EQ(d->offAwardDiamCount, c.reward) << c.away;
        engine::Object::DestroyImmediate(d->gameObject());
    }
}

TEST_F(DDOLTest, CloseAudioPausesTheUiAudioAndTheGame) {
    auto* ui = GameObject::Create("uiAudio")->AddComponent<engine::AudioSource>();
    DDOL* d = Make();
    // Added under the DDOL object after it woke, so CloseAudio has to find a source that was not
    // there at that time.
    auto* music = GameObject::Create("MusicManager", d->transform())->AddComponent<engine::AudioSource>();
    d->CloseAudio();
    EXPECT_FALSE(ui->enabled);
    EXPECT_FALSE(music->enabled);
    // The time scale is shared by the whole game, so 0 stops more than the sound.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    d->ResetAudio();
    EXPECT_TRUE(ui->enabled);
    EXPECT_TRUE(music->enabled);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The advert's stop is kept apart from the player's pause and speed. With a speed of 0.5,
// ResetAudio returns to 0.5 if the player was running and to 0 if the player had paused.
TEST_F(DDOLTest, TheAdvertPauseGivesBackThePlayersOwnChoice) {
    using Core::Managers::WorldTime;
    struct Case {
        const char* what;
        bool paused;
        float speed;
        float after;  // the time scale once the advert is done
    } cases[] = {
        {"full speed", false, 1, 1},
        {"slow motion", false, 0.5f, 0.5f},
        {"a quarter", false, 0.25f, 0.25f},
        {"paused", true, 0.5f, 0},
    };
    DDOL* d = Make();
    for (const Case& c : cases) {
        WorldTime::SetPaused(c.paused);
        WorldTime::SetSpeed(c.speed);
        d->CloseAudio();
        EXPECT_EQ(engine::Time::timeScale(), 0) << c.what;
        d->ResetAudio();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after) << c.what;
        // The advert must leave the player's own pause flag as it was, whichever value it had.
        EXPECT_EQ(WorldTime::IsPaused(), c.paused) << c.what;
    }
    // The player resumes while the advert holds the game: it stays stopped until the advert ends.
    WorldTime::SetPaused(true);
    // The speed is still 0.5 from the last row, which is where the final 0.5 comes from once the
    // pause has been lifted.
    d->CloseAudio();
    WorldTime::SetPaused(false);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    d->ResetAudio();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(DDOLTest, TheAwardToastShowsItsTextForThreeSeconds) {
    // The toast is made from a registered template. It needs a child called "Text" with a Text
    // component, because that is where the message is checked below.
    GameObject* proto = GameObject::CreatePrototype("Award_toastImg");
    GameObject::Create("Text", proto->transform())->AddComponent<engine::Text>();
    engine::Templates::Register("UI/Award_toastImg", proto);
    GameObject* parent = GameObject::Create("Canvas");
    DDOL* d = Make();
    d->ShowAwardToast("钻石 +5", parent->transform());
    // Stops the test here if no toast was made, since the next line takes child 0.
    ASSERT_EQ(parent->transform()->childCount(), 1);
    // A Ref turns false when its object is destroyed, so it can still be tested after the toast
    // has gone; a raw pointer could not.
    engine::Ref<GameObject> toast = parent->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(toast->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->GetText(),
              "钻石 +5");
    // 2.9 s lies just before the three seconds and the further 0.2 s makes 3.1, so the pair
    // brackets the end without depending on the exact frame.
    rt.Advance(2.9);
    EXPECT_TRUE(toast);
    rt.Advance(0.2);
    EXPECT_FALSE(toast);
}

}  // namespace
