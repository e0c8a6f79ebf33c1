// Convex decomposition of polygon colliders, and the composed capsule.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/ShapeGeometry.h"

namespace physics_test {
namespace {

// Tests cutting polygons into convex pieces, first as plain functions without a Runtime, then
// through colliders in a simulated world. The collider tests look at the outcome: where a ball
// comes to rest, which points lie inside, and what remains after refused points. This helper
// supplies convex input of any size, with corners counter-clockwise from (r, 0).
std::vector<Vector2> RegularPolygon(int n, float r) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) p.push_back({r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n)});
    return p;
}

TEST(ConvexDecompose, PiecesAreConvexSmallAndCoverTheArea) {
    // The polygons come in both windings, which is why areas are compared by absolute value. The
    // 12-gon is already convex but has more points than a piece may hold, so it must be cut too.
    struct Case {
        const char* name;
        std::vector<Vector2> polygon;
    } cases[] = {
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"clockwise U", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}}},
        {"12-gon", RegularPolygon(12, 1)},
        {"star",
         {{0, 3},
          {0.7f, 1},
          {3, 1},
          {1.2f, -0.4f},
          {1.9f, -2.6f},
          {0, -1.2f},
          {-1.9f, -2.6f},
          {-1.2f, -0.4f},
          {-3, 1},
          {-0.7f, 1}}},
        {"collinear points on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vector2>> pieces;
        std::string error;
        ASSERT_TRUE(ConvexDecompose(c.polygon, 8, pieces, &error)) << c.name << ": " << error;
        float area = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_TRUE(IsConvex(piece)) << c.name;
            area += std::fabs(SignedArea(piece));
        }
        // Equal sums rule out lost or doubly covered area. The L, for example, is 3 x 1 plus 1 x
        // 2, so its pieces must add up to 5.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.polygon)), 1e-4f) << c.name;
    }
}

// Eight points are exactly the limit, so the limit is inclusive and no cut is made.
TEST(ConvexDecompose, ConvexSmallPolygonStaysWhole) {
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(ConvexDecompose(RegularPolygon(8, 1), 8, pieces));
    EXPECT_EQ(pieces.size(), 1u);
}

TEST(ConvexDecompose, RefusesWhatCannotBeCut) {
    // Three points on one line enclose no area and are refused with the same reason as two points.
    struct Case {
        std::vector<Vector2> polygon;
        const char* reason;
    } cases[] = {
        {{{0, 0}, {1, 1}}, "at least 3"},
        {{{0, 0}, {1, 0}, {2, 0}}, "at least 3"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "cross"},  // a bow tie
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vector2>> pieces;
        std::string error;
        EXPECT_FALSE(ConvexDecompose(c.polygon, 8, pieces, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

class ShapeTest : public PhysicsTest {};

// The notch is 2 wide with its floor at y 1, so a ball of radius 0.5 rests with its centre at 1.5.
// If the notch were filled in, as in a convex hull, it would stop at 3.5 on top of the arms.
TEST_F(ShapeTest, ConcavePolygonHoldsABallInItsNotch) {
    // A static U: a ball dropped into the notch rests inside it, below the arms' tops.
    GameObject* cup = GameObject::Create("Cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly->SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}}));
    EXPECT_GE(poly->pieceCount(), 2);
    BodyDef ball;
    ball.circle = true;
    ball.size = {1, 1};
    GameObject* b = MakeBody("Ball", {0, 5}, ball);
    Steps(150);
    EXPECT_NEAR(b->transform()->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(b->transform()->position().x, 0.0f, 0.05f);
}

// The log capture must exist before SetPoints is called, because the refusal is logged during that
// call. A refusal does not take the collider out of the world.
TEST_F(ShapeTest, BrokenPolygonIsRefusedWithAnError) {
    CaptureLog log;
    GameObject* go = GameObject::Create("Bowtie");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    EXPECT_FALSE(poly->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
    EXPECT_TRUE(
        log.ContainsSubstring("PolygonCollider2D on 'Bowtie': points refused: the polygon's edges cross"));
    EXPECT_EQ(poly->points().size(), 4u);  // the old square stays
    EXPECT_TRUE(poly->IsInWorld());
}

TEST_F(ShapeTest, CapsuleFollowsScaleWithRoundEnds) {
    GameObject* go = GameObject::Create("Capsule");
    go->transform()->SetLocalScale({2, 1, 1});
    auto* cap = go->AddComponent<CapsuleCollider2D>();
    cap->SetSize({1, 3});
    Bounds b = cap->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 3.0f, 1e-3f);
    // Round ends: a point at the box corner of the bounds is outside, the end's top is inside.
    EXPECT_FALSE(cap->OverlapPoint({0.95f, 1.45f}));
    EXPECT_TRUE(cap->OverlapPoint({0.0f, 1.45f}));
    EXPECT_TRUE(cap->OverlapPoint({0.95f, 0.0f}));
    // Horizontal: round on the left and right.
    go->transform()->SetLocalScale({1, 1, 1});
    // Now the radius is 0.5 and the end centres are at x 1 and -1. The point (1.45, 0.45) is 0.64
    // from the right centre, so outside.
    cap->SetDirection(CapsuleDirection2D::Horizontal);
    cap->SetSize({3, 1});
    b = cap->bounds();
    EXPECT_NEAR(b.size().x, 3.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-3f);
    EXPECT_FALSE(cap->OverlapPoint({1.45f, 0.45f}));
    EXPECT_TRUE(cap->OverlapPoint({1.45f, 0.0f}));
    EXPECT_TRUE(cap->OverlapPoint({0.0f, 0.45f}));
}

}  // namespace
}  // namespace physics_test
