// Physics components read from a JSON template by the content loader, through their reflection:
// field names, enum names, nested records and a reference to a body in the same template.
#include "PhysicsTestKit.h"
#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

// Takes this template text through the whole path: the loader builds a prototype, Spawn clones it,
// and the clone's components are compared with the values written here. The clone is then
// simulated to show that the joint really works. Both tests share the text, the second with one
// enum name spoilt in its own copy. Layer names must be known before loading, which the fixture
// sees to.
constexpr const char* kPair = R"({
  "name": "Pair",
  "children": [
    {"name": "Torso", "layer": "Player", "position": [0, 2, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 4, "useFullKinematicContacts": false},
      {"type": "BoxCollider2D", "size": [1, 2], "friction": 0.1}]},
    {"name": "Arm", "layer": "Enemy", "position": [1.1, 2, 0], "components": [
      {"type": "Rigidbody2D", "mass": 2, "angularDrag": 0.5, "collisionDetection": "Continuous"},
      {"type": "CapsuleCollider2D", "size": [1.2, 0.4], "direction": "Horizontal"},
      {"type": "HingeJoint2D", "connectedBody": "Torso", "anchor": [-0.6, 0], "useLimits": true,
       "limits": {"min": -10, "max": 30}, "motor": {"motorSpeed": 30, "maxMotorTorque": 50}}]}
  ]
})";

class Templates : public PhysicsTest {
protected:
    // Runs after the base class has built its Runtime and before the test body, so the names are
    // ready for the first LoadTemplate.
    Templates() {
        PhysicsSettings::ResetCurrent();
        PhysicsSettings::Current();  // fills the layer names that templates use
    }
};

TEST_F(Templates, PhysicsFieldsComeFromTemplateText) {
    std::string error;
    GameObject* proto = content::LoadTemplate(kPair, "pair.json", &error);
    ASSERT_NE(proto, nullptr) << error;
    // Everything below is looked up in the clone, not in the prototype.
    GameObject* pair = Spawn(proto, {0, 0});
    auto* torso = pair->transform()->Find("Torso")->gameObject()->GetComponent<Rigidbody2D>();
    GameObject* armObject = pair->transform()->Find("Arm")->gameObject();
    auto* arm = armObject->GetComponent<Rigidbody2D>();
    EXPECT_EQ(torso->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(torso->useFullKinematicContacts());
    EXPECT_EQ(torso->gameObject()->GetLayer(), LayerMask::NameToLayer("Player"));
    EXPECT_FLOAT_EQ(arm->mass(), 2.0f);
    // There is no field called isBullet in the text; it follows from "collisionDetection":
    // "Continuous".
    EXPECT_TRUE(arm->isBullet());
    EXPECT_FLOAT_EQ(arm->angularDrag(), 0.5f);
    auto* capsule = armObject->GetComponent<CapsuleCollider2D>();
    EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_NEAR(capsule->bounds().size().x, 1.2f, 1e-3f);
    // The anchor puts the hinge at x 1.1 - 0.6 = 0.5, on the right side of the torso, which is 1
    // wide.
    auto* hinge = armObject->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(), torso);  // the reference points into the clone
    EXPECT_FLOAT_EQ(hinge->limits().max, 30.0f);
    EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 50.0f);
    ASSERT_TRUE(hinge->IsInWorld());
    // The arm hangs from the kinematic torso and stops at its lower limit.
    Steps(100);
    // Gravity turns the arm clockwise, which counts as negative, so it stops at the limit's min of
    // -10 and not at its max. The torso is kinematic and carries the arm without sinking.
    EXPECT_NEAR(hinge->jointAngle(), -10.0f, 1.0f);
    EXPECT_NEAR(torso->position().y, 2.0f, 1e-5f);
}

TEST_F(Templates, ABadEnumNameIsRefusedWithItsField) {
    std::string text = kPair;
    // The search includes the quotes, so it matches the enum value and not the field
    // useFullKinematicContacts; 11 is the nine letters plus two quotes.
    text.replace(text.find("\"Kinematic\""), 11, "\"Kinematik\"");
    std::string error;
    EXPECT_EQ(content::LoadTemplate(text, "pair.json", &error), nullptr);
    // The message must lead an author to the spot: file, component type and field.
    EXPECT_NE(error.find("pair.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Rigidbody2D"), std::string::npos) << error;
    EXPECT_NE(error.find("bodyType"), std::string::npos) << error;
}

}  // namespace
}  // namespace physics_test
