// Rewarded videos through the advert bridge: each outcome runs its callback and toast once, and a
// duplicate or late message does nothing; no adverts and banked free videos grant at once; the
// index-based listener hears its index.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "game/ad/ADCallback.h"
#include "game/ad/ADManager.h"
#include "game/native/AdManager.h"

namespace ad_test {
namespace {

using ad::ADManager;
using engine::VideoOutcome;

// Lives on a game object like any component, so a test can destroy it while a video is still
// pending. Each callback appends one "event index" line to heard, and comparing that list checks
// order, number of calls and index together.
class Listener : public engine::Behaviour, public ad::ADCallback {
    TY_TYPE(Listener)
public:
    std::vector<std::string> heard;
    void onVideoComplete(int i) override { heard.push_back("complete " + std::to_string(i)); }
    void onVideoFailed(int i) override { heard.push_back("failed " + std::to_string(i)); }
    void onVideoClose(int i) override { heard.push_back("close " + std::to_string(i)); }
    void onVideoShow(int i) override { heard.push_back("show " + std::to_string(i)); }
};
TY_REGISTER(Listener) {
    type.Base<engine::Behaviour>();
}

class ADManagerVideoTest : public AdTest {
protected:
    // ads must already come from MakeAds. The lambdas count in the fixture, so repeated calls
    // within one test add up in the same two counters.
    void Show() {
        ads->showVideo([this] { ++successes; }, [this] { ++failures; });
    }
    // Every message the SDK could send late or twice.
    void SendEverythingAgain() {
        // Messages are addressed by object name, and "ADManager" is the name MakeAds gives the
        // bridge object.
        for (const char* m : {"onVideoComplete", "onVideoClose", "onVideoFailed", "onVideoShow"})
            host->QueueMessage("ADManager", m);
        // Five frames of 0.02 s, so the queued messages are handled before the caller checks its
        // counters again.
        Run(0.1);
    }

    ADManager* ads = nullptr;
    int successes = 0, failures = 0;
};

// Fail and Close both run the failure callback and differ only in their toast, so the toast text
// is what tells them apart. The market picks the language: a closed video under "EN" gives 0
// successes, 1 failure and the English sentence.
TEST_F(ADManagerVideoTest, EachOutcomeRunsItsCallbackAndToastOnceAndLaterMessagesDoNothing) {
    struct Case {
        VideoOutcome outcome;
        const char* market;
        int successes, failures;
        const char* toast;
    };
    const Case cases[] = {
        {VideoOutcome::Complete, "CN", 1, 0, "成功获得奖励"},
        {VideoOutcome::Fail, "CN", 0, 1, "暂时无广告"},
        {VideoOutcome::Close, "CN", 0, 1, "未观看完整视频无法获得奖励"},
        {VideoOutcome::Complete, "EN", 1, 0, "Reward for success"},
        {VideoOutcome::Fail, "EN", 0, 1, "No advertising for the time being"},
        {VideoOutcome::Close, "EN", 0, 1, "No reward for not watching full video"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::VideoOutcomeName(c.outcome)) + " " + c.market);
        // All rows share one fixture, so counts left from the previous row would be added to this
        // one.
        successes = failures = 0;
        // The new host has its own journal, so Toasts() and SdkCalls() below see this row alone.
        // It has to be current before MakeAds wakes the bridge.
        StartHost(1, c.market).ScriptVideo(c.outcome);
        ads = MakeAds();
        Run(0.1);
        Show();
        // The outcome arrives in a later frame and not inside showVideo, so the request is still
        // open here.
        EXPECT_TRUE(ads->videoPending());
        Run(0.1);
        EXPECT_FALSE(ads->videoPending());
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(Toasts(), (std::vector<std::string>{c.toast}));
        SendEverythingAgain();
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(Toasts(), (std::vector<std::string>{c.toast}));
        // The repeated messages must not start another video either.
        EXPECT_EQ(SdkCalls("showVideo").size(), 1u);
        // The next row creates another object called "ADManager". With this one gone, messages
        // sent to that name can only mean the new bridge.
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

// The completion settles the request, so the close that follows finds nothing left to answer. Were
// the close taken first, the counts would be 0 successes and 1 failure.
TEST_F(ADManagerVideoTest, ACloseAfterTheCompletionNeitherRegrantsNorFails) {
    StartHost(1).ScriptVideo(VideoOutcome::Complete);
    ads = MakeAds();
    Show();
    host->QueueMessage("ADManager", "onVideoClose");  // the SDK's common second report
    Run(0.1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"成功获得奖励"}));
}

TEST_F(ADManagerVideoTest, TheStartOfAVideoToastsOnceBeforeItsOutcome) {
    engine::DesktopHostConfig config;
    // The host now reports the start of the video by itself, so the message queued by hand below
    // is a second report and must add no toast.
    config.videoSendsShow = true;
    config.videoOutcomes = {VideoOutcome::Complete};
    StartHost(config);
    ads = MakeAds();
    Show();
    host->QueueMessage("ADManager", "onVideoShow");
    Run(0.1);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"观看完整视频可获得奖励", "成功获得奖励"}));
    EXPECT_EQ(successes, 1);
}

