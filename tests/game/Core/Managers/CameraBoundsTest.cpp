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

}  // namespace
