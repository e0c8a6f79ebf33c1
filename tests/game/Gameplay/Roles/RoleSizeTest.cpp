// Size changes: the steps of growing and shrinking, one animation at a time with the parts' physics
// off, the big head, the glide, and the factors by which size scales a role's fight.
#include <cmath>

#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

// Both physics helpers below walk this list, so a part left out of it would escape their checks.
constexpr Gameplay::Roles::ROLE_BODY_PART_TYPE kParts[] = {
    Gameplay::Roles::ROLE_BODY_PART_TYPE::HEAD,      Gameplay::Roles::ROLE_BODY_PART_TYPE::BODY,
    Gameplay::Roles::ROLE_BODY_PART_TYPE::LEFT_HAND, Gameplay::Roles::ROLE_BODY_PART_TYPE::RIGHT_HAND,
    Gameplay::Roles::ROLE_BODY_PART_TYPE::LEFT_LEG,  Gameplay::Roles::ROLE_BODY_PART_TYPE::RIGHT_LEG};

class RoleSizeTest : public game_test::RagdollWorld {
protected:
    static bool Simulated(Role* role) {
        bool all = true;
        for (Part p : kParts) all = all && role->GetPartRb(p)->simulated();
        return all;
    }
    // Not the negation of Simulated: with some parts on and others off both return false, so a
    // half-switched rig fails whichever of the two a test expects.
    static bool NoneSimulated(Role* role) {
        for (Part p : kParts)
            if (role->GetPartRb(p)->simulated()) return false;
        return true;
    }
};

