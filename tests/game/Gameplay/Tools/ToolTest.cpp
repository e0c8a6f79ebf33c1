// The tool base: taps trigger a tool unless an owner holds it, and its radial impulse falls off
// from the full impulse at the centre to nothing at the radius.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Gameplay/Tools/Bomb.h"
#include "game/Gameplay/Tools/Tool.h"
#include "tests/game/Gameplay/RagdollWorld.h"

namespace game_test {
namespace {

using Gameplay::Tools::Bomb;
using Gameplay::Tools::Tool;

class ToolTest : public RagdollWorld {
protected:
    // A plain tool of mass 2 floating at the origin; the tool adds its own body.
    Tool* Floating() {
        engine::GameObject* go = engine::GameObject::Create("Gadget");
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
        Tool* tool = go->AddComponent<Tool>();
        tool->Rigidbody()->SetGravityScale(0);
        tool->Rigidbody()->SetMass(2);
        return tool;
    }
};

TEST_F(ToolTest, TheImpulseFallsOffLinearlyToNothingAtTheRadius) {
    struct Case {
        engine::Vector2 from;  // the blast's centre; the tool's centre of mass is at the origin
        float expectSpeed;     // impulse 10, radius 4, mass 2
        engine::Vector2 dir;
    };
    for (Case c : {Case{{-4, 0}, 0, {1, 0}}, Case{{0, -2}, 2.5f, {0, 1}}, Case{{3, 0}, 1.25f, {-1, 0}},
                   Case{{-5, 0}, 0, {1, 0}}}) {
        SCOPED_TRACE(c.from.x + c.from.y);
        Tool* tool = Floating();
        tool->ApplyImpulse(c.from, 10, 4);
        engine::Vector2 v = tool->Rigidbody()->velocity();
        EXPECT_NEAR(v.x, c.dir.x * c.expectSpeed, 1e-4f);
        EXPECT_NEAR(v.y, c.dir.y * c.expectSpeed, 1e-4f);
        engine::Object::Destroy(tool->gameObject());
        Seconds(0.02);
    }
}

TEST_F(ToolTest, AToolAddsItsOwnBodyAndCentresOnIt) {
    Tool* tool = Floating();
    ASSERT_NE(tool->Rigidbody(), nullptr);
    EXPECT_EQ(tool->TargetRigidbody(), tool->Rigidbody());
    EXPECT_EQ(tool->GetWorldCenter().x, 0);
    tool->SetPhysicsEnable(false);
    EXPECT_TRUE(tool->Rigidbody()->isKinematic());
    tool->SetGravityEnable(true);
    EXPECT_EQ(tool->Rigidbody()->gravityScale(), 1);
}

TEST_F(ToolTest, AHeldToolIgnoresTapsUntilLetGo) {
    Bomb* bomb = engine::Instantiate(Template("Tools/Bomb"), {0, 5, 0}, engine::Quaternion::Identity())
                     ->GetComponent<Bomb>();
    bomb->Hold("player-1");
    EXPECT_FALSE(bomb->OnTapped());
    EXPECT_FALSE(bomb->IsTriggered());
    bomb->UnHold();
    EXPECT_TRUE(bomb->OnTapped());
    EXPECT_TRUE(bomb->IsTriggered());
    bomb->canTrigger = false;
    EXPECT_FALSE(bomb->OnTapped());
}

}  // namespace
}  // namespace game_test
