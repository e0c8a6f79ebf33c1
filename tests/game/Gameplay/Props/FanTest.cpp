// A knocked fan spins up for 3 s, then blows for good; knocks during the spin-up change nothing,
// and a fan deleted while spinning up never blows.
#include "engine/core/Runtime.h"
#include "engine/core/Timers.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/Gameplay/Props/Fan.h"
#include "tests/game/Gameplay/Props/PropWorld.h"

namespace game_test {
namespace {

using Gameplay::Props::Fan;

class FanTest : public PropWorld {
protected:
    // Calls the collision handler directly with an empty collision, so a test picks the moment of
    // the knock and needs no second body.
    static void Knock(Fan* fan) { fan->OnCollisionEnter2D(engine::Collision2D{}); }
    // Reads the effector itself rather than the fan's own flag, so the tests can check that the
    // two agree.
    static bool Wind(const Fan* fan) { return fan->areaEffector->IsActiveAndEnabled(); }
};

TEST_F(FanTest, SpinsUpOnceThenBlowsThreeSecondsAfterTheFirstKnock) {
    Fan* fan = PlaceWith<Fan>("Props/Fan", {0, 5});
    // A static body hangs at height 5 without falling, which leaves the calls to Knock as its
    // knocks.
    fan->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
    Seconds(0.1);
    EXPECT_FALSE(fan->IsSpinningUp());
    EXPECT_FALSE(Wind(fan));

    Knock(fan);
    EXPECT_TRUE(fan->IsSpinningUp());
    Seconds(2);
    Knock(fan);  // a second knock does not start the spin-up again
    // This makes 2.9 s since the first knock, just short of 3, and the next wait makes 3.1. A
    // spin-up restarted by the second knock would end only at 5 s.
    Seconds(0.9);
    EXPECT_FALSE(fan->IsBlowing());
    EXPECT_FALSE(Wind(fan));
    Seconds(0.2);
    EXPECT_TRUE(fan->IsBlowing());
    EXPECT_FALSE(fan->IsSpinningUp());
    EXPECT_TRUE(Wind(fan));
    Knock(fan);
    EXPECT_FALSE(fan->IsSpinningUp());
}

TEST_F(FanTest, ItsWindPushesACrateAway) {
    Ground(-1);
    Fan* fan = PlaceWith<Fan>("Props/Fan", {0, -0.4f});
    engine::GameObject* crate = Place("Props/Crate", {2, -0.5f});
    Seconds(1);
    const float before = crate->transform()->position().x;
    // Landing starts the 3 s spin-up, so after 1 s the wind cannot have begun and any shift here
    // has another cause.
    EXPECT_NEAR(before, 2, 0.05f) << "the crate moves before the wind starts";
    Seconds(3);
    ASSERT_TRUE(fan->IsBlowing()) << "landing on the ground knocks it";
    EXPECT_GT(crate->transform()->position().x, before + 1);
}

TEST_F(FanTest, AFanDeletedWhileSpinningUpLeavesNoTimerBehind) {
    Fan* fan = PlaceWith<Fan>("Props/Fan", {0, 5});
    Seconds(0.1);
    // Taken before the knock, so timers that other objects hold do not count.
    const size_t before = rt.timers().PendingCount();
    Knock(fan);
    EXPECT_EQ(rt.timers().PendingCount(), before + 1);
    Seconds(1);
    engine::Object::Destroy(fan->gameObject());
    Seconds(0.1);
    EXPECT_EQ(rt.timers().PendingCount(), before);
    // Runs past the 3 s mark of the knock, when a leftover callback would reach the destroyed fan.
    Seconds(3);
}

}  // namespace
}  // namespace game_test
