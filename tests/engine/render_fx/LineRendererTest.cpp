// Lines: the triangles they make (corners, widths, colours, loops) and what they draw.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/fx/LineGeometry.h"
#include "engine/render/fx/LineRenderer.h"
#include "tests/engine/render_fx/FxFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

// Checks how a list of points becomes a strip of triangles, and how a LineRenderer feeds and draws
// that strip. Build calls BuildLineGeometry with a width and a colour that change linearly along
// the line, so the geometry tests need no scene. The fixture tests set up a LineRenderer on a
// GameObject and read back its points, its geometry or the pixels of a captured frame. Vertices
// come in pairs in point order, the left side of the direction of travel first, so point i owns
// vertices 2i and 2i + 1.
LineGeometry Build(std::vector<Vector2> pts, bool loop = false, float w0 = 1, float w1 = 1,
                   Color c0 = Color::White(), Color c1 = Color::White()) {
    LineGeometry g;
    BuildLineGeometry(
        pts, loop, [=](float t) { return w0 + (w1 - w0) * t; },
        [=](float t) { return Color::Lerp(c0, c1, t); }, g);
    return g;
}

void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(LineGeometry, AStraightLineIsARectangleOfItsWidth) {
    LineGeometry g = Build({{0, 0}, {2, 0}});
    ASSERT_EQ(g.vertices.size(), 4u);
    ExpectNear(g.vertices[0].position, {0, 0.5f});
    ExpectNear(g.vertices[1].position, {0, -0.5f});
    ExpectNear(g.vertices[2].position, {2, 0.5f});
    ExpectNear(g.vertices[3].position, {2, -0.5f});
    EXPECT_EQ(g.indices.size(), 6u);
}

TEST(LineGeometry, WidthsAndColoursBlendAlongTheLengthAndEndExactly) {
    Color red(1, 0, 0), blue(0, 0, 1);
    // The segments are 1 and 3 long, so the middle point lies at t = 1/4 by distance. Spacing t by
    // point index would put it at 1/2, with width 1.
    LineGeometry g = Build({{0, 0}, {1, 0}, {4, 0}}, false, 2, 0, red, blue);
    ExpectNear(g.vertices[0].position, {0, 1});
    ExpectNear(g.vertices[2].position, {1, 0.75f});  // a quarter of the way: width 1.5
    ExpectNear(g.vertices[4].position, {4, 0});
    EXPECT_EQ(g.vertices[0].color, red);
    EXPECT_EQ(g.vertices[5].color, blue);
    EXPECT_FLOAT_EQ(g.vertices[2].uv.x, 0.25f);
}

TEST(LineGeometry, CornersMeetOnTheirBisectorAndSharpOnesAreCapped) {
    // A right angle: the corner's offset is half a width times the square root of two.
    LineGeometry right = Build({{0, 0}, {2, 0}, {2, 2}});
    // The segments' left normals are (0, 1) and (-1, 0). Half a width along both moves (2, 0) by
    // (-0.5, 0.5), and the other side gets the opposite offset.
    ExpectNear(right.vertices[2].position, {1.5f, 0.5f});
    ExpectNear(right.vertices[3].position, {2.5f, -0.5f});
    // Nearly doubling back: the offset stops at the cap.
    LineGeometry sharp = Build({{0, 0}, {2, 0}, {0, 0.05f}});
    // The two segments are about 0.025 radians short of a full reversal, so an uncapped mitre
    // would reach some 80 half widths. The cap is a multiple of the half width, hence 0.5 *
    // kMaxMiter.
    float offset = (sharp.vertices[2].position - Vector2{2, 0}).Magnitude();
    EXPECT_NEAR(offset, 0.5f * kMaxMiter, 1e-3f);
}

TEST(LineGeometry, RepeatedPointsAreDroppedAndTooFewPointsDrawNothing) {
    EXPECT_TRUE(Build({}).indices.empty());
    EXPECT_TRUE(Build({{1, 1}}).indices.empty());
    // Two equal points collapse into one, which leaves no segment to take a direction from.
    EXPECT_TRUE(Build({{1, 1}, {1, 1}}).indices.empty());
    LineGeometry g = Build({{0, 0}, {0, 0}, {1, 0}, {1, 0}});
    EXPECT_EQ(g.vertices.size(), 4u);
}

TEST(LineGeometry, ALoopClosesBackToItsStart) {
    LineGeometry open = Build({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    LineGeometry closed = Build({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
    // Six indices per segment: three segments make 18, and the closing one brings the loop to 24.
    EXPECT_EQ(open.indices.size(), 18u);
    EXPECT_EQ(closed.indices.size(), 24u);
    // The first corner of a closed square is mitred too.
    ExpectNear(closed.vertices[0].position, {0.5f, 0.5f});
    // The last pair repeats the start, not the fourth point, so the closing segment has end
    // vertices of its own.
    ExpectNear(closed.vertices.back().position, {-0.5f, -0.5f});
}

class LineRendererTest : public FxFixture {};

TEST_F(LineRendererTest, PositionsEditAndLocalSpaceFollowsTheTransform) {
    auto* line = GameObject::Create("rope")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 0, 0});
    line->SetPositionCount(4);  // new points copy the last one
    EXPECT_EQ(line->GetPosition(3), (Vector3{1, 0, 0}));
    line->SetPositions({{0, 0, 0}, {1, 0, 0}});
    line->transform()->SetPosition({3, 1, 0});
    line->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(line->WorldPoints()[1], (Vector2{1, 0}));  // world space ignores the transform
    line->useWorldSpace = false;
    // Scale first, then position: 1 * 2 + 3 = 5 and 0 * 2 + 1 = 1.
    EXPECT_EQ(line->WorldPoints()[1], (Vector2{5, 1}));
    // Widths stay in world units under the scale.
    LineGeometry g;
    line->BuildGeometry(g);
    // The pair is one full width apart. It would be 0.2 if the scale of 2 reached the width.
    EXPECT_NEAR(g.vertices[0].position.y - g.vertices[1].position.y, 0.1f, 1e-5f);
}

TEST_F(LineRendererTest, DrawsAThickLineInItsColours) {
    auto* line = GameObject::Create("beam")->AddComponent<LineRenderer>();
    line->SetPositions({{-4, 0, 0}, {4, 0, 0}});
    line->SetWidth(1, 1);
    line->SetColors(Color(1, 0, 0), Color(0, 0, 1));
    Image img = Capture();
    // At x = -3.9 the blend has already gone 0.1 / 8 of the way to blue, so the tolerance is wider
    // than usual.
    EXPECT_TRUE(Near(At(img, {-3.9f, 0}), kRed, 10));
    EXPECT_TRUE(Near(At(img, {3.9f, 0.3f}), kBlue, 10));
    Color32 mid = At(img, {0, 0});
    EXPECT_NEAR(mid.r, 128, 8);
    EXPECT_NEAR(mid.b, 128, 8);
    EXPECT_TRUE(Near(At(img, {0, 0.7f}), kBackground));
    // The line stops at x = 4, with no cap reaching past its end.
    EXPECT_TRUE(Near(At(img, {4.3f, 0}), kBackground));
}

}  // namespace
