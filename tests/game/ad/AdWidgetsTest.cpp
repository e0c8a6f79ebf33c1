// The advert family's small components: the daily game-centre reward by whole date, interstitials
// after N openings, advert badges without adverts, channel buttons per market, domestic-only objects.
#include <gtest/gtest.h>

#include "AdTestSupport.h"
#include "engine/core/WallClock.h"
#include "game/ad/ADGGType.h"
#include "game/ad/MoreScript.h"
#include "game/ad/VivoScript.h"
#include "game/ad/YszcScripte.h"

namespace ad_test {
namespace {

using ad::VivoScript;

// 2024-03-05 12:00 UTC, read as local time with no offset.
constexpr int64_t kMarch5 = 1'709'640'000;
// Seconds in a day. March has 31 days, so kMarch5 + 31 * kDay is 5 April at the same hour.
constexpr int64_t kDay = 86400;

class AdWidgetsTest : public AdTest {
protected:
    // The object is already active when the component is added, so fields set on the result come
    // after that. A test that needs them earlier adds the component to an inactive object, as the
    // interstitial test does.
    template <class T>
    T* Make(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

// The record is the whole date as one number, 2024 * 10000 + 3 * 100 + 5 = 20240305. A month later
// the day is again 5 but the number is 20240405, so the reward is offered. A bare 5 never equals
// such a number.
TEST_F(AdWidgetsTest, TheGameCentreRewardReturnsOnANewDateNotOnTheSameDayNumber) {
    struct Case {
        const char* name;
        int recorded;  // "vivo_gamecenter_day"
        int64_t now;
        bool offered;
    };
    const Case cases[] = {
        {"never taken", 0, kMarch5, true},
        {"taken today", 20240305, kMarch5, false},
        {"taken yesterday", 20240304, kMarch5, true},
        {"taken on the 5th a month ago", 20240305, kMarch5 + 31 * kDay, true},
        {"a day number of an older run", 5, kMarch5, true},
    };
    StartHost(1);
    MakeAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::WallClock::SetFixed(static_cast<double>(c.now));
        store->SetInt(VivoScript::kDayKey, c.recorded);
        auto* vivo = Make<VivoScript>("Vivo");
        vivo->btn1 = engine::GameObject::Create("btn1");
        // Starts in the opposite state, so the check passes only if the component itself switches
        // the button, whichever way the row expects.
        vivo->btn1->SetActive(!c.offered);
        Run(0.04);
        EXPECT_EQ(vivo->btn1->activeSelf(), c.offered);
        // The button is a separate root object, so destroying the component's object would leave
        // it behind.
        engine::Object::DestroyImmediate(vivo->btn1.Get());
        engine::Object::DestroyImmediate(vivo->gameObject());
    }
}

// clickbtn only opens the layer; open asks to enter the game centre, and the answer grants the
// reward. The answer queued by hand repeats it, so one toast shows that the second grant was
// refused.
TEST_F(AdWidgetsTest, EnteringTheGameCentreTakesTodaysRewardOnce) {
    engine::WallClock::SetFixed(static_cast<double>(kMarch5));
    StartHost(1);
    MakeAds();
    auto* vivo = Make<VivoScript>("Vivo");
    vivo->btn1 = engine::GameObject::Create("btn1");
    vivo->btn2 = engine::GameObject::Create("btn2");
    vivo->gamecenterLayer = engine::GameObject::Create("layer");
    vivo->gamecenterLayer->SetActive(false);
    Run(0.04);
    vivo->clickbtn();
    EXPECT_TRUE(vivo->gamecenterLayer->activeSelf());
    vivo->open();
    host->QueueMessage("ADManager", "enterVivoGameCenterSucccess");  // a repeated answer
    Run(0.1);
    EXPECT_FALSE(vivo->btn1->activeSelf());
    EXPECT_FALSE(vivo->btn2->activeSelf());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"恭喜获得奖励"}));
    EXPECT_EQ(store->GetInt(VivoScript::kDayKey), 20240305);
    store.Reopen();
    EXPECT_EQ(store->GetInt(VivoScript::kDayKey), 20240305);  // saved at once
}

