// The ad service: the banked free videos across launches, simulated adverts on the manual clock,
// and the native bridge's toast, exit and level calls against the desktop host.
#include "game/native/AdManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/platform/DesktopHost.h"
#include "game/native/BridgeAndroid.h"
#include "tests/game/GameTestSupport.h"

namespace {

using native::AdManager;

// Runs AdManager against a desktop host installed as the current Android bridge, with input
// reading off. The tests use rt to move time and the host's journal to see what crossed the
// bridge.
class AdManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        engine::DesktopHostConfig config;
        config.readInput = false;
        host = std::make_unique<engine::DesktopHost>(config);
        engine::AndroidBridge::SetCurrent(host.get());
    }
    // The bridge pointer is cleared here because the host is destroyed with the fixture, after
    // TearDown; left set, it would dangle into the next test.
    void TearDown() override { engine::AndroidBridge::SetCurrent(nullptr); }
    AdManager* Make() { return engine::GameObject::Create("GameManager")->AddComponent<AdManager>(); }

    std::unique_ptr<engine::DesktopHost> host;
};

TEST_F(AdManagerTest, FreeVideosAreKeptAcrossLaunches) {
    AdManager* ads = Make();
    EXPECT_EQ(ads->freeLoadAdCount, 0);
    EXPECT_EQ(ads->adverStrategy, 3);
    EXPECT_EQ(ads->gameVersion, "0.0.0");
    ads->AddFreeLoadAdCount(1);
    ads->AddFreeLoadAdCount(1);
    store.Reopen();  // saved at once: the next launch sees them
    EXPECT_EQ(store->GetInt(AdManager::kFreeCountKey), 2);
    // The old manager goes before a new one is made, so the count of 2 can only come from the
    // store.
    engine::Object::DestroyImmediate(ads->gameObject());
    ads = Make();
    EXPECT_EQ(ads->freeLoadAdCount, 2);
    // Taking 5 from 2 stops at 0 and does not go to -3.
    ads->SubtractFreeLoadAdCount(5);
    EXPECT_EQ(ads->freeLoadAdCount, 0);  // never below nothing
}

// Each delay is bracketed by two steps: the video has not finished at 0.08 s but has by 0.12 s,
// and the insert advert has not at 0.98 s but has by 1.02 s.
TEST_F(AdManagerTest, SimulatedAdvertsSucceedAfterTheirDelaysOrAtOnceWithAFreeVideo) {
    AdManager* ads = Make();
    int video = 0, insert = 0, failed = 0;
    ads->ShowVideoAd([&] { ++video; }, [&] { ++failed; });
    EXPECT_TRUE(log.Contains("观看激励视频广告！！"));
    rt.Advance(0.08);
    EXPECT_EQ(video, 0);
    rt.Advance(0.04);
    EXPECT_EQ(video, 1);
    ads->ShowInsertAd([&] { ++insert; }, nullptr);
    rt.Advance(0.98);
    EXPECT_EQ(insert, 0);
    rt.Advance(0.04);
    EXPECT_EQ(insert, 1);

    ads->AddFreeLoadAdCount(1);
    // The banked video is spent inside the call: the success callback has run before it returns,
    // with no step of the clock, and the count drops from 1 to 0.
    ads->ShowVideoAd([&] { ++video; }, [&] { ++failed; });
    EXPECT_EQ(video, 2);  // no delay
    EXPECT_EQ(ads->freeLoadAdCount, 0);
    // An SDK callback after the simulated one changes nothing: each callback runs once.
    ads->onVideoPlayComplete("{}");
    ads->onAdFailed("{}");
    EXPECT_EQ(video, 2);
    EXPECT_EQ(failed, 0);
}

TEST_F(AdManagerTest, ToastExitAndLevelsReachTheAndroidSide) {
    AdManager* ads = Make();
    // Drops whatever making the manager recorded, so the summary below holds just the calls of
    // this test.
    host->journal().Clear();
    ads->ToastShow("保存成功", 1);
    ads->startLevel("map_1");
    ads->finishLevel("map_1");
    ads->failLevel("map_2");
    // Adds nothing to the journal: six calls are made here and five entries are expected.
    ads->Vibrate(100);
    ads->ExitGame();
    const std::string activity = host->config().playerClass + "." + host->config().activityField;
    const std::string umeng = native::BridgeAndroid::kUmengGameClass;
    EXPECT_EQ(
        host->journal().Summary(),
        (std::vector<std::string>{"object " + activity + ".toastShow", "static " + umeng + ".startLevel",
                                  "static " + umeng + ".finishLevel", "static " + umeng + ".failLevel",
                                  "object " + activity + ".exitGame"}));
    // An assertion that stops the test, since front() on an empty list would be undefined.
    ASSERT_EQ(host->overlays().toasts().size(), 1u);
    EXPECT_EQ(host->overlays().toasts().front().text, "保存成功");
    EXPECT_TRUE(host->exitRequested());
}

TEST_F(AdManagerTest, WithoutTheActivityToastAndExitOnlyReportIt) {
    // Cleared before Make, because the missing bridge is already reported while the manager is
    // being made.
    engine::AndroidBridge::SetCurrent(nullptr);
    AdManager* ads = Make();
    EXPECT_TRUE(log.Contains("In BridgeAndroid, there is no Android bridge"));
    ads->ToastShow("hello", 0);
    ads->ExitGame();
    ads->startLevel("map_1");  // silently skipped
    // One report from the toast and one from the exit; startLevel adds none.
    EXPECT_EQ(log.Count(native::BridgeAndroid::kNoActivity), 2u);
}

}  // namespace
