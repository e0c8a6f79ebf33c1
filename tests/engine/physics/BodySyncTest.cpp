// Bodies and transforms in step: poses written back, transforms changed by code pushed in,
// bodies under moving parents, mirrored hierarchies.
#include <cmath>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Checks that a body and its transform agree in both directions: after a step the transform holds
// the simulated pose, and a transform set by code, directly or through a parent, has become the
// body's pose. Each test builds a small scene, changes transforms or body state, advances with
// Steps and compares the two sides. A step is 0.02 s, and some checks run without one, where the
// result must show at once.
class BodySync : public PhysicsTest {};

void ExpectNear(Vector2 a, Vector2 b, float eps, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

TEST_F(BodySync, FallingBoxLandsOnGroundAndItsTransformFollows) {
    MakeGround();
    GameObject* box = MakeBody("Crate", {0, 5}, {});
    auto* rb = box->GetComponent<Rigidbody2D>();
    float lastY = 5;
    // Falling 4.5 units at 9.81 m/s² takes about 0.96 s, some 48 of the 150 steps; the others are
    // for settling. The height may rise by no more than 1e-4 in a step, so a visible bounce fails.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        ExpectNear(box->transform()->position(), rb->position(), 1e-5f, "step " + std::to_string(i));
        EXPECT_LE(box->transform()->position().y, lastY + 1e-4f);
        lastY = box->transform()->position().y;
    }
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box->transform()->eulerAngles().z, 0.0f, 0.5f);
    EXPECT_LT(rb->velocity().Magnitude(), 0.05f);
}

TEST_F(BodySync, TransformChangedByCodeTeleportsTheBody) {
    MakeGround();
    GameObject* root = GameObject::Create("Root");
    GameObject* box = Spawn(BodyTemplate("Crate", {}), {0, 0.5f}, 0, root->transform());
    auto* rb = box->GetComponent<Rigidbody2D>();
    Steps(100);
    ASSERT_FALSE(rb->IsAwake());  // at rest and asleep: the teleport must wake it
    // The cases build on one another: each starts from the pose the one before left, so their
    // order is part of the expected values. Moving the root to x = -2 takes the box from (3, 4) to
    // (1, 4).
    struct Case {
        const char* name;
        void (*move)(GameObject* root, GameObject* box);
        Vector2 expected;
        float angle;
    } cases[] = {
        {"own position",
         [](GameObject*, GameObject* b) {
             b->transform()->SetPosition({3, 4, 0});
         },
         {3, 4},
         0},
        {"own rotation",
         [](GameObject*, GameObject* b) {
             b->transform()->SetEulerAngles({0, 0, 30});
         },
         {3, 4},
         30},
        {"parent moved",
         [](GameObject* r, GameObject*) {
             r->transform()->SetPosition({-2, 0, 0});
         },
         {1, 4},
         30},
        {"parent turned",
         [](GameObject* r, GameObject*) {
             // The box sits at (3, 4) from the root, which is at (-2, 0). A quarter turn makes
             // that offset (-4, 3), so the box comes to (-6, 3) and its angle to 30 + 90 = 120.
             r->transform()->SetEulerAngles({0, 0, 90});
         },
         {-2 - 4, 3},
         120},
    };
    for (const Case& c : cases) {
        c.move(root, box);
        Steps(1);
        // A step or two of falling at most.
        EXPECT_NEAR(rb->position().x, c.expected.x, 0.02f) << c.name;
        EXPECT_NEAR(rb->position().y, c.expected.y, 0.02f) << c.name;
        // The remainder brings the difference into -180 to 180, so a rotation reported as -240
        // still matches 120.
        EXPECT_NEAR(std::remainder(rb->rotation() - c.angle, 360.0f), 0.0f, 0.01f) << c.name;
        EXPECT_TRUE(rb->IsAwake()) << c.name;
        // Drops the speed gained in this step, so the fall does not speed up from case to case and
        // use up the 0.02 tolerance.
        rb->SetVelocity({0, 0});
    }
}

TEST_F(BodySync, KinematicBodyFollowsAMovingParentAndPushesWhatItTouches) {
    MakeGround();
    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform()->SetPosition({-3, 0.5f, 0});
    BodyDef paddle;
    paddle.type = RigidbodyType2D::Kinematic;
    GameObject* k = Spawn(BodyTemplate("Paddle", paddle), {-3, 0.5f}, 0, carrier->transform());
    GameObject* crate = MakeBody("Crate", {0, 0.5f}, {});
    Steps(20);
    auto* krb = k->GetComponent<Rigidbody2D>();
    for (int i = 0; i < 100; ++i) {
        // The unit boxes meet when the paddle's centre reaches x = -1, after 40 of the 100 moves.
        // The carrier ends at x = 2, so a pushed crate is well past 1.4.
        carrier->transform()->Translate({0.05f, 0, 0});  // 2.5 units per second
        Steps(1);
        // Where its parent put it, and moving there by velocity.
        EXPECT_NEAR(krb->position().x, k->transform()->position().x, 1e-4f);
        EXPECT_NEAR(krb->velocity().x, 2.5f, 1e-3f);
    }
    EXPECT_GT(crate->transform()->position().x, 1.4f);  // it was pushed along
    Steps(2);
    EXPECT_NEAR(krb->velocity().x, 0.0f, 1e-6f);  // the parent stopped, so did the body
}

