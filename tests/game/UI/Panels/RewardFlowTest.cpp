// A locked catalogue item bought with a rewarded video, the way a player meets it: the shipped
// start-up scene hands over to the shipped world, the real advert bridge talks to the desktop host,
// and the settings store is closed and opened again between two launches of the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Core/Managers/SaveManager.h"
#include "game/UI/Components/ItemSlot.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "tests/game/UI/LaunchedGameTest.h"

namespace ui_game_test {
namespace {

using ::Core::Managers::SaveManager;
using UI::Components::ItemSlot;

class RewardFlowTest : public LaunchedGameTest {
protected:
    static void TapSlot(ItemSlot* slot) { TapCentre(slot->button->gameObject(), 1); }
    // Whether a tap on the slot's centre lands on the slot (it is on its shown page, on screen).
    static bool Tappable(ItemSlot* slot) {
        if (!slot->gameObject()->activeInHierarchy()) return false;
        auto hits = engine::EventSystem::RaycastAll(CentreOf(slot->button->gameObject()));
        if (hits.empty() || !hits.front().gameObject) return false;
        for (engine::Transform* t = hits.front().gameObject->transform(); t; t = t->parent())
            if (t == slot->transform()) return true;
        return false;
    }
    // Tabs through the catalogue until a page shows a slot that `wanted` accepts; returns it (null
    // when no page does).
    static ItemSlot* FindOnSomePage(const std::function<bool(ItemSlot*)>& wanted) {
        auto* hud = engine::Runtime::Current().FindObjectsOfType<UI::Panels::GameHUDPanel>().front();
        for (const UI::Components::CategoryBinding& binding : hud->categoryBindings) {
            if (auto* tab = binding.tabButton.Get()) TapCentre(tab->gameObject(), 0.5);
            for (ItemSlot* slot : engine::Runtime::Current().FindObjectsOfType<ItemSlot>())
                if (slot->itemId > 0 && wanted(slot) && Tappable(slot)) return slot;
        }
        return nullptr;
    }
    size_t VideosAsked() const {
        size_t n = 0;
        for (const std::string& m : SdkCalls()) n += m == "showVideo";
        return n;
    }
};

// A failed video records nothing and the item stays locked; a completed one unlocks it, records
// the unlock once, and the unlock holds at the next launch.
TEST_F(RewardFlowTest, ACompletedVideoUnlocksTheItemForTheNextLaunchAndAFailedOneRecordsNothing) {
    int32_t id = 0;
    Launch([&] {
        ASSERT_NE(SaveManager::Instance(), nullptr) << "the game keeps a record of unlocks";
        ItemSlot* slot = FindOnSomePage([](ItemSlot* s) { return s->needReward; });
        ASSERT_NE(slot, nullptr) << "some page of the catalogue shows a locked item";
        id = slot->itemId;
        const std::string key = SaveManager::ItemKey(id);

        host->ScriptVideo(engine::VideoOutcome::Fail);
        TapSlot(slot);
        EXPECT_EQ(VideosAsked(), 1u);
        EXPECT_TRUE(slot->needReward);
        EXPECT_FALSE(store->HasKey(key));

        host->ScriptVideo(engine::VideoOutcome::Complete);
        TapSlot(slot);
        EXPECT_EQ(VideosAsked(), 2u);
        EXPECT_FALSE(slot->needReward);
        EXPECT_TRUE(slot->button->IsSelected());
        ASSERT_TRUE(store->HasKey(key));
        const std::string recorded = store->GetString(key);

        TapSlot(slot);  // unlocked now: no other video, no other record
        TapSlot(slot);
        EXPECT_EQ(VideosAsked(), 2u);
        EXPECT_EQ(store->GetString(key), recorded);
    });
    ASSERT_NE(id, 0);
    store.Reopen();
    Launch([&] {
        ItemSlot* slot = FindOnSomePage([id](ItemSlot* s) { return s->itemId == id; });
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->needReward);
        TapSlot(slot);
        EXPECT_TRUE(slot->button->IsSelected());
        EXPECT_EQ(VideosAsked(), 0u);
    });
}

}  // namespace
}  // namespace ui_game_test
