// Wind: an area effector pushes the dynamic bodies inside its trigger, on the layers it takes.
#include "PhysicsTestKit.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

class Wind : public PhysicsTest {
protected:
    Wind() { PhysicsSettings::ResetCurrent(); }
};

TEST_F(Wind, PushesWhatIsInsideOnItsLayers) {
    MakeGround();
    BodyDef zoneDef;
    zoneDef.hasBody = false;
    zoneDef.trigger = true;
    zoneDef.size = {4, 6};
    GameObject* zone = MakeBody("Fan", {0, 3}, zoneDef);
    zone->transform()->SetEulerAngles({0, 0, 90});  // the fan blows along its own x: up
    auto* fan = zone->AddComponent<AreaEffector2D>();
    fan->SetForceMagnitude(15);  // more than the 1 kg box weighs
    fan->SetForceAngle(0);
    fan->SetColliderMask(LayerMask::GetMask({"Default"}));
    GameObject* inside = MakeBody("Inside", {0, 0.5f}, {});
    GameObject* outside = MakeBody("Outside", {6, 0.5f}, {});
    BodyDef propDef;
    propDef.layer = "Props";
    GameObject* prop = MakeBody("Prop", {1.2f, 0.5f}, propDef);
    Steps(30);
    EXPECT_GT(inside->transform()->position().y, 1.2f);  // 5.2 m/s² up for 0.6 s
    EXPECT_GT(inside->GetComponent<Rigidbody2D>()->velocity().y, 1.0f);
    EXPECT_NEAR(outside->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(prop->transform()->position().y, 0.5f, 0.03f);  // not on the fan's layers
    // Drag caps the speed: the box floats up to the top of the wind and hovers there.
    fan->SetDrag(5);
    Steps(250);
    float y = inside->transform()->position().y;
    EXPECT_GT(y, 4.5f);
    EXPECT_LT(y, 7.0f);
    // Switched off, the box falls back down.
    fan->SetEnabled(false);
    Steps(150);
    EXPECT_NEAR(inside->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
