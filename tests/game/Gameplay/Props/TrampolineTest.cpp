// The trampoline launches items at 15 and characters at 11 along its up axis, a character once per
// bounce however many limbs land, and lets blocks and clothing pass.
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/physics/Collider2D.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Gameplay/Props/Trampoline.h"
#include "tests/game/Gameplay/Props/PropWorld.h"

namespace game_test {
namespace {

using Gameplay::Props::Trampoline;

// Some tests let things really fall on the mat and sample the speed over time; others call the
// trigger callback directly and read the velocities before any step can change them.
class TrampolineTest : public PropWorld {
protected:
    // A trampoline on the ground at x = 0, held still (tilted by `degrees`).
    Trampoline* Setup(float degrees = 0) {
        Ground(-1);
        Trampoline* t = PlaceWith<Trampoline>("Props/Trampoline", {0, -0.58f}, degrees);
        // A static body neither recoils nor turns under a landing, so the launch axis stays fixed.
        t->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Static);
        return t;
    }
    // The largest speed along `axis` that `velocity` reaches over `seconds`.
    float PeakAlong(engine::Vector2 axis, double seconds, const std::function<engine::Vector2()>& velocity) {
        // Starts far below any real speed, so the first sample replaces it even when the thing is
        // falling.
        float best = -1e9f;
        // The velocity is read afresh after each 0.02 s step; gravity slows a launch from the
        // start, so the peak can read slightly low, which the callers' tolerances allow for.
        for (double t = 0; t < seconds; t += 0.02) {
            Seconds(0.02);
            engine::Vector2 v = velocity();
            best = std::max(best, v.x * axis.x + v.y * axis.y);
        }
        return best;
    }
};

TEST_F(TrampolineTest, LaunchesItemsAtFifteenWhateverTheirMass) {
    Setup();
    // The masses span a factor of 80, so a fixed impulse divided by mass could not give 15 for all
    // three.
    for (float mass : {0.5f, 2.0f, 40.0f}) {
        SCOPED_TRACE(mass);
        engine::GameObject* crate = Place("Props/Crate", {0, 2});
        auto* rb = crate->GetComponent<engine::Rigidbody2D>();
        rb->SetMass(mass);
        float peak = PeakAlong({0, 1}, 1.2, [rb] { return rb->velocity(); });
        EXPECT_NEAR(peak, 15, 0.5f);
        engine::Object::Destroy(crate);
        Seconds(0.1);
    }
}

TEST_F(TrampolineTest, LaunchesACharacterAtElevenWhateverItsSize) {
    Setup();
    for (bool bigger : {false, true}) {
        SCOPED_TRACE(bigger);
        Role* role = Spawn("Roles/PlayerBlue", {0, 2.5f});
        if (bigger) {
            role->Bigger();
            // Gives the growth time to finish before measuring; the character is free meanwhile,
            // so the peak may belong to a later bounce.
            Seconds(1.5);
        }
        // Limbs swing on their own, so the launch is judged by the whole character's mass-weighted
        // velocity.
        float peak = PeakAlong({0, 1}, 2.0, [role] { return CentreVelocity(role); });
        EXPECT_NEAR(peak, 11, 0.6f);
        engine::Object::Destroy(role->gameObject());
        Seconds(0.1);
    }
}

TEST_F(TrampolineTest, ThreeLimbsLandingLaunchTheCharacterOnce) {
    Trampoline* t = Setup();
    Role* role = Spawn("Roles/PlayerBlue", {0, 3});
    Seconds(0.02);
    // All parts fall at -6, so one launch to 11 is a gain of 17; three such gains added up would
    // end at 45.
    for (Part p : kParts) role->GetPartRb(p)->SetVelocity({0, -6});
    // Both legs and the body reach the mat in the same step.
    for (Part p : {Part::LEFT_LEG, Part::RIGHT_LEG, Part::BODY})
        t->OnTriggerEnter2D(role->GetPartRb(p)->GetComponent<engine::Collider2D>());
    for (Part p : kParts) {
        SCOPED_TRACE(static_cast<int>(p));
        EXPECT_NEAR(role->GetPartRb(p)->velocity().x, 0, 1e-3f);
        EXPECT_NEAR(role->GetPartRb(p)->velocity().y, 11, 1e-3f);
    }
    EXPECT_NEAR(CentreVelocity(role).y, 11, 1e-3f);
}

TEST_F(TrampolineTest, ATiltedTrampolineLaunchesAlongItsTilt) {
    Setup(30);
    engine::GameObject* crate = Place("Props/Crate", {-0.3f, 2});
    auto* rb = crate->GetComponent<engine::Rigidbody2D>();
    const float a = 30 * std::numbers::pi_v<float> / 180;
    // A positive angle turns counterclockwise, so up leans left: at 30 degrees it is (-0.5, 0.87),
    // and a launch at 15 is about (-7.5, 13).
    const engine::Vector2 up{-std::sin(a), std::cos(a)};
    engine::Vector2 launch{};
    // Stops at the first upward speed above 5, which a falling crate does not have, so gravity has
    // little time to bend the launch; gives up after 60 steps, 1.2 s.
    for (int i = 0; i < 60 && launch.y <= 5; ++i) {
        Seconds(0.02);
        launch = rb->velocity();
    }
    ASSERT_GT(launch.y, 5) << "never launched";
    EXPECT_NEAR(Length(launch), 15, 0.5f);
    // The dot product over the length is the cosine of the angle between launch and axis; 0.99
    // allows about 8 degrees.
    EXPECT_NEAR((launch.x * up.x + launch.y * up.y) / Length(launch), 1, 0.01f);
}

TEST_F(TrampolineTest, BlocksAndClothingPass) {
    Trampoline* t = Setup();
    for (auto category :
         {Core::Data::ItemCategory::Block, Core::Data::ItemCategory::Clothing}) {
        SCOPED_TRACE(static_cast<int>(category));
        engine::GameObject* thing = Place("Props/Crate", {0, 0.2f});
        thing->GetComponent<Core::Data::ItemInfo>()->category = category;
        auto* rb = thing->GetComponent<engine::Rigidbody2D>();
        rb->SetVelocity({0, -3});
        t->OnTriggerEnter2D(thing->GetComponent<engine::Collider2D>());
        // No step runs between setting the velocity and this check, so gravity cannot alter the
        // -3.
        EXPECT_FLOAT_EQ(rb->velocity().y, -3);
        engine::Object::Destroy(thing);
        Seconds(0.02);
    }
}

}  // namespace
}  // namespace game_test
