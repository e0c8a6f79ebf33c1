// The shipped fusion chamber in the world: its cover and timing, the sounds of a fusion, which
// contents make what, the per-item listing of things with several colliders, the unlock and its
// toast, and formulas whose result cannot be made.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/ContentPaths.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/Fusion/ChamberTestSupport.h"

namespace fusion_test {

using Core::Data::FormulaState;
using Core::Data::ItemCategory;

namespace {

// Gives 0 when the id is absent, so one helper serves both "made nothing" and "made exactly one".
// The cast turns the signed result of std::count into the type the unsigned literals below are
// compared with.
size_t CountOf(const std::vector<int>& ids, int id) {
    return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
}

}  // namespace

TEST_F(ChamberTest, TheMachineOpensByItselfAndCanBeUsedOnceItsCoverHasTurned) {
    LoadFormulas({});
    FusionModuleManager* chamber = PlaceChamber();
    EXPECT_TRUE(chamber->isOpen);
    // isOpen is already true while the cover still has to turn, so it does not mean the machine is
    // ready; that takes isOpen together with a false isSwitching.
    EXPECT_TRUE(chamber->isSwitching);
    EXPECT_EQ(chamber->skeletalAnimation->GetCurrent(0)->animationName, "open");
    Seconds(0.6);
    EXPECT_NEAR(CoverAngle(chamber), 0, 0.01) << "the cover waits 0.7 s before it turns";
    Seconds(0.5);
    EXPECT_GT(CoverAngle(chamber), 10);
    EXPECT_LT(CoverAngle(chamber), 80);
    chamber->SwitchCoverState();
    EXPECT_TRUE(chamber->isOpen) << "a tap while the cover turns is ignored";
    EXPECT_FALSE(chamber->isMerging);
    Seconds(0.35);
    EXPECT_FALSE(chamber->isSwitching);
    EXPECT_NEAR(CoverAngle(chamber), 90, 0.01);
}

TEST_F(ChamberTest, AnEmptyFusionRunsTheWholeCycleAndMakesNothing) {
    // The table holds a formula that could match, so making nothing comes from the empty contents
    // and not from an empty table.
    LoadFormulas({{1, {{kKnife, 2}}, kSword, 1, 1}});
    FusionModuleManager* chamber = PlaceOpenChamber();
    // Taken after placing, so whatever the machine itself adds to the list is on both sides of the
    // later comparison.
    const std::vector<int> before = WorldIds();
    // Each sound is checked in its own time window. Comparing whole lists also fails on an extra
    // sound or on the second one coming too early.
    const auto first = SoundsOf([&] {
        chamber->SwitchCoverState();
        Frames(1);
    });
    EXPECT_EQ(first, std::vector<std::string>{"Exp_Merge1"});
    EXPECT_TRUE(chamber->isMerging);
    EXPECT_FALSE(chamber->isOpen);
    EXPECT_EQ(chamber->skeletalAnimation->GetCurrent(0)->animationName, "output");
    EXPECT_EQ(SoundsOf([&] { Seconds(0.85); }), std::vector<std::string>{"Exp_Merge2"});
    EXPECT_NEAR(CoverAngle(chamber), 0, 0.01) << "closed 0.6 s after the tap";
    Seconds(1.0);
    EXPECT_TRUE(chamber->isMerging) << "still fusing at 1.9 s";
    // Brings the total to about 2.7 s after the tap. With the check at 1.9 s this brackets the end
    // of the cycle, which is why other tests wait 2.8 s before tapping again.
    Seconds(0.8);
    EXPECT_FALSE(chamber->isMerging);
    EXPECT_FALSE(chamber->isSwitching);
    EXPECT_TRUE(chamber->isOpen);
    EXPECT_NEAR(CoverAngle(chamber), 90, 0.01);
    EXPECT_EQ(WorldIds(), before);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Table().GetFormulaState(1), FormulaState::Locked);
}

