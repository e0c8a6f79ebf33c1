// Shortcuts for drawn things: fades, colours and camera shake.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/fx/SkeletonAnimation.h"
#include "engine/render/fx/Tilemap.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Each test gets a new Runtime, creates its objects after it exists and moves time by hand with
// Advance. A tween writes to its component while frames run, so the checks read the component's
// fields straight after the clock moves.
class RenderTweensTest : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(RenderTweensTest, FadeMovesOnlyAlphaAndColourMovesTheWholeTint) {
    auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    sprite->color = Color(1, 0.5f, 0, 1);
    auto* dancer = GameObject::Create("d")->AddComponent<SkeletonAnimation>();
    auto* map = GameObject::Create("m")->AddComponent<Tilemap>();
    DOFade(sprite, 0, 0.4f).SetEase(Ease::Linear);
    DOColor(dancer, Color(0, 0, 1, 0.5f), 0.4f).SetEase(Ease::Linear);
    DOFade(map, 0.5f, 0.4f).SetEase(Ease::Linear);
    // 0.2 s is half of 0.4 s, so linear values sit midway: alpha 1 to 0 gives 0.5, while 1 to 0.5
    // gives 0.75.
    rt.Advance(0.2, 0.05);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f);
    EXPECT_NEAR(dancer->color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(dancer->color.a, 0.75f, 1e-5f);
    EXPECT_NEAR(map->color.a, 0.75f, 1e-5f);
    // The total is now 0.45 s, past the end, so exact comparison is possible.
    rt.Advance(0.25, 0.05);
    EXPECT_EQ(sprite->color, Color(1, 0.5f, 0, 0));
    EXPECT_EQ(dancer->color, Color(0, 0, 1, 0.5f));
}

TEST_F(RenderTweensTest, AFadeDiesWithItsSpriteComponent) {
    GameObject* go = GameObject::Create("s");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    bool done = false;
    DOFade(sprite, 0, 0.4f).OnComplete([&] { done = true; });
    rt.Advance(0.1, 0.05);
    Object::Destroy(sprite);  // the component alone; the object stays
    // The fade had 0.3 s left, so a completion would have had time to fire.
    rt.Advance(1, 0.05);
    EXPECT_FALSE(done);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(RenderTweensTest, CameraShakeMovesTheViewAndAlwaysEndsOnNoOffset) {
    // A fixed seed makes the lower bound on the mid-shake offset repeatable.
    Random::InitState(5);
    auto* camera = GameObject::Create("cam")->AddComponent<Camera>();
    DOShakeCamera(camera, 0.5f, 0.4f);
    rt.Advance(0.1, 0.02);
    Vector3 mid = camera->shakeOffset;
    EXPECT_GT(std::fabs(mid.x) + std::fabs(mid.y), 0.01f);
    EXPECT_LE(std::fabs(mid.x), 0.4f);
    EXPECT_EQ(mid.z, 0);
    DOShakeCamera(camera, 0.2f, Vector3{0.1f, 0.1f, 5});  // a second shake on top, with roll
    // Outlasts both shakes: the first has 0.4 s left, the second 0.2 s.
    rt.Advance(0.6, 0.02);
    EXPECT_EQ(camera->shakeOffset, Vector3{});
    EXPECT_EQ(camera->transform()->position(), Vector3{});  // the transform never moved
}

}  // namespace
