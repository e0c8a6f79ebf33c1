// The one-step move drives (MoveRotation, MovePosition) and sleeping: a body a drive holds where it
// rests falls asleep and sleeps on under the same drive, wakes for a new pose, a push or a body
// landing on it, and a drive held back by a joint or a wall leaves no gathered push behind.
#include "PhysicsTestKit.h"
#include "engine/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

class DriveSleep : public PhysicsTest {
protected:
    // Drives its body every physics step towards a fixed pose.
    struct Holder {
        Rigidbody2D* rb = nullptr;
        bool rotate = true;
        float rotation = 0;
        Vector2 position;
    };

    // A 2 x 0.2 bar hinged to the world at its left end, free between -30 and +10 degrees; gravity
    // lays it on its lower limit.
    GameObject* HingedBar() {
        BodyDef def;
        def.size = {2, 0.2f};
        GameObject* bar = MakeBody("Bar", {1, 3}, def);
        auto* hinge = bar->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-1, 0});
        hinge->SetLimits({-30, 10});
        hinge->SetUseLimits(true);
        return bar;
    }

    void Step(const Holder& h, int n) {
        for (int i = 0; i < n; ++i) {
            if (h.rotate)
                h.rb->MoveRotation(h.rotation);
            else
                h.rb->MovePosition(h.position);
            Steps(1);
        }
    }
};

struct HeldCase {
    const char* what;
    bool hinged;  // the hinged bar instead of a box on the ground
    bool rotate;
    float rotation;  // the drive's goal; for a box, its resting angle
};

// A drive towards the pose a body already rests in, or one a joint limit keeps it from.
const HeldCase kHeld[] = {{"a box turned to its resting angle", false, true, 0},
                          {"a box moved to its resting place", false, false, 0},
                          {"a bar turned past its hinge limit", true, true, -60}};

TEST_F(DriveSleep, ABodyHeldWhereItRestsFallsAsleepAndSleepsOn) {
    for (const HeldCase& c : kHeld) {
        MakeGround();
        GameObject* go = c.hinged ? HingedBar() : MakeBody("Box", {0, 0.5f}, {});
        auto* rb = go->GetComponent<Rigidbody2D>();
        Steps(60);  // comes to rest undriven
        Holder h{rb, c.rotate, c.rotation, rb->position()};
        Step(h, 60);
        EXPECT_TRUE(rb->IsSleeping()) << c.what << ": asleep after 1.2 s of stillness";
        Vector2 p = rb->position();
        float a = rb->rotation();
        Step(h, 100);
        EXPECT_TRUE(rb->IsSleeping()) << c.what << ": the same drive does not wake it";
        EXPECT_NEAR(rb->rotation(), a, 1e-4f) << c.what;
        EXPECT_LT((rb->position() - p).Magnitude(), 1e-5f) << c.what;
        if (c.hinged) {
            EXPECT_NEAR(rb->rotation(), -30.0f, 1.0f) << c.what << ": held by its limit";
        }
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(GameObject::Find("Ground"));
    }
}

TEST_F(DriveSleep, ASleepingDrivenBodyWakesForANewPoseAPushOrABodyLandingOnIt) {
    enum class Wake { NewRotation, NewPosition, Push, Landing };
    struct Case {
        const char* what;
        Wake wake;
    } cases[] = {{"a new rotation", Wake::NewRotation},
                 {"a new position", Wake::NewPosition},
                 {"a push", Wake::Push},
                 {"a box landing on it", Wake::Landing}};
    for (const Case& c : cases) {
        MakeGround();
        GameObject* box = MakeBody("Box", {0, 0.5f}, {});
        auto* rb = box->GetComponent<Rigidbody2D>();
        Steps(30);
        Holder h{rb, c.wake != Wake::NewPosition, 0, rb->position()};
        Step(h, 60);
        ASSERT_TRUE(rb->IsSleeping()) << c.what;
        GameObject* falling = nullptr;
        if (c.wake == Wake::NewRotation) h.rotation = 20;
        if (c.wake == Wake::NewPosition) h.position.x += 0.5f;
        if (c.wake == Wake::Push) rb->AddForce({3, 0}, ForceMode2D::Impulse);
        if (c.wake == Wake::Landing) falling = MakeBody("Falling", {0, 2.5f}, {});
        int awakeSteps = 0;
        for (int i = 0; i < 60; ++i) {
            Step(h, 1);
            awakeSteps += rb->IsAwake() ? 1 : 0;
        }
        EXPECT_GT(awakeSteps, 0) << c.what;
        if (c.wake == Wake::NewRotation) {
            EXPECT_NEAR(rb->rotation(), 20.0f, 1.0f) << c.what;
        }
        if (c.wake == Wake::NewPosition) {
            EXPECT_NEAR(rb->position().x, 0.5f, 0.02f) << c.what;
        }
        if (c.wake == Wake::Push) {
            EXPECT_GT(rb->position().x, 0.3f) << c.what;
        }
        if (falling) Object::DestroyImmediate(falling);
        Object::DestroyImmediate(box);
        Object::DestroyImmediate(GameObject::Find("Ground"));
    }
}

// Held back for a while (shorter than it takes to fall asleep), then let go: the body keeps no
// speed gathered from the held-back push (thousands of degrees or metres per second before), and
// stays about where it was held (a hinge only gives back its own stretch).
TEST_F(DriveSleep, ADriveHeldBackLeavesNoGatheredPushWhenItStops) {
    struct Case {
        const char* what;
        bool hinged;
        float spin, speed;  // the most left when the drive stops: degrees and metres per second
        float turn, drift;  // the most it moves afterwards: degrees and metres
    } cases[] = {{"a bar turned past its hinge limit", true, 100, 1, 8, 0.15f},
                 {"a box pushed into a wall", false, 1, 0.5f, 1, 0.02f}};
    for (const Case& c : cases) {
        GameObject* wall = MakeGround("Wall", {1.5f, 0}, {1, 4});
        GameObject* go = c.hinged ? HingedBar() : MakeBody("Box", {0.5f, 0}, {});
        auto* rb = go->GetComponent<Rigidbody2D>();
        Physics2D::SetGravity({0, -9.81f});
        if (c.hinged) Steps(60);  // down on its lower limit
        Physics2D::SetGravity({0, 0});
        Holder h{rb, c.hinged, -60, {3, 0}};
        Step(h, 20);
        Vector2 p = rb->position();
        float a = rb->rotation();
        EXPECT_LT(std::fabs(rb->angularVelocity()), c.spin) << c.what;
        EXPECT_LT(rb->velocity().Magnitude(), c.speed) << c.what;
        Steps(25);
        EXPECT_NEAR(rb->rotation(), a, c.turn) << c.what;
        EXPECT_LT((rb->position() - p).Magnitude(), c.drift) << c.what;
        Object::DestroyImmediate(go);
        Object::DestroyImmediate(wall);
    }
}

}  // namespace
}  // namespace physics_test
