// Joints: hinge limits (also mirrored), MoveRotation against hinges, recreation when bodies come
// and go, the target joint's force limit, sliders, springs, ropes, welds and breaking.
#include <algorithm>
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"

namespace physics_test {
namespace {

class Joints : public PhysicsTest {};

// A 2 x 0.2 bar hinged to the world at its near end, reaching right (or left when mirrored).
GameObject* HingedBar(Transform* parent, float lower, float upper) {
    BodyDef bar;
    bar.size = {2, 0.2f};
    GameObject* go = Spawn(BodyTemplate("Bar", bar), {1, 0}, 0, parent);
    go->transform()->SetLocalPosition({1, 0, 0});
    auto* hinge = go->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetLimits({lower, upper});
    hinge->SetUseLimits(true);
    return go;
}

TEST_F(Joints, HingeLimitsHoldAndMirrorWithThePicture) {
    GameObject* plain = GameObject::Create("Plain");
    GameObject* mirrored = GameObject::Create("Mirrored");
    mirrored->transform()->SetPosition({5, 0, 0});
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    GameObject* a = HingedBar(plain->transform(), -30, 10);
    GameObject* b = HingedBar(mirrored->transform(), -30, 10);
    Steps(150);
    auto* ha = a->GetComponent<HingeJoint2D>();
    auto* hb = b->GetComponent<HingeJoint2D>();
    // Gravity swings each bar down to its limit, in its own sense of turning.
    EXPECT_NEAR(ha->jointAngle(), -30.0f, 1.0f);
    EXPECT_NEAR(hb->jointAngle(), -30.0f, 1.0f);
    // The mirrored bar is the mirror image of the plain one.
    std::vector<Vector2> pa = PhysicsCorners(a), pb = PhysicsCorners(b);
    ASSERT_EQ(pa.size(), 4u);
    for (Vector2 p : pa) {
        float best = 1e9f;
        for (Vector2 q : pb) best = std::min(best, (Vector2{5 - q.x, q.y} - p).Magnitude());
        EXPECT_LT(best, 0.02f);
    }
    // The hinge point stays at the world origin.
    EXPECT_LT(Vector2(a->transform()->TransformPoint(Vector3{-1, 0, 0})).Magnitude(), 0.02f);
    EXPECT_LT(Vector2::Distance(b->transform()->TransformPoint(Vector3{-1, 0, 0}), {5, 0}), 0.02f);
}

TEST_F(Joints, HingeMotorAndLimitsChangeOnALiveJoint) {
    Physics2D::SetGravity({0, 0});
    GameObject* bar = HingedBar(nullptr, -90, 90);
    auto* hinge = bar->GetComponent<HingeJoint2D>();
    hinge->SetMotor({90, 1000});  // 90 degrees per second
    hinge->SetUseMotor(true);
    Steps(70);
    EXPECT_NEAR(hinge->jointAngle(), 90.0f, 1.0f);  // ran into the upper limit
    EXPECT_NEAR(bar->GetComponent<Rigidbody2D>()->rotation(), 90.0f, 1.0f);
    hinge->SetLimits({-20, 20});
    hinge->SetMotor({-90, 1000});
    Steps(50);
    EXPECT_NEAR(hinge->jointAngle(), -20.0f, 1.0f);
}

// Turns its body towards a goal angle a little every physics step, holding it in place.
class Turner : public Behaviour {
    TY_TYPE(Turner)
public:
    float goal = 0;
    float target = 0;
    Vector2 hold;
    void FixedUpdate() override {
        target = std::min(target + 1.5f, goal);
        auto* rb = GetComponent<Rigidbody2D>();
        rb->MoveRotation(target);
        rb->MovePosition(hold);
    }
};
TY_REGISTER(Turner) {
    type.Base<Behaviour>();
}

TEST_F(Joints, MoveRotationTurnsADynamicBodyWhileItsHingesHold) {
    BodyDef torsoDef;
    torsoDef.size = {0.6f, 1.0f};
    torsoDef.mass = 3;
    GameObject* torso = MakeBody("Torso", {0, 3}, torsoDef);
    BodyDef armDef;
    armDef.size = {0.2f, 0.8f};
    GameObject* arm = MakeBody("Arm", {0.4f, 2.8f}, armDef);
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(torso->GetComponent<Rigidbody2D>());
    hinge->SetAnchor({0, 0.3f});
    hinge->SetLimits({-40, 40});
    hinge->SetUseLimits(true);
    auto* turner = torso->AddComponent<Turner>();
    turner->goal = 60;
    turner->hold = {0, 3};
    auto* rb = torso->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // The hinge holds: its two anchors stay together, and inside its limits.
        Vector2 onArm = arm->transform()->TransformPoint(Vector3{0, 0.3f, 0});
        Vector2 onTorso = torso->transform()->TransformPoint(Vector3{0.4f, 0.1f, 0});
        EXPECT_LT((onArm - onTorso).Magnitude(), 0.05f) << "step " << i;
        EXPECT_GE(hinge->jointAngle(), -41.0f);
        EXPECT_LE(hinge->jointAngle(), 41.0f);
    }
    EXPECT_NEAR(rb->rotation(), 60.0f, 1.0f);
    EXPECT_NEAR(rb->position().x, 0.0f, 0.02f);
    EXPECT_NEAR(rb->position().y, 3.0f, 0.02f);
}

TEST_F(Joints, MoveRotationOnAFreeBodyTakesOneStep) {
    Physics2D::SetGravity({0, -9.81f});
    GameObject* box = MakeBody("Box", {0, 0}, {});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->SetAngularDrag(2);
    rb->MoveRotation(45);
    rb->MovePosition({1, 1});
    Steps(1);
    EXPECT_NEAR(rb->rotation(), 45.0f, 0.01f);
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(box->transform()->eulerAngles().z, 45.0f, 0.01f);
    EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-3f);  // the drive lasted one step
}