TEST_F(ChamberTest, ATapOneSecondIntoAFusionIsIgnoredAndOneAtThreeSecondsFusesAgain) {
    LoadFormulas({{1, {{kKnife, 2}}, kSword, 1, 0}});
    FusionModuleManager* chamber = PlaceOpenChamber();
    chamber->SwitchCoverState();
    Seconds(1.0);
    // The refs turn false once their objects are destroyed, which is how these tests see that an
    // item was consumed. The knives stand at x 5 and 6, away from the machine at 0, and get listed
    // only by the direct AddModuleItems calls.
    engine::Ref<ItemInfo> a = Put("Weapons/Knife", {5, 1});
    engine::Ref<ItemInfo> b = Put("Weapons/Knife", {6, 1});
    chamber->AddModuleItems(a.Get());
    chamber->AddModuleItems(b.Get());
    chamber->SwitchCoverState();
    Frames(1);
    EXPECT_TRUE(a && b) << "the tap at 1 s fused nothing";
    EXPECT_EQ(chamber->mergeItems.size(), 2u);
    EXPECT_EQ(CountOf(WorldIds(), kSword), 0u);
    // 1.0 s before the ignored tap plus 2.0 s here makes 3 s since the first tap. Had the second
    // tap restarted the cycle, the machine would still be fusing at this point.
    Seconds(2.0);
    ASSERT_TRUE(chamber->isOpen && !chamber->isMerging);
    chamber->SwitchCoverState();
    Frames(1);
    EXPECT_TRUE(chamber->isMerging);
    EXPECT_FALSE(a || b);
    EXPECT_TRUE(chamber->mergeItems.empty());
    // One frame after the tap the sword already exists while isMerging is still true: the result
    // is made at the start of the cycle, not at its end.
    EXPECT_EQ(CountOf(WorldIds(), kSword), 1u);
}