// With startAdtime at 2, the first opening raises intime to 1 and shows nothing; the second raises
// it to 2 and asks for one interstitial. The count is static and SetUp puts it back to 0.
TEST_F(AdWidgetsTest, InterstitialsStartAfterTheConfiguredNumberOfOpenings) {
    StartHost(3);
    MakeAds([](ad::ADManager* a) { a->startAdtime = 2; });
    Run(0.1);
    engine::GameObject* screen = engine::GameObject::Create("ShopPanel");
    // Inactive while the component is added, so isdelay is set before the first opening is
    // counted.
    screen->SetActive(false);
    auto* counter = screen->AddComponent<ad::InertEnable>();
    counter->isdelay = true;
    screen->SetActive(true);
    // Long enough for a delayed interstitial to appear, so the empty list means that none was due
    // and not that it was still waiting.
    Run(2);
    EXPECT_TRUE(SdkCalls("showInsert").empty());
    EXPECT_TRUE(log.Contains("ShopPanel==onenable1"));
    // Switching the object off and on again counts as one more opening.
    screen->SetActive(false);
    screen->SetActive(true);
    Run(2);
    EXPECT_EQ(SdkCalls("showInsert").size(), 1u);
    EXPECT_EQ(ad::InertEnable::intime, 2);
}

TEST_F(AdWidgetsTest, AdvertBadgesVanishWithoutAdverts) {
    // Type 2 is the counter-example: the badge stays, so only type 0 hides it.
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        StartHost(type);
        auto* ads = MakeAds();
        auto* badge = Make<ad::ADGGType>("VideoBadge");
        Run(0.1);
        EXPECT_EQ(badge->gameObject()->activeSelf(), type != 0);
        engine::Object::DestroyImmediate(badge->gameObject());
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

// In these rows the more button needs hasMore, no isApplication and a market other than "EN". The
// privacy button depends on the market alone, so the third row hides the first button and keeps
// the second.
TEST_F(AdWidgetsTest, ChannelButtonsShowWhereTheBuildOffersThem) {
    struct Case {
        const char* market;
        bool hasMore, isApplication;
        bool more, privacy;
    };
    const Case cases[] = {
        {"CN", true, false, true, true},   {"CN", false, false, false, true}, {"CN", true, true, false, true},
        {"EN", true, false, false, false}, {"APP", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.market) + (c.hasMore ? " more" : "") + (c.isApplication ? " app" : ""));
        StartHost(1, c.market);
        // The flags are set before the bridge wakes, and the bridge exists before the buttons that
        // depend on it.
        auto* ads = MakeAds([&](ad::ADManager* a) {
            a->hasMore = c.hasMore;
            a->isApplication = c.isApplication;
        });
        auto* more = Make<ad::MoreScript>("More");
        auto* privacy = Make<ad::YszcScripte>("Privacy");
        Run(0.04);
        EXPECT_EQ(more->gameObject()->activeSelf(), c.more);
        EXPECT_EQ(privacy->gameObject()->activeSelf(), c.privacy);
        // The handlers are called directly, so they reach the SDK even in rows where the button is
        // hidden. Each row has a new host, hence exactly one call of each.
        more->clickMore();
        privacy->clickMore();
        EXPECT_EQ(SdkCalls("more").size(), 1u);
        EXPECT_EQ(SdkCalls("yszc").size(), 1u);
        // The casts give the three components one common type, which the braced list needs.
        for (engine::Component* x :
             {static_cast<engine::Component*>(more), static_cast<engine::Component*>(privacy),
              static_cast<engine::Component*>(ads)})
            engine::Object::DestroyImmediate(x->gameObject());
    }
}

TEST_F(AdWidgetsTest, DomesticOnlyObjectsShowTheirLoadingOncePerRun) {
    for (const char* market : {"CN", "EN"}) {
        SCOPED_TRACE(market);
        // The flag is static and outlives the objects, so clearing it stands for a new run of the
        // game.
        ad::guoneishow::hasshow = false;
        StartHost(1, market);
        auto* ads = MakeAds();
        std::vector<engine::GameObject*> made;
        // Two objects in the same run: under "CN" both stay active, but only the first shows its
        // loading object. Under "EN" neither the objects nor their loading parts are shown.
        for (int i = 0; i < 2; ++i) {
            auto* show = Make<ad::guoneishow>("Domestic");
            show->loading = engine::GameObject::Create("Loading");
            show->loading->SetActive(false);
            // Kept until both passes are done, because the second object is meant to appear while
            // the first still exists.
            made.push_back(show->gameObject());
            made.push_back(show->loading.Get());
            Run(0.04);
            const bool domestic = std::string(market) == "CN";
            EXPECT_EQ(show->gameObject()->activeSelf(), domestic);
            EXPECT_EQ(show->loading->activeSelf(), domestic && i == 0);
        }
        for (engine::GameObject* go : made) engine::Object::DestroyImmediate(go);
        engine::Object::DestroyImmediate(ads->gameObject());
    }
}

}  // namespace
}  // namespace ad_test
