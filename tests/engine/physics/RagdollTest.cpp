// A six-part ragdoll built through a template, plain, mirrored, large and small, and flipped
// while alive: it falls, comes to rest inside its joint limits and keeps its masses.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/physics/HingeJoint2D.h"

namespace physics_test {
namespace {

class Ragdoll : public PhysicsTest {};

void ExpectRestingInsideLimits(GameObject* root, float scale, const std::string& label) {
    // Came down from where it was dropped (torso at 2.5 x scale) onto the ground.
    EXPECT_LT(root->transform()->Find("Torso")->position().y, 1.8f * scale) << label;
    for (const RagdollPart& p : RagdollParts()) {
        GameObject* part = root->transform()->Find(p.name)->gameObject();
        auto* rb = part->GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(rb->mass(), p.mass) << label << " " << p.name;
        EXPECT_LT(rb->velocity().Magnitude(), 0.05f * std::max(scale, 1.0f)) << label << " " << p.name;
        auto* hinge = part->GetComponent<HingeJoint2D>();
        if (!hinge) continue;
        ASSERT_TRUE(hinge->IsInWorld()) << label << " " << p.name;
        EXPECT_GE(hinge->jointAngle(), p.lower - 2.0f) << label << " " << p.name;
        EXPECT_LE(hinge->jointAngle(), p.upper + 2.0f) << label << " " << p.name;
        // The hinge points on the part and on the torso are one point.
        Vector2 onPart = part->transform()->TransformPoint(Vector3{p.anchor.x, p.anchor.y, 0});
        Transform* torso = root->transform()->Find("Torso");
        Vector2 local = Vector2{p.position.x, p.position.y} + p.anchor;
        Vector2 onTorso = torso->TransformPoint(Vector3{local.x, local.y, 0});
        EXPECT_LT((onPart - onTorso).Magnitude(), 0.03f * std::max(scale, 1.0f)) << label << " " << p.name;
    }
}

TEST_F(Ragdoll, FallsAndRestsInsideItsLimitsAtEveryScaleAndMirroring) {
    struct Case {
        const char* label;
        Vector3 scale;
    } cases[] = {
        {"plain", {1, 1, 1}},           {"mirrored", {-1, 1, 1}},       {"twice", {2, 2, 1}},
        {"quarter", {0.25f, 0.25f, 1}}, {"mirrored twice", {-2, 2, 1}},
    };
    for (const Case& c : cases) {
        Runtime local;
        MakeGround();
        GameObject* proto = RagdollTemplate("Ragdoll", c.scale);
        float s = std::fabs(c.scale.y);
        GameObject* doll = Spawn(proto, {0, 2.5f * s}, 75);  // lands on its side
        // A push so that the limbs swing into their limits.
        doll->transform()->Find("Torso")->gameObject()->GetComponent<Rigidbody2D>()->SetAngularVelocity(-200);
        for (int i = 0; i < 300; ++i) local.Tick(0.02);
        ExpectRestingInsideLimits(doll, s, c.label);
    }
}

TEST_F(Ragdoll, FlippedWhileAliveKeepsItsJointsAndLimits) {
    MakeGround();
    GameObject* doll = Spawn(RagdollTemplate("Ragdoll"), {0, 2.5f}, 75);
    Steps(5);
    doll->transform()->SetLocalScale({-1, 1, 1});  // turns to face the other way
    Steps(300);
    ExpectRestingInsideLimits(doll, 1, "flipped");
}

}  // namespace
}  // namespace physics_test
