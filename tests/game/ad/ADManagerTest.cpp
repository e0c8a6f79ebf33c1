// The advert bridge against the desktop host on the manual clock: interstitial pacing per advert
// type, the banner and the overseas periodic interstitial, the call journal of a game's start and
// end, a second copy, and the one-shot timers.
#include "game/ad/ADManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "AdTestSupport.h"
#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace ad_test {
namespace {

using ad::ADManager;

class ADManagerTest : public AdTest {};

// Seconds left in the "==插屏间隔未到==" line, or -1 without one.
float RefusedSecondsLeft(const engine::CaptureLog& log) {
    const std::string prefix = "==插屏间隔未到==";
    for (const auto& line : log.lines())
        if (line.text.rfind(prefix, 0) == 0) return std::strtof(line.text.c_str() + prefix.size(), nullptr);
    return -1;
}

TEST_F(ADManagerTest, InterstitialsArePacedByTheAdvertType) {
    struct Case {
        int type;
        float apart;  // s between the two requests
        int shown;    // interstitials the SDK is asked for
        float left;   // s left when the second is refused (-1: not refused)
    };
    const Case cases[] = {
        {1, 10, 1, 50}, {1, 59, 1, 1},      {1, 61, 2, -1},   {2, 10, 1, 10},
        {2, 21, 2, -1}, {3, 0.5f, 1, 0.5f}, {3, 1.1f, 2, -1}, {0, 100, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.apart) + " s apart");
        StartHost(c.type);
        ADManager* ads = MakeAds([](ADManager* a) { a->bannertimejg = 1000; });
        Run(0.1);
        log.Clear();
        ads->showInsert();  // the first request passes
        Run(c.apart);
        ads->showInsert();
        Run(1);
        EXPECT_EQ(SdkCalls("showInsert").size(), size_t(c.shown));
        if (c.left < 0) {
            EXPECT_EQ(RefusedSecondsLeft(log), -1);
        } else {
            EXPECT_NEAR(RefusedSecondsLeft(log), c.left, 0.05);
        }
        if (c.type == 0) {
            EXPECT_TRUE(log.Contains("==ggtype == 0=="));
        }
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

TEST_F(ADManagerTest, TheInterstitialReachesTheSdkAfterItsDelayInGameTime) {
    StartHost(1);
    ADManager* ads = MakeAds();
    Run(0.1);
    ads->showInsert();
    Run(0.7);
    EXPECT_TRUE(SdkCalls("showInsert").empty());
    Run(0.2);
    EXPECT_EQ(SdkCalls("showInsert").size(), 1u);
    EXPECT_EQ(ads->insertTimeLimit, 60);
}

TEST_F(ADManagerTest, TheBannerIsRequestedAtStartAndEveryFifteenSecondsUnlessThereAreNoAdverts) {
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        StartHost(type);
        ADManager* ads = MakeAds();
        Run(31);
        EXPECT_EQ(SdkCalls("showBanner").size(), type == 0 ? 0u : 3u);
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

TEST_F(ADManagerTest, OverseasBuildsShowAnInterstitialEverySixtySecondsOfRealTime) {
    StartHost(1, "EN");
    ADManager* ads = MakeAds([](ADManager* a) { a->bannertimejg = 1000; });
    Run(0.1);
    EXPECT_FALSE(ads->isGuoNei);
    EXPECT_EQ(ads->ggtype, 3);
    EXPECT_EQ(ads->insertTimeLimit, 1);
    // Game time runs at half speed: the period follows real time, the 0.8 s delay game time.
    engine::Time::SetTimeScale(0.5f);
    Run(125);
    std::vector<double> times = CallTimes("showInsert");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 60 + 1.6, 0.1);
    EXPECT_NEAR(times[1], 120 + 1.6, 0.1);
    // The game's own requests come on top, paced at 1 s.
    ads->showInsert();
    Run(2);
    EXPECT_EQ(CallTimes("showInsert").size(), 3u);
    engine::Time::SetTimeScale(1);
}

TEST_F(ADManagerTest, DomesticBuildsHaveNoPeriodicInterstitial) {
    StartHost(3, "CN");
    MakeAds();
    Run(130);
    EXPECT_TRUE(SdkCalls("showInsert").empty());
}

TEST_F(ADManagerTest, TheJournalListsTheCallsOfEnteringAndLeavingTheGame) {
    engine::DesktopHostConfig config;
    config.advertType = 2;
    config.channel = "VIVO";  // the build's channel, as the host plays it
    StartHost(config);
    ADManager* ads = MakeAds([](ADManager* a) {
        a->actionType_open = true;
        a->appid = "app-7";
        a->bannertimejg = 1000;
    });
    Run(0.1);  // Awake, then Start
    ads->enterGame();
    ads->showInsert();  // the loading panel hands over
    Run(1);
    ads->gameOver();  // the HUD's reset
    ads->showInsert();
    Run(1);
    ads->exitGame();  // paced: its interstitial is refused
    Run(1);
    const std::string sdk = host->config().sdkClass;
    const std::string activity = host->config().playerClass + "." + host->config().activityField;
    const std::vector<std::string> expected = {
        "field " + host->config().playerClass + ".currentActivity",  // creation: the advert type
        "object " + activity + ".getGGtype",
        "static " + sdk + ".initSDK",
        "static " + sdk + ".showBanner",  // first frame
        "static " + sdk + ".engterGame",
        "static " + sdk + ".showInsert",  // 0.8 s after the request
        "static " + sdk + ".overGame",    // the second interstitial is within 20 s: refused
        "static " + sdk + ".exitGame",    // its interstitial too
    };
    EXPECT_EQ(host->journal().Summary(), expected);
    const engine::JournalEntry& init = host->journal().entries()[2];
    EXPECT_EQ(init.args, (engine::BridgeArgs{"app-7", 2, true}));
}

TEST_F(ADManagerTest, TheMarketAndChannelComeFromThePlatformWhenItHasThem) {
    engine::DesktopHostConfig config;
    config.market = "EN";
    config.channel = "Honor";
    StartHost(config);
    ADManager* ads = MakeAds([](ADManager* a) { a->Locale_area = ADManager::gnhw::CN; });
    EXPECT_EQ(ads->Locale_area, ADManager::gnhw::EN);
    EXPECT_EQ(ads->Chan, ADManager::Channel::Honor);
    EXPECT_FALSE(ads->isGuoNei);
}

TEST_F(ADManagerTest, AFailingAdvertTypeLeavesNoAdverts) {
    engine::DesktopHostConfig config;
    config.advertTypeFails = true;
    StartHost(config);
    ADManager* ads = MakeAds();
    EXPECT_EQ(ads->ggtype, 0);
    EXPECT_TRUE(log.Contains("==ggtype==0"));
}

TEST_F(ADManagerTest, ASecondCopyDestroysItselfAndAsksTheSdkNothing) {
    StartHost(1);
    ADManager* first = MakeAds([](ADManager* a) { a->actionType_open = true; });
    Run(0.1);
    host->journal().Clear();
    ADManager* second = MakeAds([](ADManager* a) { a->actionType_open = true; });
    Run(0.1);
    EXPECT_EQ(ADManager::Instance(), first);
    EXPECT_TRUE(host->journal().entries().empty()) << host->journal().Lines().front();
    (void)second;
    EXPECT_EQ(engine::GameObject::Find("ADManager"), first->gameObject());
}

TEST_F(ADManagerTest, TimeOutsAreAListAndEachAddedCallbackRunsOnce) {
    StartHost(1);
    ADManager* ads = MakeAds();
    int runs = 0;
    std::function<void()> same = [&runs] { ++runs; };
    ads->setTimeOut(same, 0.01f);
    ads->setTimeOut(same, 0.01f);  // the same callback again, as a re-enabled advert adds it
    int nested = 0;
    ads->setTimeOut([&] { ads->setTimeOut([&nested] { ++nested; }, 0); }, 0.01f);
    rt.Tick(0.02);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(nested, 0);  // added during the step: it waits for the next frame
    rt.Tick(0.02);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(ads->pendingTimeOutCount(), 0u);
}

TEST_F(ADManagerTest, TheLogoShowsForAMomentInDomesticBuildsOnly) {
    for (const char* market : {"CN", "EN"}) {
        SCOPED_TRACE(market);
        StartHost(1, market);
        engine::content::InstallLoaders();
        std::string error;
        engine::GameObject* proto = engine::Templates::Find("ad/ADManager", &error);
        ASSERT_TRUE(proto) << error;
        engine::GameObject* go = engine::Instantiate(proto);
        engine::GameObject* logo = go->transform()->Find("Canvas_AD/Image")->gameObject();
        Run(0.1);
        EXPECT_EQ(logo->activeSelf(), std::string(market) == "CN");
        Run(2.5);
        EXPECT_FALSE(logo->activeSelf());
        // The banner placeholder sits on the bottom edge.
        engine::Transform* banner = go->transform()->Find("Canvas_AD/ADTest/bannerTest");
        EXPECT_NEAR(banner->position().y,
                    banner->gameObject()->GetComponent<engine::RectTransform>()->rect().height / 2, 0.01);
        engine::Object::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace ad_test