TEST_F(Joints, JointIsRemadeWhenItsBodiesChangeAndGoesWithThem) {
    Physics2D::SetGravity({0, 0});
    BodyDef anchorDef;
    anchorDef.type = RigidbodyType2D::Kinematic;
    GameObject* a = MakeBody("A", {0, 0}, anchorDef);
    GameObject* c = MakeBody("C", {10, 0}, anchorDef);
    GameObject* b = MakeBody("B", {2, 0}, {});
    auto* joint = b->AddComponent<DistanceJoint2D>();
    joint->SetConnectedBody(a->GetComponent<Rigidbody2D>());
    ASSERT_TRUE(joint->IsInWorld());
    EXPECT_NEAR(joint->distance(), 2.0f, 1e-4f);
    auto* rbB = b->GetComponent<Rigidbody2D>();
    rbB->SetVelocity({5, 0});
    Steps(20);
    EXPECT_NEAR(Vector2::Distance(rbB->position(), {0, 0}), 2.0f, 0.05f);  // held by A
    // Reconnected: now kept at its distance from C.
    joint->SetConnectedBody(c->GetComponent<Rigidbody2D>());
    float toC = Vector2::Distance(rbB->position(), {10, 0});
    EXPECT_NEAR(joint->distance(), toC, 1e-3f);
    rbB->SetVelocity({-5, 3});
    Steps(20);
    EXPECT_NEAR(Vector2::Distance(rbB->position(), {10, 0}), toC, 0.05f);
    // Switched off and on.
    joint->SetEnabled(false);
    EXPECT_FALSE(joint->IsInWorld());
    joint->SetEnabled(true);
    EXPECT_TRUE(joint->IsInWorld());
    // The connected body's object goes away and comes back: so does the joint.
    c->SetActive(false);
    EXPECT_FALSE(joint->IsInWorld());
    c->SetActive(true);
    EXPECT_TRUE(joint->IsInWorld());
    // Destroyed: the joint goes and does not hold B to the world instead.
    Object::Destroy(c);
    Steps(1);
    EXPECT_FALSE(joint->IsInWorld());
    rbB->SetVelocity({0, 10});
    Steps(20);
    EXPECT_GT(rbB->position().y, 3.5f);
}

