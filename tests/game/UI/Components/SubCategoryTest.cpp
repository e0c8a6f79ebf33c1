// Foldable groups from the shipped group template: filling, folding after the animation, an unfold
// during the fold animation that stays unfolded, and the grid height the layout fixer gives.
#include "game/UI/Components/SubCategory.h"

#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/UI/Components/GridLayoutPrefHeightFix.h"
#include "game/UI/Components/ItemSlot.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using ::Core::Data::SubCategoryGroup;
using ::Core::Data::WorldItem;
using UI::Components::GridLayoutPrefHeightFix;
using UI::Components::SubCategory;

// Fills the shipped group template from three items through a callback that spawns real slots,
// then folds and unfolds it by tapping its button.
class SubCategoryTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        canvas = MakeCanvas();
        group.groupName = "基础方块";
        for (const char* name : {"Stone", "Wood", "Glass"}) {
            WorldItem item;
            item.name = name;
            item.prefab = engine::TemplateRef(engine::GameObject::CreatePrototype(name));
            group.items.push_back(item);
        }
        // The middle item is the disabled one, so the remaining slots must be Stone and Glass, in
        // that order, and slots[1] shows that the gap closed.
        group.items[1].enabled = false;
    }
    // Initialize decides which items get a slot and under which parent; the callback only spawns
    // the slot and sets its item. The frame afterwards comes before any tap on the fold button.
    SubCategory* MakeGroup() {
        auto* sub = Spawn("UI/HUD/SubCategoryGroup", canvas->transform())->GetComponent<SubCategory>();
        sub->Initialize(
            group, binding,
            [this](const UI::Components::CategoryBinding&, const WorldItem& item, engine::Transform* parent) {
                Spawn("UI/HUD/ItemSlot", parent)->GetComponent<UI::Components::ItemSlot>()->SetItem(item);
            });
        Frame();
        return sub;
    }
    // The same button works both ways, so a second call unfolds the group.
    void Fold(SubCategory* sub) { TapOn(sub->foldButton.Get()); }
    // The arrow rests at 0 degrees while the group is unfolded and at 180 once it is folded.
    static float ArrowAngle(SubCategory* sub) {
        return sub->foldButtonImage->transform()->localEulerAngles().z;
    }

    engine::Canvas* canvas = nullptr;
    SubCategoryGroup group;
    UI::Components::CategoryBinding binding;
};

TEST_F(SubCategoryTest, InitializeFillsTheEnabledItemsAndNamesTheGroup) {
    SubCategory* sub = MakeGroup();
    EXPECT_EQ(sub->groupNameText->GetText(), "基础方块");
    auto slots = sub->itemsContainer->GetComponentsInChildren<UI::Components::ItemSlot>(true);
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[1]->nameText->GetText(), "Glass");
    EXPECT_TRUE(sub->isExpanded);
    EXPECT_TRUE(sub->itemsContainer->activeSelf());
}

// isExpanded flips with the tap, but the container stays active until the shrinking ends. Code
// that needs to know whether the items are still on screen cannot rely on isExpanded alone.
TEST_F(SubCategoryTest, FoldingHidesTheItemsAfterItsAnimation) {
    SubCategory* sub = MakeGroup();
    Fold(sub);
    EXPECT_FALSE(sub->isExpanded);
    EXPECT_TRUE(sub->itemsContainer->activeSelf()) << "still shrinking";
    Wait(0.3);
    EXPECT_FALSE(sub->itemsContainer->activeSelf());
    EXPECT_NEAR(ArrowAngle(sub), 180, 0.01);
}

// The first fold is due to hide the container when it ends. Unfolding has to cancel that, or the
// items would vanish later although isExpanded is true.
TEST_F(SubCategoryTest, UnfoldingDuringTheFoldAnimationStaysUnfolded) {
    SubCategory* sub = MakeGroup();
    Fold(sub);   // down and up take two frames
    Wait(0.05);  // the fold is half-way
    Fold(sub);
    Wait(0.5);  // long past the end of the fold
    EXPECT_TRUE(sub->isExpanded);
    EXPECT_TRUE(sub->itemsContainer->activeSelf());
    // The container was caught part-way through shrinking, so its scale has to grow back to full
    // as well.
    EXPECT_NEAR(sub->itemsContainer->transform()->localScale().y, 1, 1e-4);
    EXPECT_NEAR(ArrowAngle(sub), 0, 0.01);
}

// Two items are enabled, yet the callback must not run at all, and a single error line names both
// missing parts.
TEST_F(SubCategoryTest, AGroupWithoutItsPartsSaysWhichAreMissing) {
    auto* go = engine::GameObject::Create("Bare", canvas->transform());
    auto* sub = go->AddComponent<SubCategory>();
    int created = 0;
    sub->Initialize(group, binding, [&created](auto&, auto&, auto*) { ++created; });
    EXPECT_EQ(created, 0);
    EXPECT_EQ(log.Count(game_test::ErrorLine(
                  "SubCategory missing required components: FoldButton=False, ItemsContainer=False")),
              1u);
}

// Height is padding plus rows of 100 with gaps of 8 between them. Nine children in four columns
// need three rows: 20 + 300 + 16 = 336. Five need two: 20 + 200 + 8 = 228. None leaves just the
// padding, 20.
TEST_F(SubCategoryTest, AGridGetsThePreferredHeightOfItsActiveRows) {
    struct Case {
        int active;
        float height;
    };
    const Case cases[] = {{9, 336}, {0, 20}, {4, 120}, {5, 228}};
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Grid", canvas->transform());
        // Stays asleep until the children exist, so the height is worked out from the full set
        // when the grid is first enabled.
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        auto* grid = go->AddComponent<engine::GridLayoutGroup>();
        grid->constraint = engine::GridConstraint::FixedColumnCount;
        grid->constraintCount = 4;
        grid->cellSize = {100, 100};
        grid->spacing = {8, 8};
        grid->padding.top = grid->padding.bottom = 10;
        auto* element = go->AddComponent<engine::LayoutElement>();
        auto* fix = go->AddComponent<GridLayoutPrefHeightFix>();
        for (int i = 0; i < c.active; ++i)
            engine::GameObject::Create("Cell", go->transform())->AddComponent<engine::RectTransform>();
        engine::GameObject::Create("Hidden", go->transform())->SetActive(false);  // not counted
        go->SetActive(true);
        EXPECT_FLOAT_EQ(element->preferredHeight(), c.height) << c.active << " children";
        EXPECT_EQ(fix->lastChildCount, c.active);

        // Enabled again with as many children: nothing is recomputed.
        element->SetPreferredHeight(-1);
        go->SetActive(false);
        go->SetActive(true);
        // No calculation here gives -1, so finding it untouched shows that the unchanged child
        // count skipped the work.
        EXPECT_FLOAT_EQ(element->preferredHeight(), -1);
        engine::Object::DestroyImmediate(go);
    }
    // Three children in one column make three rows: 3 * 50 + 2 * 5 = 160.
    EXPECT_FLOAT_EQ(GridLayoutPrefHeightFix::PreferredHeight(3, 0, 50, 0, 0, 5), 160)
        << "no columns counts as one";
}

}  // namespace
}  // namespace ui_game_test
