// Colliders put in one group ignore one another (contacts and triggers), from the start or from the
// moment they are grouped, and keep touching everything else.
#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class CollisionGroups : public PhysicsTest {};

TEST_F(CollisionGroups, GroupedCollidersPassThroughEachOtherOnly) {
    struct Case {
        const char* name;
        bool afterTouching;  // grouped once the upper box rests on the lower one
        bool trigger;        // the upper one is a floating trigger overlapping the lower one
    } cases[] = {
        {"grouped at once", false, false}, {"grouped while resting", true, false}, {"trigger", false, true}};
    for (const Case& c : cases) {
        Runtime local;
        MakeGround();
        GameObject* lower = MakeBody("Lower", {0, 0.5f}, {});
        BodyDef upperDef;
        upperDef.trigger = c.trigger;
        upperDef.gravityScale = c.trigger ? 0.0f : 1.0f;
        GameObject* upper = MakeBody("Upper", {0, c.trigger ? 0.8f : 1.5f}, upperDef);
        auto* heard = upper->AddComponent<Recorder>();
        auto* a = lower->GetComponent<Collider2D>();
        auto* b = upper->GetComponent<Collider2D>();
        if (c.afterTouching) {
            for (int i = 0; i < 40; ++i) local.Tick(0.02);
            ASSERT_EQ(heard->Count("CollisionEnter Lower"), 1) << c.name;
        }
        Physics2D::IgnoreCollisionsWithin({a, b});
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a)) << c.name;
        EXPECT_FALSE(
            Physics2D::GetIgnoreCollision(b, MakeGround("Other", {0, -5})->GetComponent<Collider2D>()));
        for (int i = 0; i < 60; ++i) local.Tick(0.02);
        if (c.trigger) {
            EXPECT_EQ(heard->Count("TriggerEnter Lower"), 0) << c.name;
            continue;
        }
        EXPECT_EQ(heard->Count("CollisionEnter Lower"), c.afterTouching ? 1 : 0) << c.name;
        EXPECT_EQ(heard->Count("CollisionExit Lower"), c.afterTouching ? 1 : 0) << c.name;
        EXPECT_EQ(heard->Count("CollisionEnter Ground"), 1) << c.name;
        EXPECT_NEAR(upper->transform()->position().y, 0.5f, 0.05f)
            << c.name << ": fell through, onto the ground";
        EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f) << c.name;
        EXPECT_EQ(Physics2D::IgnoredPairCount(), 0u) << c.name;
    }
}

TEST_F(CollisionGroups, ALaterGroupMovesAColliderAndClonesStartInNone) {
    BodyDef floating;
    floating.gravityScale = 0;
    Collider2D* a = MakeBody("A", {0, 0}, floating)->GetComponent<Collider2D>();
    Collider2D* b = MakeBody("B", {3, 0}, floating)->GetComponent<Collider2D>();
    Collider2D* c = MakeBody("C", {6, 0}, floating)->GetComponent<Collider2D>();
    Physics2D::IgnoreCollisionsWithin({a, b});
    Physics2D::IgnoreCollisionsWithin({b, c, nullptr});
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, b)) << "b left the first group";
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(c, b));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, c));
    Physics2D::IgnoreCollisionsWithin({a});  // a group of one changes nothing
    GameObject* copy = Instantiate(b->gameObject(), {9, 0, 0}, Quaternion::Identity());
    Collider2D* twin = copy->GetComponent<Collider2D>();
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(twin, b));
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(twin, c));
    // The moved collider touches its old partner again.
    auto* heard = a->gameObject()->AddComponent<Recorder>();
    b->transform()->SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(heard->Count("CollisionEnter B"), 1);
}

}  // namespace
}  // namespace physics_test