TEST_F(Joints, TargetJointNeverPullsHarderThanItsMaxForce) {
    Physics2D::SetGravity({0, 0});
    GameObject* box = MakeBody("Box", {0, 0}, {});
    auto* grab = box->AddComponent<TargetJoint2D>();
    grab->SetMaxForce(5);
    grab->SetFrequency(10);
    grab->SetTarget({100, 0});
    auto* rb = box->GetComponent<Rigidbody2D>();
    float lastSpeed = 0;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        EXPECT_LE(grab->reactionForce().Magnitude(), 5.0f + 1e-3f);
        float speed = rb->velocity().Magnitude();
        EXPECT_LE(speed - lastSpeed, 5.0f * 0.02f + 1e-4f);  // a = F / m at most
        lastSpeed = speed;
    }
    EXPECT_NEAR(lastSpeed, 5.0f * 50 * 0.02f, 0.01f);  // pulled at the full force all along
    // Close to the target it settles there.
    grab->SetMaxForce(1000);
    grab->SetTarget({rb->position().x + 1, 2});
    Vector2 target = grab->target();
    rb->SetVelocity({0, 0});
    Steps(100);
    EXPECT_LT(Vector2::Distance(rb->position(), target), 0.05f);
}

TEST_F(Joints, SliderSpringFixedAndBreaking) {
    Physics2D::SetGravity({0, -9.81f});
    // A slider along y, limited to [-1, 0]: the box falls 1 and stops, without turning.
    GameObject* s = MakeBody("Slider", {0, 0}, {});
    auto* slider = s->AddComponent<SliderJoint2D>();
    slider->SetAngle(90);
    slider->SetLimits({-1, 0});
    slider->SetUseLimits(true);
    s->GetComponent<Rigidbody2D>()->SetAngularVelocity(100);
    // A spring hanging a box from the world settles below its rest length.
    GameObject* hung = MakeBody("Hung", {5, -1}, {});
    auto* spring = hung->AddComponent<SpringJoint2D>();
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetConnectedAnchor({5, 0});  // in the world: 1 above the box
    spring->SetFrequency(2);
    spring->SetDampingRatio(1);
    // A welded pair keeps its relative pose.
    GameObject* w1 = MakeBody("W1", {10, 0}, {});
    GameObject* w2 = MakeBody("W2", {11, 0}, {});
    auto* weld = w2->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(w1->GetComponent<Rigidbody2D>());
    w1->AddComponent<FixedJoint2D>();  // hold the pair to the world where it is
    // A rope that snaps under a heavy load.
    BodyDef heavy;
    heavy.mass = 50;
    GameObject* load = MakeBody("Load", {20, -2}, heavy);
    auto* rope = load->AddComponent<DistanceJoint2D>();
    rope->SetAutoConfigureConnectedAnchor(false);
    rope->SetConnectedAnchor({20, 0});
    rope->SetMaxDistanceOnly(true);
    rope->SetBreakForce(100);
    Steps(100);
    EXPECT_NEAR(slider->jointTranslation(), -1.0f, 0.02f);
    EXPECT_NEAR(s->transform()->position().y, -1.0f, 0.02f);
    EXPECT_NEAR(s->GetComponent<Rigidbody2D>()->rotation(), 0.0f, 0.5f);
    float stretch = Vector2::Distance(hung->transform()->position(), {5, 0});
    EXPECT_NEAR(stretch, 1.0f + 9.81f / (4 * kPi * kPi * 4), 0.05f);  // rest length + m g / k
    EXPECT_NEAR(Vector2::Distance(w1->transform()->position(), w2->transform()->position()), 1.0f, 0.01f);
    EXPECT_NEAR(w2->transform()->position().y, 0.0f, 0.05f);
    EXPECT_EQ(load->GetComponent<DistanceJoint2D>(), nullptr);  // broke and was removed
    EXPECT_LT(load->transform()->position().y, -5.0f);
}

}  // namespace
}  // namespace physics_test
