// The shipped formula panel over the shipped catalogue: its counter and the video unlock, the
// material rows and the any-zombie row, the placeholders of the locked and secret views, closing
// during the pop-in, and the rebuild and interstitial of every opening.
#include "game/Fusion/FusionPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Fusion/FusionShowItem.h"
#include "game/Fusion/NeedMaterialItem.h"
#include "game/UI/Core/ToastManager.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "tests/game/Fusion/FormulaTextSupport.h"
#include "tests/game/UI/UITestSupport.h"

namespace fusion_test {

using Core::Data::FormulaState;
using Core::Data::FusionFormulaDataManager;
using engine::GameObject;
using Fusion::FusionPanel;
using Fusion::FusionShowItem;
using Fusion::NeedMaterialItem;

namespace {

// Drives the real panel template through its openings, taps and closings, and reads the result
// back from its texts, active nodes and child lists. Each test first loads its own formula table,
// then opens the panel, because the slots are built from the table on opening. The fixture keeps
// one panel per test, spawned on first use, so closing and opening it again exercises the same
// object. Adverts are recorded instead of played, which lets a test decide how a video ends.
constexpr int kKnife = 2101, kPistol = 2001, kCrate = 4001, kZombie = 1103;

// Formula rows in these tests read id, materials, result item, a number, the starting state and an
// optional intro text. State 0 shows as unlocked, 1 as locked and 2 as secret.
class FusionPanelTest : public ui_game_test::UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        MakeAudio();
        canvas = MakeCanvas();
        Spawn("UI/ToastLayer", canvas->transform());
        hud = GameObject::Create("HUD")->AddComponent<UI::Panels::GameHUDPanel>();
        GameObject* maps = GameObject::Create("MapManager");
        loader = maps->AddComponent<Core::Managers::MapLoader>();
        maps->AddComponent<Core::Managers::MapManager>();
        Frame();
    }

