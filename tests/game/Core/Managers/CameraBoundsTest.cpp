// The camera's view stays inside the map rectangle; a view wider than the map sits at its centre.
#include "game/Core/Managers/CameraBounds.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::CameraBounds;
using engine::Vector2;

namespace {

TEST(CameraBoundsClamp, KeepsTheViewInsideTheMap) {
    struct Case {
        const char* name;
        Vector2 position;
        float halfWidth, halfHeight;
        Vector2 expected;
    };
    const Vector2 min{-20, -10}, max{20, 10};
    const Case cases[] = {
        {"inside", {3, -2}, 10, 5, {3, -2}},
        {"past the right and top", {50, 50}, 10, 5, {10, 5}},
        {"past the left and bottom", {-50, -50}, 10, 5, {-10, -5}},
        {"at the edges", {-10, 5}, 10, 5, {-10, 5}},
        {"view exactly as wide as the map", {7, 0}, 20, 5, {0, 0}},
        {"view wider than the map", {7, 3}, 25, 5, {0, 3}},
        {"view taller than the map", {7, 3}, 10, 12, {7, 0}},
    };
    for (const Case& c : cases) {
        Vector2 got = CameraBounds::Clamp(c.position, c.halfWidth, c.halfHeight, min, max);
        EXPECT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_EQ(got.y, c.expected.y) << c.name;
    }
    // An off-centre map pins to its own centre.
    Vector2 got = CameraBounds::Clamp({0, 0}, 30, 1, {10, -10}, {30, 10});
    EXPECT_EQ(got.x, 20);
}

class CameraBoundsTest : public game_test::GameTest {};

// After the frame's movers: a camera panned far away at size 5 and aspect 2 ends inside.
TEST_F(CameraBoundsTest, ClampsAfterEveryFrame) {
    engine::Screen::SetSize(400, 200);
    auto* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    auto* bounds = go->AddComponent<CameraBounds>();
    go->transform()->SetPosition({100, -100, -10});
    rt.Tick(0.02);
    EXPECT_EQ(bounds->camHeight, 5);
    EXPECT_EQ(bounds->camWidth, 10);
    engine::Vector3 p = go->transform()->position();
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, -5);
    EXPECT_EQ(p.z, -10);
    CameraBounds::WorldBounds world = bounds->GetWorldBounds();
    EXPECT_EQ(world.center.x, 0);
    EXPECT_EQ(world.extents.x, 20);
    EXPECT_EQ(world.extents.y, 10);
}

// With the interface covering parts of the screen, the open part is what stays inside the map; a
// framed map fills the open part with the map's width, as far as the zoom range allows.
TEST_F(CameraBoundsTest, TheOpenPartStaysInsideAndAFramedMapFillsIt) {
    engine::Screen::SetSize(400, 200);  // aspect 2
    auto* go = engine::GameObject::Create("Main Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    go->transform()->SetPosition({0, 0, -10});
    auto* bounds = go->AddComponent<CameraBounds>();
    rt.Tick(0.02);
    ASSERT_EQ(CameraBounds::Instance(), bounds);
    // A quarter of the screen covered on the left, a tenth at the bottom: the view is 20 x 10
    // units, so 5 units across and 1 up are covered.
    bounds->SetScreenInsets({100, 0, 20, 0});
    struct Case {
        const char* name;
        Vector2 panned;
        Vector2 expected;  // the camera's position after the clamp
    };
    const Case cases[] = {
        {"far left: the open part's left edge on the map's", {-100, 0}, {-15, 0}},
        {"far right: the view's right edge on the map's", {100, 0}, {10, 0}},
        {"far down: the open part's bottom on the map's", {0, -100}, {0, -6}},
        {"inside", {2, 1}, {2, 1}},
    };
    for (const Case& c : cases) {
        go->transform()->SetPosition({c.panned.x, c.panned.y, -10});
        rt.Tick(0.02);
        engine::Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.name;
    }

    // Framing: the map is 40 wide and the open part 3/4 of the view's width, 2 x size x 2 x 3/4:
    // size 40 / 3 = 13.3 is more than the widest zoom, which is taken instead.
    bounds->frameMinSize = 4;
    bounds->frameMaxSize = 8;
    bounds->FrameMap();
    rt.Tick(0.02);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
    CameraBounds::OpenView open = bounds->CurrentOpenView();
    EXPECT_NEAR(open.center.x, 0, 1e-4f) << "centred on the map";
    EXPECT_NEAR(open.halfWidth, 12, 1e-4f);
    bounds->frameMaxSize = 20;
    bounds->FrameMap();
    rt.Tick(0.02);
    EXPECT_NEAR(camera->orthographicSize, 40.0f / 3, 1e-3f);
    open = bounds->CurrentOpenView();
    EXPECT_NEAR(open.halfWidth, 20, 1e-3f) << "the map's width fills the open part";
    EXPECT_NEAR(open.center.x, 0, 1e-3f);
}

}  // namespace