// The rows work in pairs. A third knife does not spoil the sword, but a pistol beside two knives
// does. The last two rows differ only in the character, so swapping the zombie for the player is
// what loses the rifle.
TEST_F(ChamberTest, TheContentsPickTheFormulaAndAreConsumedWhetherOrNotOneMatched) {
    LoadFormulas({{1, {{kKnife, 2}}, kSword, 1, 0}, {2, {{-1, 1}, {kPistol, 1}}, kRifle, 1, 0}});
    FusionModuleManager* chamber = PlaceOpenChamber();
    struct Case {
        const char* what;
        std::vector<std::string> items;
        int made;  // 0: nothing
    } cases[] = {
        {"three knives are two knives and more", {"Weapons/Knife", "Weapons/Knife", "Weapons/Knife"}, kSword},
        {"two knives beside a pistol", {"Weapons/Knife", "Weapons/Knife", "Weapons/Pistol"}, 0},
        {"a zombie, a pistol and a crate", {"Roles/Zombie", "Weapons/Pistol", "Props/Crate"}, kRifle},
        {"a player is not a zombie", {"Roles/PlayerBlue", "Weapons/Pistol", "Props/Crate"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<engine::Ref<ItemInfo>> inside;
        for (size_t i = 0; i < c.items.size(); ++i) {
            // Items stand at x 4, 5.5 and 7, clear of the machine and of each other. The ref is
            // stored before the fusion so that it can be tested after the item is gone.
            inside.emplace_back(Put(c.items[i], {4 + 1.5f * static_cast<float>(i), 1.2f}));
            chamber->AddModuleItems(inside.back().Get());
        }
        // A refused item would make the row test different contents than it names, so this stops
        // the test before the tap.
        ASSERT_EQ(chamber->mergeItems.size(), c.items.size()) << c.what;
        chamber->SwitchCoverState();
        Frames(1);
        for (const auto& item : inside) EXPECT_FALSE(item) << c.what << ": everything inside is consumed";
        const std::vector<int> world = WorldIds();
        // Both possible results are counted in every row, so making the wrong item fails as well
        // as making none.
        for (int result : {kSword, kRifle})
            EXPECT_EQ(CountOf(world, result), result == c.made ? 1u : 0u) << c.what << ", item " << result;
        // Removes the result too; a sword left from the first row would be counted in the second.
        // The machine is spared because all rows share it.
        ClearAllBut(chamber);
        // A tap during the running cycle is ignored, so the next row has to wait until this one is
        // over.
        Seconds(2.8);
        ASSERT_TRUE(chamber->isOpen && !chamber->isMerging) << c.what;
    }
}

TEST_F(ChamberTest, ExplosivesAndBlocksAreNeverListedAndOutliveAFusion) {
    LoadFormulas({{1, {{kKnife, 2}}, kSword, 1, 0}});
    FusionModuleManager* chamber = PlaceOpenChamber();
    engine::Ref<ItemInfo> stone = Put("Blocks/Stone", {5, 0.5f});
    // Built by hand with nothing but an ItemInfo, so the category set below is what the machine
    // has to judge it by.
    GameObject* bomb = GameObject::Create("Bomb", spawner->OtherContainer());
    engine::Ref<ItemInfo> explosive = bomb->AddComponent<ItemInfo>();
    explosive->category = ItemCategory::Explosive;
    explosive->itemId = 3001;
    for (ItemInfo* item :
         {stone.Get(), explosive.Get(), Put("Weapons/Knife", {6, 1}), Put("Weapons/Knife", {7, 1})})
        chamber->AddModuleItems(item);
    EXPECT_EQ(chamber->mergeItems.size(), 2u);
    EXPECT_FALSE(chamber->IsListed(stone.Get()));
    EXPECT_FALSE(chamber->IsListed(explosive.Get()));
    chamber->SwitchCoverState();
    Frames(1);
    EXPECT_TRUE(stone && explosive);
    EXPECT_EQ(CountOf(WorldIds(), kSword), 1u) << "the formula saw only the two knives";
}

// A character's limbs are bodies of their own under one ItemInfo; two loose parts without gravity
// stand in for them here.
TEST_F(ChamberTest, AnItemIsListedWhileAnyOfItsCollidersIsInside) {
    // No tap happens in this test, so it needs no formula. Unlike the other tests it never calls
    // AddModuleItems: items get listed by their colliders being in the machine.
    LoadFormulas({});
    FusionModuleManager* chamber = PlaceOpenChamber();
    GameObject* doll = GameObject::Create("Doll", spawner->RoleContainer());
    auto* info = doll->AddComponent<ItemInfo>();
    info->category = ItemCategory::Character;
    info->itemId = kPlayer;
    // The parts carry no ItemInfo of their own, so the machine has to find the doll's from a
    // child's collider. Zero gravity keeps each part where the test puts it.
    auto part = [doll](const char* name) {
        GameObject* p = GameObject::Create(name, doll->transform());
        p->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        p->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
        return p;
    };
    GameObject* head = part("Head");
    GameObject* arm = part("Arm");
    const engine::Vector3 inside{-0.4f, 1.9f, 0}, insideLow{-0.4f, 1.2f, 0}, outside{5, 1.9f, 0};
    head->transform()->SetPosition(inside);
    arm->transform()->SetPosition(insideLow);
    Frames(2);
    ASSERT_TRUE(chamber->IsListed(info));
    // Lands at (5, 1.2), 0.7 below the spot the head moves to later, so the two 0.3 wide boxes do
    // not overlap outside.
    arm->transform()->SetPosition(outside + engine::Vector3{0, -0.7f, 0});
    Frames(2);
    EXPECT_TRUE(chamber->IsListed(info)) << "the head is still inside";
    // Two colliders inside gave one entry, and one of them leaving neither removed nor doubled it.
    EXPECT_EQ(chamber->mergeItems.size(), 1u);
    head->transform()->SetPosition(outside);
    Frames(2);
    EXPECT_FALSE(chamber->IsListed(info)) << "nothing of it is inside";
    arm->transform()->SetPosition(insideLow);
    Frames(2);
    ASSERT_TRUE(chamber->IsListed(info));
    // The arm is still inside, so the entry has to go without the part being moved out first. The
    // raw info pointer must not be used after this line.
    engine::Object::Destroy(doll);
    Frames(1);
    EXPECT_TRUE(chamber->mergeItems.empty()) << "a destroyed item leaves the list";
}

// Each formula is fused twice: the first round unlocks it and shows the toast, the second makes
// another sword silently. The two cases use different ids so that the first unlock does not count
// for the second.
TEST_F(ChamberTest, AFusionUnlocksItsFormulaOnceWithAToastThatSaysHowItWasFound) {
    struct Case {
        int id;
        int status;
        std::string toast;
        double seconds;
    } cases[] = {
        {7, 1, "恭喜解锁新的配方： 剑", 2},
        {8, 2, "恭喜解锁隐藏配方： 剑!", 3},
    };
    FusionModuleManager* chamber = nullptr;
    for (const Case& c : cases) {
        LoadFormulas({{c.id, {{kKnife, 2}}, kSword, 1, c.status}});
        if (!chamber) chamber = PlaceOpenChamber();
        for (int round = 0; round < 2; ++round) {
            chamber->AddModuleItems(Put("Weapons/Knife", {5, 1}));
            chamber->AddModuleItems(Put("Weapons/Knife", {6, 1}));
            chamber->SwitchCoverState();
            Frames(1);
            // Swords are not cleared between rounds, so the expected count grows from 1 to 2. This
            // proves that the second round really fused and only the toast was left out.
            EXPECT_EQ(CountOf(WorldIds(), kSword), static_cast<size_t>(round + 1)) << c.toast;
            EXPECT_EQ(Table().GetFormulaState(c.id), FormulaState::Unlocked);
            // The unlock is also written to the store, under a key of its own for each formula.
            EXPECT_EQ(store->GetInt(Core::Data::FusionFormulaDataManager::UnlockKey(c.id), 0), 1);
            if (round == 0) {
                EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast});
                // Samples 0.2 s before and 0.2 s after the toast's time, so 1.8 s and 2.2 s for
                // the 2 s toast.
                Seconds(c.seconds - 0.2);
                EXPECT_EQ(Toasts().size(), 1u) << c.toast << " stays " << c.seconds << " s";
                Seconds(0.4);
            }
            EXPECT_TRUE(Toasts().empty()) << c.toast << ": once only";
            // Waits out what is left of the 2.8 s cycle. After the 2 s toast 2.2 s have passed,
            // leaving 0.6 s; the second round has not waited yet and takes the full 2.8 s.
            Seconds(2.8 - (round == 0 ? c.seconds + 0.2 : 0));
            ASSERT_TRUE(chamber->isOpen && !chamber->isMerging);
        }
        ClearAllBut(chamber);
    }
}