// Advert type 0 stands for a build without adverts. The grant happens inside showVideo, which is
// why the counters are checked without running a frame.
TEST_F(ADManagerVideoTest, WithoutAdvertsTheRewardIsGrantedAtOnce) {
    StartHost(0);
    ads = MakeAds();
    Show();
    EXPECT_EQ(successes, 1);  // before any frame
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"成功获得奖励"}));
    EXPECT_TRUE(SdkCalls("showVideo").empty());
    // No video was requested, so these messages have no request to settle and the count stays at
    // 1.
    SendEverythingAgain();
    EXPECT_EQ(successes, 1);
}

TEST_F(ADManagerVideoTest, ABankedFreeVideoIsSpentBeforeTheSdkIsAsked) {
    // Stored before the service is created, so that the service starts with one free video.
    store->SetInt(native::AdManager::kFreeCountKey, 1);
    StartHost(1).ScriptVideo(VideoOutcome::Complete);
    // This is native::AdManager, the service that holds the free count, and not the ad::ADManager
    // bridge that MakeAds returns.
    auto* service = engine::GameObject::Create("GameManager")->AddComponent<native::AdManager>();
    ads = MakeAds();
    Show();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(service->freeLoadAdCount, 0);
    EXPECT_TRUE(SdkCalls("showVideo").empty());
    Show();  // none left: a real video
    Run(0.1);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(SdkCalls("showVideo").size(), 1u);
}

// Four more messages follow the close, yet the listener hears two lines in all. The 4 passed to
// showVideo comes back with both of them.
TEST_F(ADManagerVideoTest, TheIndexedListenerHearsItsIndex) {
    engine::DesktopHostConfig config;
    config.videoSendsShow = true;
    config.videoOutcomes = {VideoOutcome::Close};
    StartHost(config);
    ads = MakeAds();
    auto* listener = engine::GameObject::Create("Offers")->AddComponent<Listener>();
    ads->showVideo(listener, 4);
    Run(0.1);
    SendEverythingAgain();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"show 4", "close 4"}));
}

// The listener dies between the request and the answer, so the bridge must notice that before
// calling it.
TEST_F(ADManagerVideoTest, AListenerDestroyedDuringTheVideoIsNotCalled) {
    StartHost(1);
    ads = MakeAds();
    auto* listener = engine::GameObject::Create("Offers")->AddComponent<Listener>();
    ads->showVideo(listener, 1);
    engine::Object::DestroyImmediate(listener->gameObject());
    // The answer is given by hand to control its moment. A true result shows that a video was
    // still waiting for one.
    EXPECT_TRUE(host->ResolveVideo(VideoOutcome::Complete));
    Run(0.1);  // no crash; the toast still tells the player
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"成功获得奖励"}));
}

TEST_F(ADManagerVideoTest, ANewRequestReplacesOneThatNeverGotAnAnswer) {
    // The two scripted outcomes are used in order: the first request gets no answer and the second
    // completes.
    StartHost(1).ScriptVideo(VideoOutcome::Never);
    host->ScriptVideo(VideoOutcome::Complete);
    ads = MakeAds();
    // The first request has its own counters, so a completion credited to the wrong caller would
    // show.
    int firstSuccess = 0, firstFailure = 0;
    ads->showVideo([&] { ++firstSuccess; }, [&] { ++firstFailure; });
    Run(1);
    Show();
    EXPECT_EQ(firstFailure, 1);  // given up: its caller hears it at once
    Run(0.1);
    EXPECT_EQ(firstSuccess, 0);
    EXPECT_EQ(firstFailure, 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    // The abandoned request fails without a toast, so the only one shown belongs to the second
    // video.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"成功获得奖励"}));
}

}  // namespace
}  // namespace ad_test
