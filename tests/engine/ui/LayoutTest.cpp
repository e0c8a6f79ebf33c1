// Layout groups, layout elements and fitters: where children go and how big containers get.
#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using namespace ui_test;

namespace {

// A child's place inside its parent: x from the left edge, y from the top edge, and size.
struct Placed {
    float x, yFromTop, width, height;
};

// World y grows upwards, so the distance from the top is the gap between the two upper edges. The
// child must have a parent RectTransform, as the result is used without a check.
Placed PlaceOf(RectTransform* child) {
    Rect p = child->parentRectTransform()->WorldRect();
    Rect c = child->WorldRect();
    return {c.x - p.x, p.yMax() - c.yMax(), c.width, c.height};
}

// Uses EXPECT rather than ASSERT, so one run reports all four values that are off, each with the
// child's name.
void ExpectPlaced(RectTransform* child, Placed want) {
    Placed got = PlaceOf(child);
    EXPECT_NEAR(got.x, want.x, 1e-3f) << child->gameObject()->name;
    EXPECT_NEAR(got.yFromTop, want.yFromTop, 1e-3f) << child->gameObject()->name;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << child->gameObject()->name;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << child->gameObject()->name;
}

class LayoutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    RectTransform* Container(Vector2 size) {
        return MakeBox("Container", canvas->rectTransform(), {0, 0}, size);
    }
    // A child with a LayoutElement asking for these sizes (-1: no opinion).
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH,
                         float flexW = -1, float flexH = -1, Vector2 ownSize = {40, 40}) {
        // The box starts at ownSize, 40 x 40 by default, which differs from the sizes the tests
        // expect, so a child the group failed to size shows up.
        RectTransform* c = MakeBox(name, parent, {0, 0}, ownSize);
        auto* le = c->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        le->SetFlexibleWidth(flexW);
        le->SetFlexibleHeight(flexH);
        return c;
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    RectTransform* box = Container({300, 400});
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The first pair is the horizontal padding, the second the vertical: a lands at x 10, y 20.
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    // The children need 230 of the 400 height. With forced expansion the spare 170 would be shared
    // among them and they would not keep their preferred heights.
    group->childForceExpandHeight = false;
    RectTransform* a = Child(box, "a", -1, 50);
    RectTransform* b = Child(box, "b", -1, 60);
    RectTransform* c = Child(box, "c", -1, 70);
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // No child asks for a width, yet each gets the full inner width, 300 - 10 - 10 = 280. Going
    // down, b starts at 20 + 50 + 5 = 75 and c at 75 + 60 + 5 = 140.
    ExpectPlaced(a, {10, 20, 280, 50});
    ExpectPlaced(b, {10, 75, 280, 60});
    ExpectPlaced(c, {10, 140, 280, 70});
    // The preferred height is what the content needs, 230, not the 400 the box has.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(box), 20 + 50 + 5 + 60 + 5 + 70 + 20);
}

