// A wheel drives 3 s after it appears, turns around at walls (keeping half its spin) and never on
// the floor; a mirrored wheel drives the other way.
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "game/Gameplay/Props/Wheel.h"
#include "tests/game/Gameplay/Props/PropWorld.h"

namespace game_test {
namespace {

using Gameplay::Props::Wheel;

class WheelTest : public PropWorld {
protected:
    Wheel* PlaceWheel(float x, bool mirrored = false) {
        engine::GameObject* go = Place("Props/Wheel", {x, -0.5f});
        // The mirroring is a negative x scale on the prop's root, set before any time passes.
        if (mirrored) go->transform()->SetLocalScale({-1, 1, 1});
        return go->GetComponentInChildren<Wheel>();
    }
    void Wall(float x) {
        engine::GameObject* w = engine::GameObject::Create("Wall");
        w->SetLayer(engine::LayerMask::NameToLayer("Block"));
        w->transform()->SetPosition({x, 1, 0});
        // Centred at y = 1 and 6 high, the wall spans -2 to 4, so it reaches below the floor's top
        // at -1 and leaves no gap; a wall at x = 4 has its near face at 3.5.
        w->AddComponent<engine::BoxCollider2D>()->SetSize({1, 6});
    }
    static float X(const Wheel* w) { return w->wheelRb->position().x; }
};

TEST_F(WheelTest, WaitsThreeSecondsThenDrivesOverTheFloorWithoutTurning) {
    struct Case {
        bool mirrored;
        float way;  // +1 right, -1 left
    };
    for (Case c : {Case{false, 1}, Case{true, -1}}) {
        SCOPED_TRACE(c.mirrored);
        Ground(-1);
        Wheel* wheel = PlaceWheel(0, c.mirrored);
        // Stops just short of the 3 s wait; the next 3 s then leave about 2.8 s of driving.
        Seconds(2.8);
        EXPECT_FALSE(wheel->IsMoving());
        EXPECT_NEAR(X(wheel), 0, 0.1f);
        Seconds(3);
        EXPECT_TRUE(wheel->IsMoving());
        // Direction is -1 for the mirrored wheel too, though it travels the other way; only the
        // distance check below uses the sign of the case.
        EXPECT_EQ(wheel->Direction(), -1) << "a floor never turns it";
        EXPECT_GT((X(wheel) - 0) * c.way, 2);
        EXPECT_LT(std::fabs(wheel->seatRb->rotation()), 45) << "the seat stays upright";
        // The Wheel component sits on a child, so its parent is destroyed to remove the seat as
        // well.
        engine::Object::Destroy(wheel->transform()->parent()->gameObject());
        Seconds(0.02);
    }
}

TEST_F(WheelTest, TurnsAroundAtAWallKeepingHalfItsSpin) {
    Ground(-1);
    Wall(4);
    Wheel* wheel = PlaceWheel(0);
    float spinBefore = 0;
    for (int i = 0; i < 600 && wheel->Direction() < 0; ++i) {
        // Overwritten before each step, so when the loop ends on a turn it holds the spin from
        // just before it; 600 steps allow 12 s to reach the wall.
        spinBefore = wheel->wheelRb->angularVelocity();
        Seconds(0.02);
    }
    ASSERT_EQ(wheel->Direction(), 1) << "never reached the wall, at " << X(wheel);
    // Half the spin is expected and 0.75 leaves a margin: a spin of 400 should drop to about 200
    // and must be below 300.
    EXPECT_LT(std::fabs(wheel->wheelRb->angularVelocity()), std::fabs(spinBefore) * 0.75f);
    const float atWall = X(wheel);
    Seconds(2);
    EXPECT_LT(X(wheel), atWall - 1) << "drives back from the wall";
}

}  // namespace
}  // namespace game_test