    static FusionFormulaDataManager& Table() { return FusionFormulaDataManager::Instance(); }
    // The ASSERT leaves only this function when loading fails, so the test itself carries on and
    // its later checks fail too.
    static void Load(const std::vector<Formula>& formulas) {
        ASSERT_TRUE(Table().LoadFusionFormulaData(FormulaText(formulas), "panel test"));
    }
    // The id table holds just these ids and shipped templates.
    void UseIds(const std::vector<std::pair<int, std::string>>& pairs) {
        auto table = std::make_shared<Core::Data::ItemIdMapping>();
        for (const auto& [id, name] : pairs) {
            Core::Data::ItemIdMapping::IdPrefabPair pair;
            pair.id = id;
            pair.prefab = engine::TemplateRef(name);
            table->mappings.push_back(pair);
        }
        // Replaces the loader's whole table, so an id left out of the pairs is unknown to code
        // that looks it up there.
        loader->idMapping = engine::AssetRef<Core::Data::ItemIdMapping>(table);
    }
    // Spawned on the first call and reused afterwards. It returns a pointer, so it can only use
    // EXPECT: the ASSERT macros need a void function.
    FusionPanel* Panel() {
        if (!panel) {
            GameObject* go = Spawn("UI/FusionPanel", canvas->transform());
            EXPECT_FALSE(go->activeSelf()) << "closed until the HUD opens it";
            panel = go->GetComponent<FusionPanel>();
        }
        return panel;
    }
    void Open() {
        Panel()->gameObject()->SetActive(true);
        Wait(0.4);  // past the pop-in
    }
    // Slots in child order. A slot already marked for destruction may still hang under the root
    // after a rebuild, and counting it would mix old slots with new. The panel must have been
    // created first, since the pointer is used unchecked.
    std::vector<FusionShowItem*> Slots() const {
        std::vector<FusionShowItem*> out;
        for (engine::Transform* t : panel->slotRoot->children())
            if (!t->gameObject()->IsDestroyRequested())
                if (auto* slot = t->gameObject()->GetComponent<FusionShowItem>()) out.push_back(slot);
        return out;
    }
    // A missing slot is recorded as a failure but does not stop the test. Callers that go on to
    // use the pointer first ASSERT on Shown, which turns null into "no slot" and so ends the test
    // before the dereference.
    FusionShowItem* SlotOf(int id) const {
        for (FusionShowItem* slot : Slots())
            if (slot->formulaID == id) return slot;
        ADD_FAILURE() << "no slot for formula " << id;
        return nullptr;
    }
    // Joins the names of all the views that are active, so two views at once give "unlockedlocked"
    // and none gives an empty string. Either fails a comparison with a single name.
    static std::string Shown(const FusionShowItem* slot) {
        if (!slot) return "no slot";
        std::string shown;
        if (slot->unlockedNode->activeSelf()) shown += "unlocked";
        if (slot->lockedNode->activeSelf()) shown += "locked";
        if (slot->secretNode->activeSelf()) shown += "secret";
        return shown;
    }
    // Looks at each direct child's own flag, so the result does not depend on whether a parent is
    // active.
    static size_t ActiveChildren(const engine::Transform* root) {
        size_t n = 0;
        for (engine::Transform* t : root->children()) n += t->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Each material row as "name" or "name xcount" when its count shows.
    static std::vector<std::string> Rows(const FusionShowItem* slot) {
        std::vector<std::string> out;
        for (engine::Transform* t : slot->needMaterialRoot->children()) {
            auto* row = t->gameObject()->GetComponent<NeedMaterialItem>();
            if (!row) continue;
            std::string text = row->targetItemName->GetText();
            // A hidden count is an inactive text object, whatever text it holds, so the flag is
            // checked before the text is read.
            if (row->countText->gameObject()->activeSelf()) text += " x" + row->countText->GetText();
            out.push_back(text);
        }
        return out;
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const auto& t : UI::Core::ToastManager::Instance()->activeToasts)
            out.push_back(t->messageText->GetText());
        return out;
    }
    std::vector<int> SlotIds() const {
        std::vector<int> ids;
        for (FusionShowItem* slot : Slots()) ids.push_back(slot->formulaID);
        return ids;
    }

    ui_game_test::RecordingAdverts adverts;
    engine::Canvas* canvas = nullptr;
    UI::Panels::GameHUDPanel* hud = nullptr;
    Core::Managers::MapLoader* loader = nullptr;
    // Null until Panel() or Open() has run.
    FusionPanel* panel = nullptr;
};

TEST_F(FusionPanelTest, AVideoUnlockSwitchesTheSlotAndTheCounterWithoutReopening) {
    const int results[] = {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2101, 2102, 2103};
    std::vector<Formula> list;
    // Ids 1 to 3 start unlocked, 4 to 15 locked and 16 to 20 secret, hence "3/20". The result is
    // picked by id % 10, so formula 4 makes results[4], item 2005, the one named in the toast
    // below.
    for (int id = 1; id <= 20; ++id)
        list.push_back({id, {{kKnife, 1}}, results[id % 10], 1, id <= 3 ? 0 : id <= 15 ? 1 : 2});
    Load(list);
    Open();
    EXPECT_EQ(panel->unlockCountText->GetText(), "3/20");
    ASSERT_EQ(Slots().size(), 20u);
    FusionShowItem* slot = SlotOf(4);
    ASSERT_EQ(Shown(slot), "locked");
    TapOn(slot->unlockButton.Get());
    EXPECT_EQ(adverts.Count("showVideo"), 1u);
    EXPECT_EQ(panel->unlockCountText->GetText(), "3/20") << "nothing is granted before the video ends";
    adverts.CompleteVideo();
    Frame();
    EXPECT_EQ(Shown(slot), "unlocked");
    EXPECT_EQ(panel->unlockCountText->GetText(), "4/20");
    EXPECT_EQ(Table().GetFormulaState(4), FormulaState::Unlocked);
    // The unlock must also reach the settings store, not just the table in memory.
    EXPECT_EQ(store->GetInt(FusionFormulaDataManager::UnlockKey(4), 0), 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"恭喜解锁新的配方： 火箭筒"});
    // Compares pointers: formula 4 is still the fourth slot and still the same object, so the
    // unlock neither sorted nor rebuilt the list.
    EXPECT_EQ(Slots()[3], slot) << "the list keeps its order while the panel is open";

    // A failed video leaves the slot and the counter as they were, so the count stays at the 4
    // reached above.
    FusionShowItem* other = SlotOf(5);
    TapOn(other->unlockButton.Get());
    adverts.FailVideo();
    Frame();
    EXPECT_EQ(Shown(other), "locked");
    EXPECT_EQ(panel->unlockCountText->GetText(), "4/20");
}

