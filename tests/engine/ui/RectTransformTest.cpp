// Rect transform maths: anchors, pivots, sizes, corners and conversions between screen and local.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

// Checks element placement against numbers worked out by hand, mostly for children of one 400 x
// 300 box centred on the canvas. The tests build an element from anchors, pivot, position and
// size, or alter it or its parent afterwards, then read back local rectangles, world corners or
// anchored positions. World positions here are screen pixels with y pointing up. Where the screen
// size changes, a tick has to run before the canvas is read. The scale factor table stands apart
// and needs no scene, as it calls the scaler directly.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect localRect;
    Vector2 worldMin, worldMax;
};

class RectTransformTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // 400 x 300 in the middle of a 1920 x 1080 screen: x 760..1160, y 390..690.
        parent = MakeBox("Parent", canvas->rectTransform(), {0, 0}, {400, 300});
    }
    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // Each row follows one sum: the anchor point or span in the parent, plus anchoredPosition,
    // gives the pivot, and the size extends around that. Off-centre row: the anchor is at 760 +
    // 0.25 * 400 = 860 and 390 + 0.75 * 300 = 615. The local rectangle starts at -0.25 * 80 = -20
    // and -0.75 * 40 = -30, so the world minimum is (840, 585).
    const AnchorCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {910, 515},
         {1010, 565}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {770, 410},
         {870, 460}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {-100, -50, 100, 50},
         {1050, 620},
         {1150, 670}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -130, 380, 260},
         {770, 410},
         {1150, 670}},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 60},
         {-200, -60, 400, 60},
         {760, 620},
         {1160, 680}},
        {"off-centre pivot and anchor",
         {0.25f, 0.75f},
         {0.25f, 0.75f},
         {0.25f, 0.75f},
         {0, 0},
         {80, 40},
         {-20, -30, 80, 40},
         {840, 585},
         {920, 625}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* r =
            MakeElement(c.name, parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        EXPECT_EQ(r->rect(), c.localRect);
        // The corners run bottom-left, top-left, top-right, bottom-right; later tests rely on
        // index 2 being the top-right.
        Vector3 corners[4];
        r->GetWorldCorners(corners);
        ExpectNear(corners[0], c.worldMin);
        ExpectNear(corners[1], {c.worldMin.x, c.worldMax.y});
        ExpectNear(corners[2], c.worldMax);
        ExpectNear(corners[3], {c.worldMax.x, c.worldMin.y});
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    // With stretched anchors sizeDelta is the difference from the parent's size, and the centred
    // pivot splits it evenly: -20 across gives 10 in from the left and 10 in from the right.
    RectTransform* r = MakeElement("r", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    ExpectNear(r->offsetMin(), {10, 20});
    ExpectNear(r->offsetMax(), {-10, -20});
    // Moving one corner must leave offsetMax at (-10, -20), so both the size and the position
    // change: the width becomes 360 and the left edge 760 + 30 = 790.
    r->SetOffsetMin({30, 0});  // left edge 30 in, bottom edge on the parent's
    EXPECT_EQ(r->rect().width, 400 - 30 - 10);
    EXPECT_EQ(r->rect().height, 300 - 20);
    EXPECT_EQ(r->WorldRect(), (Rect{790, 390, 360, 280}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsStretching) {
    RectTransform* r = MakeElement("r", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The requested 300 is stored as a difference from the parent's 400, hence a sizeDelta of
    // -100. The anchors must not move, or the child would stop following the parent.
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_EQ(r->sizeDelta(), (Vector2{-100, 0}));
    EXPECT_EQ(r->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(r->rect().width, 300);
    parent->SetSizeDelta({600, 300});  // the parent grows; the child still stretches, 100 narrower
    EXPECT_EQ(r->rect().width, 500);
}

TEST_F(RectTransformTest, InsetFromParentEdgeAnchorsToThatEdge) {
    RectTransform* r = MakeBox("r", parent, {0, 0}, {10, 10});
    // Each call settles one axis only, so the second must leave the first one's result alone. The
    // bottom edge comes from 690 - 10 - 50 = 630.
    r->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 50);
    r->SetInsetAndSizeFromParentEdge(RectEdge::Left, 20, 80);
    EXPECT_EQ(r->WorldRect(), (Rect{780, 630, 80, 50}));  // top at 690 - 10, left at 760 + 20
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* corner = MakeElement("corner", parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
    // The parent grows around its centre (960, 540), so its top-right corner moves to (1260, 790).
    // The child's stored position stays the same and only its world place changes.
    parent->SetSizeDelta({600, 500});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
    Vector3 c[4];
    corner->GetWorldCorners(c);
    ExpectNear(c[2], {960 + 300 - 10, 540 + 250 - 10});
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyUpdatesAnchoredPosition) {
    RectTransform* r = MakeElement("r", parent, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    // Anchor and pivot are both at the bottom-left, so the anchored position is simply the world
    // position minus the parent's corner (760, 390).
    r->transform()->SetPosition({800, 500, 0});  // a tween or a drag moving the element
    ExpectNear(r->anchoredPosition(), {800 - 760, 500 - 390});
    // Widening by 20 around the centre moves the parent's left edge 10 to the left, and the child
    // goes with it from 800 to 790.
    parent->SetSizeDelta({420, 300});  // a later layout change keeps that place relative to the anchor
    ExpectNear(r->transform()->position(), {800 - 10, 500});
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrAnchoredPositionAsAsked) {
    RectTransform* other =
        MakeElement("other", canvas->rectTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    RectTransform* a = MakeBox("a", parent, {0, 0}, {20, 20});
    RectTransform* b = MakeBox("b", parent, {0, 0}, {20, 20});
    // Passing true keeps the world position and recomputes the anchored one. The new parent covers
    // 100..300 on both axes, so its centre, where the child is anchored, is (200, 200).
    a->transform()->SetParent(other->transform(), true);
    ExpectNear(a->transform()->position(), {960, 540});
    ExpectNear(a->anchoredPosition(), {960 - 200, 540 - 200});
    // Passing false keeps the anchored position instead, so the box jumps to wherever that lands
    // in the new parent.
    b->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(b->anchoredPosition(), (Vector2{0, 0}));
    ExpectNear(b->transform()->position(), {200, 200});  // the centre of its new parent
}

TEST_F(RectTransformTest, ScreenPointToLocalPointFollowsScaleMirrorAndTurn) {
    RectTransform* r = MakeBox("r", parent, {100, 50}, {100, 100});  // centred at (1060, 590)
    struct Case {
        const char* name;
        Vector3 scale;
        float angle;
        Vector2 screen, local;
    };
    // The screen point is (10, 10) away from the centre in every row, and the local point undoes
    // the element's own transform. After a quarter turn anticlockwise, local x points up the
    // screen and local y points left, which gives (10, -10).
    const Case cases[] = {
        {"plain", {1, 1, 1}, 0, {1070, 600}, {10, 10}},
        {"scaled twice", {2, 2, 1}, 0, {1070, 600}, {5, 5}},
        {"mirrored in x", {-1, 1, 1}, 0, {1070, 600}, {-10, 10}},
        {"quarter turn", {1, 1, 1}, 90, {1070, 600}, {10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scale and angle are both set on every pass, so no row inherits the one before.
        r->transform()->SetLocalScale(c.scale);
        r->transform()->SetLocalEulerAngles({0, 0, c.angle});
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, c.screen, &local));
        ExpectNear(local, c.local);
    }
    // A zero scale cannot be inverted, so even the element's own centre gives no answer. The
    // quarter turn from the last row is still in place and makes no difference.
    r->transform()->SetLocalScale({0, 1, 1});  // collapsed: no local point
    Vector2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(r, {1060, 590}, &local));
}

TEST_F(RectTransformTest, LayoutsHoldAtTwoScreenSizes) {
    // Match height: a 2400 x 1080 phone sees the same height and more width.
    RectTransform* topRight =
        MakeElement("tr", canvas->rectTransform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100});
    RectTransform* bottomLeft =
        MakeElement("bl", canvas->rectTransform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100});
    RectTransform* centre = MakeBox("c", canvas->rectTransform(), {0, 0}, {200, 100});
    struct Case {
        int width, height;
        Rect topRight, bottomLeft, centre;
    };
    // At 1280 x 720 one unit is 2/3 of a pixel, so margins and sizes shrink together: the 200 x
    // 100 box becomes about 133.3 x 66.7 and starts at 640 - 66.7 = 573.3. At 2400 wide the scale
    // stays 1 and only the anchor points move.
    const Case cases[] = {
        {1920, 1080, {1810, 970, 100, 100}, {10, 10, 100, 100}, {860, 490, 200, 100}},
        {2400, 1080, {2290, 970, 100, 100}, {10, 10, 100, 100}, {1100, 490, 200, 100}},
        {1280,
         720,
         {1280 - 10 * 2 / 3.0f - 100 * 2 / 3.0f, 720 - 110 * 2 / 3.0f, 100 * 2 / 3.0f, 100 * 2 / 3.0f},
         {10 * 2 / 3.0f, 10 * 2 / 3.0f, 100 * 2 / 3.0f, 100 * 2 / 3.0f},
         {640 - 100 * 2 / 3.0f, 360 - 50 * 2 / 3.0f, 200 * 2 / 3.0f, 100 * 2 / 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        rt.Tick(1.0 / 60);  // canvases follow the screen before drawing
        // Thirds have no exact float form, so the fields are compared one by one with a tolerance.
        auto near = [](Rect a, Rect b) {
            EXPECT_NEAR(a.x, b.x, 1e-3f);
            EXPECT_NEAR(a.y, b.y, 1e-3f);
            EXPECT_NEAR(a.width, b.width, 1e-3f);
            EXPECT_NEAR(a.height, b.height, 1e-3f);
        };
        near(topRight->WorldRect(), c.topRight);
        near(bottomLeft->WorldRect(), c.bottomLeft);
        near(centre->WorldRect(), c.centre);
    }
}

// In match mode, match 0 follows the width and 1 follows the height; the Expand and Shrink rows
// leave it at 0.
struct ScaleCase {
    const char* name;
    ScreenMatchMode mode;
    float match;
    float width, height;
    float scale;
};

TEST(CanvasScalerTest, ScaleFactorFromReferenceResolution) {
    // For 2400 x 1080 the width ratio is 1.25 and the height ratio 1. Halfway blends them by
    // powers, giving sqrt(1.25), about 1.118, and not the plain average 1.125. Expand takes the
    // smaller ratio and Shrink the larger. At 1280 x 720 both ratios are 2/3, so the match value
    // has no influence.
    const ScaleCase cases[] = {
        {"reference size", ScreenMatchMode::MatchWidthOrHeight, 0, 1920, 1080, 1},
        {"wide phone, match width", ScreenMatchMode::MatchWidthOrHeight, 0, 2400, 1080, 1.25f},
        {"wide phone, match height", ScreenMatchMode::MatchWidthOrHeight, 1, 2400, 1080, 1},
        {"wide phone, halfway", ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2400, 1080, std::sqrt(1.25f)},
        {"small screen", ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1280, 720, 2 / 3.0f},
        {"expand keeps the reference visible", ScreenMatchMode::Expand, 0, 2400, 1080, 1},
        {"shrink fills the screen", ScreenMatchMode::Shrink, 0, 2400, 1080, 1.25f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference resolution is never set here, so the expected factors rest on the scaler's
        // default of 1920 x 1080.
        CanvasScaler scaler;
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.width, c.height), c.scale, 1e-5f);
    }
}

TEST_F(RectTransformTest, CanvasCoversTheScreenInCanvasUnits) {
    Screen::SetSize(2400, 1080);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;  // match width: 1.25 pixels per unit
    // The new screen size and match value show up in the canvas only after a tick. Its own
    // rectangle is then in units, 2400 / 1.25 = 1920 by 1080 / 1.25 = 864, while the world
    // rectangle stays in pixels.
    rt.Tick(1.0 / 60);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
    EXPECT_EQ(canvas->rectTransform()->rect().width, 1920);
    EXPECT_EQ(canvas->rectTransform()->rect().height, 864);
    EXPECT_EQ(canvas->rectTransform()->WorldRect(), (Rect{0, 0, 2400, 1080}));
}

}  // namespace