TEST_F(LayoutTest, HorizontalGroupGivesSurplusToFlexibleChildren) {
    RectTransform* box = Container({500, 100});
    auto* group = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    // Forced expansion would let a and c take part of the surplus too.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    RectTransform* a = Child(box, "a", 100, 30);
    RectTransform* b = Child(box, "b", 100, 30, 1);
    RectTransform* c = Child(box, "c", 50, 30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    ExpectPlaced(a, {0, 0, 100, 30});
    ExpectPlaced(b, {110, 0, 330, 30});  // 500 - 270 preferred = 230 extra, all to the flexible child
    // 110 + 330 + 10 = 450, so the row ends exactly at the box's right edge, 500.
    ExpectPlaced(c, {450, 0, 50, 30});
}

TEST_F(LayoutTest, GroupThatDoesNotControlSizesOnlyPlacesChildren) {
    RectTransform* box = Container({400, 100});
    auto* group = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With size control off, the group reads the children's own rectangles, so plain boxes without
    // a LayoutElement will do.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->spacing = 20;
    RectTransform* a = MakeBox("a", box, {0, 0}, {60, 40});
    RectTransform* b = MakeBox("b", box, {0, 0}, {100, 80});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    // 180 wide in all, centred: starts at 110; each child centred in the 100 high row.
    ExpectPlaced(a, {110, 30, 60, 40});
    // b starts after a and the gap, 110 + 60 + 20 = 190, and is centred with (100 - 80) / 2 = 10
    // above it.
    ExpectPlaced(b, {190, 10, 100, 80});
}

TEST_F(LayoutTest, InactiveAndIgnoringChildrenAreLeftOut) {
    RectTransform* box = Container({300, 300});
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    RectTransform* a = Child(box, "a", -1, 50);
    // Both left-out children sit between a and b. If either took a slot, b would start at 100
    // instead of 50.
    RectTransform* hidden = Child(box, "hidden", -1, 50);
    RectTransform* floating = Child(box, "floating", -1, 50);
    RectTransform* b = Child(box, "b", -1, 50);
    hidden->gameObject()->SetActive(false);
    floating->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Read before the rebuild, to show afterwards that the group did not move the ignoring child.
    Vector2 floatingPos = floating->anchoredPosition();
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    ExpectPlaced(a, {0, 0, 300, 50});
    ExpectPlaced(b, {0, 50, 300, 50});
    EXPECT_EQ(floating->anchoredPosition(), floatingPos);
}

TEST_F(LayoutTest, GridFillsRowsWithFixedColumnCount) {
    RectTransform* box = Container({400, 100});
    auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {5, 5, 8, 8};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<RectTransform*> cells;
    // Seven cells in three columns make rows of 3, 3 and 1. Their own 10 x 10 size is replaced by
    // the cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(MakeBox("cell" + std::to_string(i), box, {0, 0}, {10, 10}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    ExpectPlaced(cells[0], {5, 8, 100, 50});
    ExpectPlaced(cells[2], {225, 8, 100, 50});
    // Index 4 is column 1, row 1: x = 5 + 100 + 10 = 115 and y = 8 + 50 + 5 = 63.
    ExpectPlaced(cells[4], {115, 63, 100, 50});
    // The third row starts at 8 + 2 * 55 = 118, below the 100 high box: the grid lets rows run
    // over rather than shrink them.
    ExpectPlaced(cells[6], {5, 118, 100, 50});
    // Three rows: 8 + 3 * 50 + 2 * 5 + 8.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(box), 176);
    // The width follows from the fixed column count, 325, whatever the box's own 400.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(box), 5 + 3 * 100 + 2 * 10 + 5);
}

TEST_F(LayoutTest, FlexibleGridTakesAsManyColumnsAsFit) {
    RectTransform* box = Container({340, 100});
    auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 40};
    grid->spacing = {20, 10};
    for (int i = 0; i < 5; ++i) MakeBox("cell" + std::to_string(i), box, {0, 0}, {10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    int columns = 0, rows = 0;
    grid->CellCounts(columns, rows);
    // An exact fit is the edge case: gaps lie only between columns. Counting one after each cell
    // would need 360 and leave two columns.
    EXPECT_EQ(columns, 3);  // 3 * 100 + 2 * 20 = 340 exactly
    // Five cells in three columns take two rows.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(box), 2 * 40 + 10);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAGridWithItsItems) {
    // A scroll list's content: top-anchored, stretched across, as tall as its rows.
    RectTransform* content =
        MakeElement("Content", canvas->rectTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {10, 10};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 4;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    // Just the height is fitted. The width stays with the anchors, which stretch the content
    // across the canvas.
    fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 9; ++i) MakeBox("item" + std::to_string(i), content, {0, 0}, {10, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // Nine items in four columns need three rows, 470 high.
    EXPECT_FLOAT_EQ(content->rect().height, 3 * 150 + 2 * 10);
    EXPECT_FLOAT_EQ(content->rect().width, 1920);  // still stretched
    // Thirteen items is the first count of these that needs a fourth row with one cell in it;
    // twelve would still fit in three.
    for (int i = 9; i < 13; ++i) MakeBox("item" + std::to_string(i), content, {0, 0}, {10, 10});
    rt.Tick(1.0 / 60);  // the frame's layout pass catches the new items
    EXPECT_FLOAT_EQ(content->rect().height, 4 * 150 + 3 * 10);
}

TEST_F(LayoutTest, NestedGroupsReportTheirNeeds) {
    RectTransform* outer = Container({600, 600});
    auto* column = outer->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    column->spacing = 10;
    // The row has no LayoutElement, so the column can learn its height only from the row's own
    // group. Its 10 x 10 start size must not survive.
    RectTransform* row = MakeBox("row", outer, {0, 0}, {10, 10});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {0, 0, 4, 6};
    h->childForceExpandHeight = false;  // else the row would claim the column's spare height
    Child(row, "tall", 50, 80);
    Child(row, "short", 50, 30);
    RectTransform* below = Child(outer, "below", -1, 20);
    // Called on the outer box alone, though the row's needs must be known before the column can
    // place what follows it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
    // 80 + 4 + 6 = 90; the 30 high child does not count, as children side by side share the
    // height.
    ExpectPlaced(row, {0, 0, 600, 90});  // the tallest child plus padding
    // Starts after the row and the column's spacing, 90 + 10 = 100.
    ExpectPlaced(below, {0, 100, 600, 20});
}

}  // namespace