// The shipped slot shows the zombie's icon (item 1103) on the row of a requirement for any zombie.
TEST_F(FusionPanelTest, MaterialRowsCountOnlyAboveOneAndTheZombieRowNeedsItsIconItem) {
    struct Case {
        const char* what;
        bool iconItemListed;
        std::vector<std::string> rows;
    } cases[] = {
        {"with the icon's item in the id table", true, {"任意僵尸", "小刀", "手枪 x3"}},
        {"without it", false, {"小刀", "手枪 x3"}},
    };
    for (const Case& c : cases) {
        // The result, 2103, is listed in both cases because the slot's title is checked each time;
        // only the zombie's entry varies.
        std::vector<std::pair<int, std::string>> ids = {
            {kKnife, "Weapons/Knife"}, {kPistol, "Weapons/Pistol"}, {2103, "Weapons/Sword"}};
        if (c.iconItemListed) ids.push_back({kZombie, "Roles/Zombie"});
        UseIds(ids);
        Load({{1, {{-1, 1}, {kKnife, 1}, {kPistol, 3}}, 2103, 1, 0}});
        Open();
        FusionShowItem* slot = SlotOf(1);
        ASSERT_EQ(Shown(slot), "unlocked");
        EXPECT_EQ(Rows(slot), c.rows) << c.what;
        if (c.iconItemListed) {
            // The zombie requirement comes first in the formula, so its row is child 0. Without
            // the icon's item that row is missing and the knife would be there instead, hence the
            // condition.
            auto* row = slot->needMaterialRoot->GetChild(0)->gameObject()->GetComponent<NeedMaterialItem>();
            const auto* zombie = hud->GetWorldItemByPrefab(engine::Templates::Find("Roles/Zombie"));
            ASSERT_NE(zombie, nullptr);
            EXPECT_EQ(row->targetItemSprite->sprite.Get(), zombie->icon.Get());
        }
        EXPECT_EQ(slot->targetItemName->GetText(), "剑");
        // Closes the panel so that the next case's Open is a real activation and rebuilds the
        // slots from the new tables.
        panel->gameObject()->SetActive(false);
    }
}

