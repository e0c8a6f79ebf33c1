// The fart effect: how activations add time, the push directions by height, bursts that never
// repeat a direction, and the component removing itself when its time is up.
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/Gameplay/Roles/FangpiEffect.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace {

using engine::Vector2;
using Gameplay::Roles::FangpiEffect;

class FangpiEffectTest : public game_test::RagdollWorld {
protected:
    FangpiEffectTest() { Ground(-1); }
    // Each call spawns another character at the same spot and lets it settle for half a second
    // before attaching the effect, which stays idle until the test calls Activate.
    FangpiEffect* OnNewRole() {
        Role* role = Spawn("Roles/PlayerBlue", {0, 0});
        Seconds(0.5);
        return role->gameObject()->AddComponent<FangpiEffect>();
    }
};

TEST_F(FangpiEffectTest, ActivationsWithinHalfASecondAddNothingLaterOnesAddTwentySeconds) {
    struct Case {
        // Seconds between the two activations. At 0.3 the second adds nothing, leaving 20 - 0.3 =
        // 19.7; at 1.0 it adds a full 20, leaving 40 - 1 = 39.
        double gap;
        float remaining;  // right after the second activation
    } cases[] = {{0.3, 20 - 0.3f}, {1.0, 40 - 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        FangpiEffect* fart = OnNewRole();
        fart->Activate();
        EXPECT_TRUE(fart->IsEffectActive());
        Seconds(c.gap);
        fart->Activate();
        EXPECT_NEAR(fart->RemainingTime(), c.remaining, 0.1f);
    }
}

TEST_F(FangpiEffectTest, PushesPointUpBelowTheThresholdAndMayPointDownAboveIt) {
    struct Case {
        float y, v;
        // The sector's lower bound in x and upper bound in y. The threshold is 10, and a height of
        // exactly 10 already counts as above it.
        Vector2 degrees;
    } cases[] = {
        {0, 0.2f, {75, 90}},    {0, 0.6f, {120, 150}},  {0, 0.9f, {30, 60}},     {9.9f, 0.49f, {75, 90}},
        {10, 0.2f, {210, 240}}, {10, 0.5f, {120, 150}}, {30, 0.99f, {120, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " v " << c.v);
        EXPECT_EQ(FangpiEffect::SectorDegrees(c.y, 10, c.v), c.degrees);
        for (float w : {0.0f, 0.5f, 1.0f}) {
            // w runs linearly across the sector: for 75 to 90 degrees, 0.5 gives 82.5.
            Vector2 d = FangpiEffect::Direction(c.y, 10, c.v, w);
            float a = std::atan2(d.y, d.x) * engine::kRad2Deg;
            // atan2 yields -180 to 180, so a push at 210 degrees comes back as -150 and needs a
            // full turn added before comparing.
            if (a < 0) a += 360;
            EXPECT_NEAR(a, c.degrees.x + (c.degrees.y - c.degrees.x) * w, 0.01f);
        }
    }
}

TEST_F(FangpiEffectTest, ABurstAlongNearlyTheLastDirectionIsTurnedBack) {
    const Vector2 up{0, 1};
    struct Case {
        // A burst turned back becomes the exact opposite of the last direction, not of d: last
        // {0.5, 0.866} gives {-0.5, -0.866}, although d points straight up.
        Vector2 d, last, expected;
    } cases[] = {
        {up, {0, 0}, up},                        // the first burst
        {up, {0, 0.05f}, up},                    // too short to count
        {up, {0.5f, 0.866f}, {-0.5f, -0.866f}},  // 30 degrees apart: back
        {up, {0.75f, 0.66f}, up},                // about 49 degrees apart: kept
        {{1, 0}, {-1, 0}, {1, 0}},               // opposite: kept
    };
    for (const Case& c : cases) {
        Vector2 got = FangpiEffect::BurstDirection(c.d, c.last);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
}

TEST_F(FangpiEffectTest, ItThrowsTheCharacterAboutAndRemovesItselfWhenTheTimeIsUp) {
    FangpiEffect* fart = OnNewRole();
    Role* role = fart->GetComponent<Role>();
    // Becomes false once the component is destroyed, whereas the raw pointer would dangle and must
    // not be used after the last wait.
    engine::Ref<FangpiEffect> ref = fart;
    fart->effectDuration = 1.5f;
    // Taken after settling, so the landing does not count as being pushed.
    const Vector2 start = role->GetBodyPosition();
    fart->Activate();
    Seconds(1.2);
    EXPECT_GT(Vector2::Distance(role->GetBodyPosition(), start), 0.5f) << "pushed about";
    EXPECT_GT(fart->LastBurstDirection().Magnitude(), 0.5f) << "one burst so far";
    // Brings the total to 1.7 s, past the 1.5 s duration.
    Seconds(0.5);
    EXPECT_FALSE(ref) << "removed itself";
    // Only the effect goes; the character keeps its Role.
    EXPECT_TRUE(role != nullptr && role->gameObject()->GetComponent<Role>() == role);
}

}  // namespace
