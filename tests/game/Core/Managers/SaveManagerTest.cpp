// Rewarded-unlock records: how long each policy lets a record count, and the keys they live under.
#include "game/Core/Managers/SaveManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Core/Managers/DataManager.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::MapDataID;
using Core::Managers::DataManager;
using Core::Managers::ItemRewardType;
using Core::Managers::SaveManager;

namespace {

// Checks the rewarded-unlock records against a clock pinned at kNow, so the age of a record is an
// exact number of seconds. The fixture creates the data manager, which holds the policy, and the
// save manager, whose answers depend on it; both work beside the store inherited from the base
// fixture. Some tests plant text in the store and ask whether it counts, others save through the
// manager and read the raw text back. The rest cover a missing data manager and a second save
// manager.
constexpr int64_t kNow = 1'700'000'000;

class SaveManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        engine::WallClock::SetFixed(kNow);
        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        saves = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    }
    DataManager* data = nullptr;
    SaveManager* saves = nullptr;
};

struct PolicyCase {
    ItemRewardType policy;
    const char* stored;  // nullptr: no record
    bool counts;
};

TEST_F(SaveManagerTest, EachPolicyDecidesHowLongARecordCounts) {
    // A day has 86400 seconds. Under RewardEveryDay a record 86399 seconds old still counts and
    // one exactly 86400 old does not, while RewardOnce accepts both and even the one from 400 days
    // ago.
    const std::string at86399 = std::to_string(kNow - 86399);
    const std::string at86400 = std::to_string(kNow - 86400);
    const std::string longAgo = std::to_string(kNow - 400 * 86400);
    const PolicyCase cases[] = {
        {ItemRewardType::RewardOnce, nullptr, false},
        {ItemRewardType::RewardOnce, at86399.c_str(), true},
        {ItemRewardType::RewardOnce, at86400.c_str(), true},
        {ItemRewardType::RewardOnce, longAgo.c_str(), true},
        {ItemRewardType::RewardOnce, "0", false},
        {ItemRewardType::RewardOnce, "", false},
        {ItemRewardType::RewardOnce, "12abc", false},
        {ItemRewardType::RewardEveryDay, nullptr, false},
        {ItemRewardType::RewardEveryDay, at86399.c_str(), true},
        {ItemRewardType::RewardEveryDay, at86400.c_str(), false},
        {ItemRewardType::RewardEveryDay, "tomorrow", false},
        {ItemRewardType::RewardEveryLaunch, nullptr, false},
        {ItemRewardType::RewardEveryLaunch, at86399.c_str(), false},
        {ItemRewardType::RewardEveryLaunch, at86400.c_str(), false},
    };
    for (const PolicyCase& c : cases) {
        data->RewardType = c.policy;
        // Cleared for each case: a nullptr case writes nothing and would otherwise find the text
        // left by the case before it.
        store->DeleteAll();
        if (c.stored) {
            store->SetString("Rewarded_Item_2104", c.stored);
            store->SetString("Rewarded_Map_Map1", c.stored);
        }
        std::string what =
            std::to_string(static_cast<int>(c.policy)) + " / " + (c.stored ? c.stored : "none");
        EXPECT_EQ(saves->IsRewarded(2104), c.counts) << what;
        EXPECT_EQ(saves->IsMapRewarded(MapDataID::Map1), c.counts) << what;
    }
}

TEST_F(SaveManagerTest, SavingWritesTheUnixSecondUnderTheKeyAndFlushes) {
    data->RewardType = ItemRewardType::RewardOnce;
    saves->SaveRewarded(2104);
    saves->SaveMap(MapDataID::Map2);
    EXPECT_FALSE(store->HasUnsavedChanges());
    // Reopened so that the checks below read what was flushed, not what was merely held in memory.
    store.Reopen();
    EXPECT_EQ(store->GetString("Rewarded_Item_2104"), std::to_string(kNow));
    EXPECT_EQ(store->GetString("Rewarded_Map_Map2"), std::to_string(kNow));
    EXPECT_TRUE(saves->IsRewarded(2104));  // still unlocked after a restart
    EXPECT_TRUE(saves->IsMapRewarded(MapDataID::Map2));
    EXPECT_FALSE(saves->IsMapRewarded(MapDataID::Default));
}

TEST_F(SaveManagerTest, EveryLaunchNeverCountsEvenRightAfterTheVideo) {
    ASSERT_EQ(data->RewardType, ItemRewardType::RewardEveryLaunch);  // the default
    saves->SaveRewarded(7);
    // The record is written under this policy too; it is the reading that refuses it, although its
    // age is zero seconds.
    EXPECT_EQ(store->GetString("Rewarded_Item_7"), std::to_string(kNow));
    EXPECT_FALSE(saves->IsRewarded(7));
}

TEST_F(SaveManagerTest, WithoutADataManagerThePolicyIsEveryLaunch) {
    store->SetString("Rewarded_Item_7", std::to_string(kNow));
    engine::Object::Destroy(data->gameObject());
    // The destruction is carried out by the tick, so the instance is checked after it; data must
    // not be used from here on.
    rt.Tick(0.02);
    ASSERT_EQ(DataManager::Instance(), nullptr);
    EXPECT_FALSE(saves->IsRewarded(7));
}

TEST_F(SaveManagerTest, OneInstanceSurvivesSceneChanges) {
    EXPECT_EQ(SaveManager::Instance(), saves);
    EXPECT_TRUE(saves->gameObject()->scene()->isPersistent());
    auto* second = engine::GameObject::Create("SaveManager2")->AddComponent<SaveManager>();
    // A Ref turns false once its object is destroyed, so the outcome can be tested without
    // touching a dead pointer.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    rt.Tick(0.02);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(SaveManager::Instance(), saves);
}

}  // namespace