TEST_F(FusionPanelTest, LockedAndSecretViewsShowOnePlaceholderPerRequirementAsFarAsTheyGo) {
    const std::vector<std::pair<int, int>> three = {{kKnife, 1}, {kPistol, 1}, {kCrate, 1}};
    const std::vector<std::pair<int, int>> six = {{kKnife, 1}, {kPistol, 1}, {kCrate, 1},
                                                  {2002, 1},   {2102, 1},    {1001, 1}};
    // Formula 3 needs six items where the template has four placeholders, and formula 4 needs
    // none, which covers both ends of the range.
    Load({{1, three, 2103, 1, 1, "三样"},
          {2, three, 2002, 1, 2, "秘密三样"},
          {3, six, 2103, 1, 1, "六样"},
          {4, {}, 2002, 1, 2, "空空如也"}});
    Open();
    struct Case {
        int id;
        const char* view;
        size_t placeholders;
        const char* intro;
    } cases[] = {
        {1, "locked", 3, "三样"},
        {2, "secret", 3, "秘密三样"},
        {3, "locked", 4, "六样"},  // the template holds four
        {4, "secret", 0, "空空如也"},
    };
    for (const Case& c : cases) {
        FusionShowItem* slot = SlotOf(c.id);
        ASSERT_EQ(Shown(slot), c.view) << c.id;
        const bool locked = std::string(c.view) == "locked";
        // Each view has its own placeholder root and intro text, so the expected view decides
        // which pair is read.
        EXPECT_EQ(
            ActiveChildren(locked ? slot->needMaterialRootLocked.Get() : slot->needMaterialRootSecret.Get()),
            c.placeholders)
            << c.id;
        EXPECT_EQ((locked ? slot->targetItemIntroLocked : slot->targetItemIntroSecret)->GetText(), c.intro)
            << c.id;
    }
    // The shortfall is reported once for the single opening, naming the formula, the 6 needed and
    // the 4 available.
    EXPECT_EQ(log.Count(game_test::WarningLine("[FusionShowItem] 配方 3 需要 6 个占位，锁定视图只有 4 个")),
              1u);
}

TEST_F(FusionPanelTest, ClosingDuringThePopInPopsOutFromWhereItIsAndDeactivatesAtTheEnd) {
    Load({{1, {{kKnife, 2}}, 2103, 1, 0}});
    // Activates the panel directly, because Open() would wait until the pop-in is over.
    Panel()->gameObject()->SetActive(true);
    Frame();
    Frame();
    engine::Transform* window = panel->content->transform();
    const float mid = window->localScale().x;
    // Makes sure the close really lands in the middle of the animation; at either end the checks
    // below would prove little.
    ASSERT_GT(mid, 0.05f);
    ASSERT_LT(mid, 0.95f);
    panel->closeButton->onClick.Invoke();
    Frame();
    // With mid at 0.5 the limit is 0.575, so a pop-out that jumped to full size first would fail.
    // The margin allows a slight growth.
    EXPECT_LT(window->localScale().x, mid * 1.15f) << "the pop-out starts where the pop-in was";
    Wait(0.15);
    // Half way through the closing the panel must still be active, as deactivating it early would
    // cut the animation short.
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_LT(window->localScale().x, mid);
    Wait(0.15);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_NEAR(window->localScale().x, 0, 1e-3);
    EXPECT_NEAR(panel->mask->color.a, 0, 1e-3);
}

TEST_F(FusionPanelTest, EachOpeningRebuildsTheSlotsInTheTablesOrderAndAsksForAnInterstitial) {
    Load({{1, {{kKnife, 2}}, 2103, 1, 0}, {2, {{kPistol, 2}}, 2002, 1, 1}, {3, {{2102, 2}}, 2105, 1, 2}});
    Open();
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Shown(SlotOf(2)), "locked");
    EXPECT_EQ(Shown(SlotOf(3)), "secret");
    EXPECT_EQ(adverts.Count("showInsert"), 1u);
    panel->Dismiss(nullptr);
    Wait(0.4);
    // The panel has to be inactive by now, otherwise the next Open() would activate nothing and no
    // rebuild would follow.
    ASSERT_FALSE(panel->gameObject()->activeSelf());
    Table().UnlockFormula(3);  // fused in the chamber while the panel was closed
    Open();
    // Formula 3 moves ahead of the locked formula 2 now that it is unlocked. The new order shows
    // only on reopening, unlike an unlock made while the panel is open.
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(Shown(SlotOf(3)), "unlocked");
    EXPECT_EQ(panel->unlockCountText->GetText(), "2/3");
    EXPECT_EQ(adverts.Count("showInsert"), 2u);
}

}  // namespace

}  // namespace fusion_test
