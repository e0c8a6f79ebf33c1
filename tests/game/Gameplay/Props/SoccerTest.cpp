// A ball kicked by a touching limb flies away from it at 15 units/s, 35 degrees up; the kicker's
// body stops sideways and hops after the ball.
#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsTypes.h"
#include "game/Gameplay/Props/Soccer.h"
#include "tests/game/Gameplay/Props/PropWorld.h"

namespace game_test {
namespace {

using Gameplay::Props::Soccer;

class SoccerTest : public PropWorld {};

TEST_F(SoccerTest, AKickSendsTheBallAwayFromTheLimbAndTheKickerHopsAfterIt) {
    struct Case {
        float kickerX;  // the ball sits at x = 0
        float side;
    };
    // The cases mirror each other: a kicker at -0.6 stands left of the ball and sends it right
    // (side 1), one at 0.6 sends it left.
    for (Case c : {Case{-0.6f, 1}, Case{0.6f, -1}}) {
        SCOPED_TRACE(c.kickerX);
        Role* role = Spawn("Roles/PlayerBlue", {c.kickerX, 0});
        Soccer* ball = PlaceWith<Soccer>("Props/Ball", {0, -0.3f});
        engine::Rigidbody2D* body = role->GetPartRb(Part::BODY);
        // Both components start nonzero to tell replacing from adding: the sideways 2.5 must
        // vanish, while the -1 must remain in the result.
        body->SetVelocity({2.5f, -1});
        engine::Collision2D touch;
        touch.gameObject = role->GetPartRb(Part::RIGHT_LEG)->gameObject();
        ball->OnCollisionEnter2D(touch);

        const float a = 35 * std::numbers::pi_v<float> / 180;
        engine::Vector2 v = ball->GetComponent<engine::Rigidbody2D>()->velocity();
        // For a kick to the right this is about (12.29, 8.60).
        EXPECT_NEAR(v.x, 15 * std::cos(a) * c.side, 1e-4f);
        EXPECT_NEAR(v.y, 15 * std::sin(a), 1e-4f);
        // The hop is an impulse of 5 sideways and 3 up divided by the body's mass; a mass of 2
        // would give (2.5, 0.5).
        EXPECT_NEAR(body->velocity().x, c.side * 5 / body->mass(), 1e-4f);
        EXPECT_NEAR(body->velocity().y, -1 + 3 / body->mass(), 1e-4f);
        engine::Object::Destroy(role->gameObject());
        engine::Object::Destroy(ball->gameObject());
        // A step lets the destroyed pair leave the world before the mirrored case spawns in the
        // same area.
        Seconds(0.02);
    }
}

TEST_F(SoccerTest, OnlyCharactersKickIt) {
    Soccer* ball = PlaceWith<Soccer>("Props/Ball", {0, 0});
    engine::GameObject* crate = Place("Props/Crate", {-1, 0});
    engine::Collision2D touch;
    touch.gameObject = crate;
    ball->OnCollisionEnter2D(touch);
    EXPECT_FLOAT_EQ(ball->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
}

}  // namespace
}  // namespace game_test