TEST_F(BodySync, NonSimulatedBodyFollowsItsParentAndKeepsItsVelocity) {
    GameObject* root = GameObject::Create("Root");
    GameObject* box = Spawn(BodyTemplate("Crate", {}), {0, 0}, 0, root->transform());
    auto* rb = box->GetComponent<Rigidbody2D>();
    // Set before simulation is switched off. If these speeds were applied during the ten steps,
    // the body would gain 0.2 in x and 0.4 in y on top of the parent's 1.0, and the position
    // checks would fail.
    rb->SetVelocity({1, 2});
    rb->SetAngularVelocity(90);
    rb->SetSimulated(false);
    for (int i = 0; i < 10; ++i) {
        root->transform()->Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(rb->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 0.0f, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);  // out of the world for queries
    // No step runs from here on: the kept velocities and the collider's return to queries must
    // show as soon as the body is simulated again.
    rb->SetSimulated(true);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-6f);
    EXPECT_NEAR(rb->angularVelocity(), 90.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), box->GetComponent<Collider2D>());
}

TEST_F(BodySync, BodiesUnderAMirroredParentTurnWithThePicture) {
    // The drawn box (its transform applied to its corners) and the physics box stay the same
    // while a mirrored, turned body spins and moves.
    Physics2D::SetGravity({0, -2});
    // Covers a flip on each axis, a flip with doubled size, and an unmirrored parent for
    // comparison. A flip reverses the sense of rotation, which the spin below brings out.
    for (Vector3 scale : {Vector3{-1, 1, 1}, Vector3{1, -1, 1}, Vector3{-2, 2, 1}, Vector3{1, 1, 1}}) {
        GameObject* root = GameObject::Create("Root");
        root->transform()->SetLocalScale(scale);
        root->transform()->SetEulerAngles({0, 0, 20});
        BodyDef def;
        def.size = {2, 1};
        GameObject* box = Spawn(BodyTemplate("Box", def), {0, 0}, 0, root->transform());
        box->transform()->SetLocalEulerAngles({0, 0, 30});
        auto* rb = box->GetComponent<Rigidbody2D>();
        Steps(1);
        rb->SetAngularVelocity(200);
        rb->SetVelocity({1, 0});
        Steps(25);
        std::vector<Vector2> physics = PhysicsCorners(box);
        ASSERT_EQ(physics.size(), 4u);
        for (Vector2 local : {Vector2{-1, -0.5f}, Vector2{1, -0.5f}, Vector2{1, 0.5f}, Vector2{-1, 0.5f}}) {
            Vector2 drawn = box->transform()->TransformPoint(local);
            float best = 1e9f;
            // Corners are matched to the nearest one, because mirroring may change their order.
            for (Vector2 p : physics) best = std::min(best, (p - drawn).Magnitude());
            EXPECT_LT(best, 1e-3f) << "scale " << scale.x << "," << scale.y;
        }
        // Removed at once, since the next round places its box at the same spot.
        Object::DestroyImmediate(root);
    }
}

TEST_F(BodySync, ScaleChangeRebuildsTheShape) {
    MakeGround();
    GameObject* box = MakeBody("Crate", {0, 0.5f}, {});
    Steps(10);
    box->transform()->SetLocalScale({2, 2, 1});
    // The doubled box has a half height of 1, so with its centre at 0.5 it reaches 0.5 into the
    // ground; the steps give the solver time to lift it to 1.
    Steps(60);
    Bounds b = box->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.size().x, 2.0f, 1e-3f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-3f);
    EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);  // pushed out of the ground
    // Scaled down to nothing (a spawn animation's first frame) and back: no failure.
    box->transform()->SetLocalScale({0, 0, 1});
    Steps(2);
    box->transform()->SetLocalScale({1, 1, 1});
    Steps(60);
    EXPECT_NEAR(box->GetComponent<Collider2D>()->bounds().size().x, 1.0f, 1e-3f);
}

TEST_F(BodySync, ColliderOnAChildMovesWithTheBodyAndFollowsItsOwnTransform) {
    GameObject* body = MakeBody("Body", {0, 0}, {});
    body->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    GameObject* arm = GameObject::Create("Arm", body->transform());
    arm->transform()->SetLocalPosition({2, 0, 0});
    auto* armBox = arm->AddComponent<BoxCollider2D>();
    EXPECT_EQ(armBox->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
    body->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Steps(50);
    // Fifty steps at 1 unit per second carry the body to x = 1, and the arm's offset of 2 gives 3.
    ExpectNear(armBox->bounds().center(), {3, 0}, 1e-3f);
    arm->transform()->SetLocalPosition({0, 2, 0});  // moved on its body
    // Read without a step in between: the bounds follow the new local offset at once, (1, 0) + (0,
    // 2).
    ExpectNear(armBox->bounds().center(), {1, 2}, 1e-3f);
}

}  // namespace
}  // namespace physics_test