// Above 1 a step is a whole unit, below it a quarter; at 4 and at 0.25 a further call leaves the
// scale as it is, which is why those values stand twice in the lists.
TEST_F(RoleSizeTest, GrowingAndShrinkingGoInStepsBetweenTheLimits) {
    struct Case {
        bool grow;
        float from;
        std::vector<float> steps;
    } cases[] = {{true, 1, {2, 3, 4, 4}},
                 {false, 4, {3, 2, 1, 0.75f, 0.5f, 0.25f, 0.25f}},
                 {true, 0.25f, {0.5f, 0.75f, 1, 2}}};
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerBlue", {0, 40}, true);
        rt.Tick(0.02);
        // The exact comparison ends only because each start value lies on the steps and a float
        // holds it exactly: 4 is reached as 2, 3, 4. A start off the steps would loop forever.
        while (role->CurrentScale() != c.from) {
            c.from > 1 ? role->Bigger() : role->Smaller();
            Seconds(0.5);
        }
        for (float expected : c.steps) {
            c.grow ? role->Bigger() : role->Smaller();
            // Half a second outlasts the longest size animation (0.4 s). A call made while one
            // still runs is ignored, so a shorter wait would lose steps.
            Seconds(0.5);
            EXPECT_FLOAT_EQ(role->CurrentScale(), expected);
            engine::Vector3 s = role->transform()->localScale();
            EXPECT_NEAR(s.x, -expected, 1e-4) << "from the spawned scale, mirrored";
            EXPECT_NEAR(s.y, expected, 1e-4);
        }
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

// While one animation runs the parts do not simulate, and a second size change or a glide is
// ignored, not queued; both kinds share the one flag.
TEST_F(RoleSizeTest, OneAnimationAtATimeWithThePhysicsOff) {
    struct Case {
        const char* first;
        float length;
    } cases[] = {{"grow", 0.4f}, {"shrink", 0.25f}, {"big head", 0.25f}, {"glide", 0.5f}};
    for (const Case& c : cases) {
        Role* role = Spawn("Roles/PlayerRed", {0, 40});
        rt.Tick(0.02);
        std::string first = c.first;
        if (first == "grow") role->Bigger();
        if (first == "shrink") role->Smaller();
        if (first == "big head") role->BigHead();
        if (first == "glide") role->MoveTo({3, 45, 0});
        // Read after the first call, so that whatever that call did to the scale is the baseline
        // and the later check sees only the calls that must be ignored.
        float scale = role->CurrentScale();
        EXPECT_TRUE(role->IsScaling()) << c.first;
        EXPECT_TRUE(NoneSimulated(role)) << c.first;
        // Still inside the shortest animation, 0.25 s, so the three calls that follow all meet a
        // running one.
        Seconds(0.1);
        role->Bigger();
        role->Smaller();
        role->MoveTo({-10, 0, 0});
        EXPECT_FLOAT_EQ(role->CurrentScale(), scale) << c.first << ": ignored while it runs";
        EXPECT_TRUE(NoneSimulated(role)) << c.first;
        // The rest of the animation plus a small margin: for "grow" 0.4 - 0.1 + 0.06 = 0.36 s,
        // which puts the checks 0.46 s after the start. A queued second animation would still be
        // running then.
        Seconds(c.length - 0.1f + 0.06f);
        EXPECT_FALSE(role->IsScaling()) << c.first;
        EXPECT_TRUE(Simulated(role)) << c.first;
        // The ignored glide aims at x = -10, while the role starts at 0 and the first glide leads
        // to 3, so a body left of -5 would betray it.
        EXPECT_GT(role->GetBodyPosition().x, -5.0f) << c.first << ": the second glide never ran";
        engine::Object::Destroy(role->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(RoleSizeTest, TheBigHeadComesOnceAndGrowsWithTheRole) {
    Role* role = Spawn("Roles/PlayerYellow", {0, 40});
    rt.Tick(0.02);
    role->BigHead();
    Seconds(0.3);
    engine::Transform* head = role->GetPart(Part::HEAD)->transform();
    EXPECT_NEAR(head->localScale().x, 2, 1e-4);
    EXPECT_FLOAT_EQ(role->CurrentScale(), 1) << "a big head changes no factor";
    role->BigHead();
    // No time passes between the call and this check, so an animation started by the second call
    // would show here.
    EXPECT_FALSE(role->IsScaling()) << "not twice";
    role->Bigger();
    Seconds(0.5);
    // The head's own factor 2 times the root's 2; the head's local scale alone would not show the
    // growth of the role.
    EXPECT_NEAR(head->lossyScale().x, 4, 1e-3);
}

TEST_F(RoleSizeTest, AGlideTakesTheWholeRoleThereWithItsPhysicsOff) {
    Ground(-1);
    Role* role = Spawn("Roles/PlayerPurple", {0, 0});
    Seconds(3);
    engine::Vector2 start = role->GetBodyPosition();
    role->MoveTo({4, 2, 0});
    // Half of the 0.5 s glide, to see the role on its way rather than jumping at the end; the next
    // wait brings the total to 0.55 s, just past the arrival.
    Seconds(0.25);
    EXPECT_GT(role->GetBodyPosition().x, start.x + 0.5f);
    Seconds(0.3);
    EXPECT_NEAR(role->GetBodyPosition().x, 4, 1e-3) << "the body arrives where it was sent";
    EXPECT_NEAR(role->GetBodyPosition().y, 2, 0.05f) << "and starts to drop once its physics are back";
    EXPECT_TRUE(Simulated(role));
    Seconds(4);
    EXPECT_LT(Tilt(role), 5.0f) << "drops and stands again";
}

// A grown character stands as a bigger person: its joints and shapes grow with it.
TEST_F(RoleSizeTest, AGrownCharacterStandsTwiceAsTall) {
    Ground(-1);
    Role* role = Spawn("Roles/PlayerBlue", {0, 0});
    Seconds(3);
    // Height is measured from the ground at -1, not from zero. A head at y = 0.6 is 1.6 above the
    // ground and must end near 3.2 above it, at y = 2.2.
    float height = role->GetHeadPosition().y - (-1);
    role->Bigger();
    Seconds(4);
    EXPECT_LT(Tilt(role), 5.0f);
    EXPECT_NEAR(role->GetHeadPosition().y - (-1), 2 * height, 0.1f * height);
    engine::Vector2 head = role->GetHeadPosition(), body = role->GetBodyPosition();
    EXPECT_NEAR(std::hypot(head.x - body.x, head.y - body.y), 1.2f, 0.05f) << "the neck stretched with it";
}

// The table bends at size 1. Up to there damage equals the scale and defence is 2 minus the scale
// (0.25 gives 1.75); above it damage is the square and defence its inverse (4 gives 16 and 1/16).
// Force is largest at size 1 and falls off both ways.
TEST_F(RoleSizeTest, SizeScalesDamageDefenceReachAndRecoil) {
    struct Case {
        float scale, damage, defence, range, force;
    } cases[] = {{0.25f, 0.25f, 1.75f, 0.25f, 0.25f},
                 {0.5f, 0.5f, 1.5f, 0.5f, 0.5f},
                 {1, 1, 1, 1, 1},
                 {2, 4, 0.25f, 2, 0.5f},
                 {4, 16, 1 / 16.0f, 4, 0.25f}};
    Role* role = Spawn("Roles/PlayerBlue", {0, 40});
    rt.Tick(0.02);
    // Three steps down, 1 to 0.75 to 0.5 to 0.25, reach the smallest case.
    for (int i = 0; i < 3; ++i) {
        role->Smaller();
        Seconds(0.3);
    }
    // The loop only ever grows the role, so the cases must stay in ascending order; steps without
    // a case, 0.75 and 3, are passed through.
    for (const Case& c : cases) {
        while (role->CurrentScale() < c.scale) {
            role->Bigger();
            Seconds(0.5);
        }
        ASSERT_FLOAT_EQ(role->CurrentScale(), c.scale);
        EXPECT_FLOAT_EQ(role->GetScaleDamageFactor(), c.damage) << c.scale;
        EXPECT_FLOAT_EQ(role->GetScaleDefenseFactor(), c.defence) << c.scale;
        EXPECT_FLOAT_EQ(role->GetScaleAttackRangeFactor(), c.range) << c.scale;
        EXPECT_FLOAT_EQ(role->GetScaleForceFactor(), c.force) << c.scale;
    }
}

}  // namespace