// Formula 4 is a sound one loaded beside the bad formula 3. It shows that one bad entry neither
// fails the load nor marks its neighbours.
TEST_F(ChamberTest, AFormulaWhoseResultCannotBeMadeIsReportedOnceAtLoadAndNeverActedOn) {
    struct Case {
        const char* what;
        int resultID;
        int category;
    } cases[] = {
        {"an id that neither the catalogue nor the id table holds", 2999, 1},
        {"an item looked up under another category", kSword, 3},
    };
    FusionModuleManager* chamber = nullptr;
    for (const Case& c : cases) {
        // Drops the previous case's lines, so the count below covers this load alone.
        log.Clear();
        ASSERT_TRUE(
            LoadFormulas({{3, {{kKnife, 2}}, c.resultID, c.category, 1}, {4, {{kPistol, 2}}, kRifle, 1, 1}}));
        EXPECT_FALSE(Table().IsResultAvailable(3)) << c.what;
        EXPECT_TRUE(Table().IsResultAvailable(4)) << c.what;
        size_t reports = 0;
        // Adds 1 for a line that is both an error and names formula 3, otherwise 0.
        for (const auto& line : log.lines())
            reports += line.level == engine::LogLevel::Error &&
                       line.text.find("formula 3 makes item") != std::string::npos;
        EXPECT_EQ(reports, 1u) << c.what;
        if (!chamber) chamber = PlaceOpenChamber();
        engine::Ref<ItemInfo> a = Put("Weapons/Knife", {5, 1});
        engine::Ref<ItemInfo> b = Put("Weapons/Knife", {6, 1});
        chamber->AddModuleItems(a.Get());
        chamber->AddModuleItems(b.Get());
        const std::vector<int> before = WorldIds();
        chamber->SwitchCoverState();
        Frames(1);
        // Unlike contents that match no formula, which are consumed, contents that match one with
        // an unavailable result are kept and stay listed.
        EXPECT_TRUE(a && b) << c.what << ": the contents stay";
        EXPECT_EQ(chamber->mergeItems.size(), 2u);
        EXPECT_EQ(WorldIds(), before) << c.what << ": nothing is made";
        EXPECT_EQ(Table().GetFormulaState(3), FormulaState::Locked);
        EXPECT_FALSE(store->HasKey(Core::Data::FusionFormulaDataManager::UnlockKey(3)));
        EXPECT_TRUE(Toasts().empty());
        Seconds(2.8);
        EXPECT_TRUE(chamber->isOpen && !chamber->isMerging) << "the machine still runs its cycle";
        // The kept knives have to go, or the next case would start with two items already listed
        // and find four.
        ClearAllBut(chamber);
    }
}

// Checks the shipped data itself, so a formula added with a wrong result id or category fails
// here.
TEST_F(ChamberTest, EveryShippedFormulaMakesAnItemOfTheCatalogueWithATemplate) {
    std::string error;
    auto text = engine::ReadTextFile(engine::ContentPath("data/fusion_formulas.json"), &error);
    ASSERT_TRUE(text) << error;
    ASSERT_TRUE(Table().LoadFusionFormulaData(*text, "fusion_formulas.json"));
    // Without a minimum, an empty table would pass the loop below without checking anything.
    EXPECT_GE(Table().GetTotalCount(), 20);
    for (const auto& f : Table().GetAllFusionFormulaDatas())
        EXPECT_TRUE(f.resultAvailable) << "formula " << f.id << " makes " << f.resultID;
    // The log has to agree with the flags: no line at any level may report a result that cannot be
    // made.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("makes item"), std::string::npos) << line.text;
}

}  // namespace fusion_test
