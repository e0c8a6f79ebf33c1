// The flying cloud in the World scene: a finger drags it (it is dynamic meanwhile), and let go
// below its starting height it climbs back at 2 units/s, its sideways speed dying away.
#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Props/JinDouYun.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using engine::Vector2;
using Gameplay::Props::JinDouYun;

class JinDouYunTest : public world_test::WorldTest {
protected:
    JinDouYun* Cloud(Vector2 at) {
        // The height given here is the one the cloud is later expected to climb back to. The frame
        // run before returning lets the new object start up before a test reads it.
        engine::GameObject* go =
            engine::Instantiate(Template("Props/FlyingCloud"), {at.x, at.y, 0},
                                engine::Quaternion::Identity(), spawner->PropsContainer());
        Frames(1);
        return go->GetComponent<JinDouYun>();
    }
    static float Y(const JinDouYun* c) { return c->transform()->position().y; }
};

TEST_F(JinDouYunTest, FloatsStillWhereItWasMade) {
    JinDouYun* cloud = Cloud({0, 4});
    auto* rb = cloud->TargetRigidbody();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->gravityScale(), 0);
    Seconds(2);
    EXPECT_NEAR(Y(cloud), 4, 1e-4f);
}

TEST_F(JinDouYunTest, DraggedDownItIsDynamicAndLetGoItClimbsBackAtTwoPerSecond) {
    JinDouYun* cloud = Cloud({0, 4});
    auto* rb = cloud->TargetRigidbody();
    Down({0, 4});
    EXPECT_FALSE(rb->isKinematic()) << "dynamic while dragged";
    EXPECT_TRUE(cloud->IsDragged());
    // Thirty small moves take the finger from (0, 4) to (1.5, 1), 3 units down. The sideways part
    // gives the cloud some x speed to lose after release.
    for (int i = 1; i <= 30; ++i) MoveTo({i * 0.05f, 4 - i * 0.1f});
    Seconds(0.5);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_LT(Y(cloud), 2) << "follows the finger down";
    // Released at the point of the last move, so letting go adds no jump of its own.
    Up({1.5f, 1});
    EXPECT_TRUE(rb->isKinematic());
    Frames(2);
    // The climb is measured from wherever the cloud really is, since it may lag behind the finger:
    // 0.5 s at 2 units/s is 1 unit.
    const float from = Y(cloud);
    Seconds(0.5);
    EXPECT_NEAR(Y(cloud) - from, 1, 0.1f) << "2 units per second";
    // From y = 1 the way back takes 1.5 s, so this wait also covers a stop at the top.
    Seconds(3);
    EXPECT_NEAR(Y(cloud), 4, 0.1f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);
    Seconds(1);
    EXPECT_NEAR(Y(cloud), 4, 0.1f) << "stays at its starting height";
}

TEST_F(JinDouYunTest, ItsSidewaysSpeedFallsToNinetyFivePercentEachStep) {
    JinDouYun* cloud = Cloud({0, 4});
    auto* rb = cloud->TargetRigidbody();
    rb->SetVelocity({4, 0});
    // One tick is one step of decay: 4 becomes 3.8, then 3.61 after the second.
    rt.Tick(0.02);
    EXPECT_NEAR(rb->velocity().x, 4 * 0.95f, 1e-3f);
    rt.Tick(0.02);
    EXPECT_NEAR(rb->velocity().x, 4 * 0.95f * 0.95f, 1e-3f);
}

}  // namespace
