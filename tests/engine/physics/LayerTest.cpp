// The layer matrix with real bodies, pairwise ignoring, and layers changed at run time.
#include "PhysicsTestKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

class Layers : public PhysicsTest {
protected:
    // GoogleTest constructs a new fixture for each test, so this reset runs before every test body
    // here.
    Layers() { PhysicsSettings::ResetCurrent(); }  // the shipped settings
};

// The ground's top is at y = 0, so a crate that lands rests with its centre at 0.5. One that does
// not is in free fall for 80 * 0.02 = 1.6 s and drops more than 12 units, far below the -2 used as
// the limit.
TEST_F(Layers, FallingBodyLandsOnlyWhereTheMatrixSaysSo) {
    struct Case {
        const char* falling;
        const char* ground;
        bool lands;
    } cases[] = {
        {"Player", "Block", true},        {"Enemy", "Player", true},
        {"FX", "Block", false},           {"Block", "UI", false},
        {"Air", "Block", false},          {"Bullet_Player", "Player", false},
        {"Bullet_Player", "Enemy", true}, {"Bullet_Enemy", "Bullet_Player", false},
        {"Melee_Enemy", "Enemy", false},  {"Melee_Enemy", "Player", true},
        {"Default", "Default", true},
    };
    for (const Case& c : cases) {
        Runtime local;
        BodyDef ground;
        ground.hasBody = false;
        ground.size = {10, 1};
        ground.layer = c.ground;
        MakeBody("Ground", {0, -0.5f}, ground);
        BodyDef crate;
        crate.layer = c.falling;
        GameObject* go = MakeBody("Crate", {0, 2}, crate);
        for (int i = 0; i < 80; ++i) local.Tick(0.02);
        float y = go->transform()->position().y;
        if (c.lands)
            EXPECT_NEAR(y, 0.5f, 0.05f) << c.falling << " on " << c.ground;
        else
            EXPECT_LT(y, -2.0f) << c.falling << " through " << c.ground;
    }
}

// The crate first rests on the ground so that there is a live contact for the ignored pair to end.
// The second half then counts the stored pairs as they are added, lifted and dropped along with a
// collider.
TEST_F(Layers, IgnoreCollisionEndsAndPreventsContacts) {
    GameObject* ground = MakeGround();
    GameObject* crate = MakeBody("Crate", {0, 0.5f}, {});
    auto* r = crate->AddComponent<Recorder>();
    Steps(10);
    ASSERT_EQ(r->Count("CollisionEnter Ground"), 1);
    auto* a = crate->GetComponent<Collider2D>();
    auto* b = ground->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(a, b);
    // The arguments are swapped on purpose: a pair has no order, so ignoring (a, b) must also
    // answer for (b, a).
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(b, a));
    Steps(1);
    EXPECT_EQ(r->Last(), "CollisionExit Ground");
    Steps(30);
    EXPECT_LT(crate->transform()->position().y, -0.5f);  // fell through
    // A second crate still lands: only the pair was ignored.
    GameObject* other = MakeBody("Other", {3, 0.5f}, {});
    Steps(30);
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.02f);
    Physics2D::IgnoreCollision(a, b, false);
    EXPECT_FALSE(Physics2D::GetIgnoreCollision(a, b));
    // Lifting the rule must remove the stored pair, not just mark it as inactive, or the counts
    // below would be off by one.
    EXPECT_EQ(Physics2D::IgnoredPairCount(), 0u);
    // A destroyed collider's pairs are forgotten, whichever side it was.
    auto* c = other->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(a, b);
    // The crate's collider is the first of one pair and the second of another. Destroying the
    // crate must drop both, which takes the count from 3 to 1 and leaves only the pair (c, b).
    Physics2D::IgnoreCollision(c, a);
    Physics2D::IgnoreCollision(c, b);
    EXPECT_EQ(Physics2D::IgnoredPairCount(), 3u);
    Object::Destroy(crate);
    Steps(1);
    EXPECT_EQ(Physics2D::IgnoredPairCount(), 1u);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(c, b));
}

// There is no step between SetLayer and the two queries, so they show that the collider's layer is
// updated at once. The contact with the ground needs the next step to end.
TEST_F(Layers, LayerChangedAtRunTimeTakesEffectAtOnce) {
    MakeGround();
    GameObject* crate = MakeBody("Crate", {0, 0.5f}, {});
    auto* r = crate->AddComponent<Recorder>();
    Steps(10);
    int defaultMask = LayerMask::GetMask({"Default"});
    // This must hold before the change; otherwise the null result expected later would prove
    // nothing.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0.5f}, defaultMask), crate->GetComponent<Collider2D>());
    crate->SetLayer(LayerMask::NameToLayer("FX"));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}, defaultMask), nullptr);  // queries see it now
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.5f}, LayerMask::GetMask({"FX"})), nullptr);
    Steps(1);
    EXPECT_EQ(r->Last(), "CollisionExit Ground");  // and contacts at the next step
    Steps(30);
    EXPECT_LT(crate->transform()->position().y, -0.5f);
}

// Crate and ground are both on layer 0, so ignoring layer 0 against itself is enough to let the
// crate fall. Bit 0 of that layer's mask must be cleared too, since the mask and the pair query
// describe the same matrix.
TEST_F(Layers, LayerMatrixChangedAtRunTime) {
    MakeGround();
    GameObject* crate = MakeBody("Crate", {0, 0.5f}, {});
    Steps(10);
    Physics2D::IgnoreLayerCollision(0, 0);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, 0));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(0) & 1, 0);
    Steps(30);
    EXPECT_LT(crate->transform()->position().y, -0.5f);
}

}  // namespace
}  // namespace physics_test
