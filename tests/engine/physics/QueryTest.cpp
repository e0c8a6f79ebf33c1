// Overlap and ray queries with masks and the trigger setting, on exact shapes; collider queries.
#include <algorithm>

#include "PhysicsTestKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"

namespace physics_test {
namespace {

// Puts a box on the Player layer, a circle trigger on Enemy and a body on Block at fixed places,
// then asks overlap, ray, closest-point and contact queries whose answers can be worked out by
// hand. The three objects are rebuilt before each test, so a test may move them freely. Whether
// queries hit triggers is a global switch, so a test that turns it off turns it on again before
// its later queries. The contact test is the one that steps the simulation; the others query right
// after setup or after a move.
class Queries : public PhysicsTest {
protected:
    // PlayerBox and EnemyTrigger have no body, so a hit on them reports a null rigidbody. BlockBox
    // has a dynamic one, and its zero gravity scale holds it at (0, 3) even when a test turns
    // gravity on.
    void SetUp() override {
        PhysicsSettings::ResetCurrent();
        Physics2D::SetGravity({0, 0});
        BodyDef box;
        box.hasBody = false;
        box.layer = "Player";
        player = MakeBody("PlayerBox", {0, 0}, box);
        // The size stays at its default of 1, which is the diameter for a circle: radius 0.5,
        // covering x from 2.5 to 3.5.
        BodyDef trig;
        trig.hasBody = false;
        trig.circle = true;
        trig.trigger = true;
        trig.layer = "Enemy";
        enemy = MakeBody("EnemyTrigger", {3, 0}, trig);
        BodyDef block;
        block.layer = "Block";
        block.gravityScale = 0;
        blockBox = MakeBody("BlockBox", {0, 3}, block);
    }
    // Sorted so that comparisons do not depend on the order in which a query returns overlaps.
    // Expected lists must therefore be written in alphabetical order.
    static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->GetName());
        std::sort(n.begin(), n.end());
        return n;
    }
    GameObject* player = nullptr;
    GameObject* enemy = nullptr;
    GameObject* blockBox = nullptr;
};

TEST_F(Queries, OverlapCircleHonoursMaskAndTriggerSetting) {
    using V = std::vector<std::string>;
    // The circle at (1.5, 0) with radius 1.2 spans x from 0.3 to 2.7. It reaches 0.2 into the
    // player box, which ends at 0.5, and 0.2 into the trigger, which starts at 2.5. BlockBox
    // starts at y 2.5, above the circle's top at 1.2, so no case expects it.
    struct Case {
        const char* name;
        int mask;
        bool hitTriggers;
        V expected;
    } cases[] = {
        {"all layers", kAllLayers, true, V{"EnemyTrigger", "PlayerBox"}},
        {"player only", LayerMask::GetMask({"Player"}), true, V{"PlayerBox"}},
        {"enemy only", LayerMask::GetMask({"Enemy"}), true, V{"EnemyTrigger"}},
        {"triggers off", kAllLayers, false, V{"PlayerBox"}},
        {"no layers", 0, true, V{}},
    };
    for (const Case& c : cases) {
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({1.5f, 0}, 1.2f, c.mask)), c.expected) << c.name;
    }
    // With the global switch on again, the trigger can be missing from the next result only
    // because of the filter.
    Physics2D::SetQueriesHitTriggers(true);
    std::vector<Collider2D*> out;
    ContactFilter2D noTriggers = ContactFilter2D::NoFilter();
    noTriggers.useTriggers = false;
    EXPECT_EQ(Physics2D::OverlapCircle({1.5f, 0}, 1.2f, noTriggers, out), 1);
}

TEST_F(Queries, OverlapsTestTheShapesNotTheirBoxes) {
    // Near the box's corner: the boxes overlap, the shapes do not.
    EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0.9f}, 0.5f), nullptr);
    // The box's corner is at (0.5, 0.5): 0.57 away from (0.9, 0.9) but 0.42 from this centre,
    // against a radius of 0.5.
    EXPECT_NE(Physics2D::OverlapCircle({0.8f, 0.8f}, 0.5f), nullptr);
    // A box turned 45 degrees reaching towards the circle trigger at (3, 0) (radius 0.5).
    EXPECT_EQ(Physics2D::OverlapBox({2.0f, 0.7f}, {0.8f, 0.8f}, 45), nullptr);
    // Measured across the face turned towards the circle, the first box's centre is 1.20 from the
    // circle's centre; less the half width of 0.4, that leaves a gap of 0.80, more than the
    // radius. Here it is 0.85 - 0.4 = 0.45, so they overlap.
    EXPECT_NE(Physics2D::OverlapBox({2.3f, 0.5f}, {0.8f, 0.8f}, 45), nullptr);
    // Points.
    EXPECT_EQ(Physics2D::OverlapPoint({0.49f, -0.49f}), player->GetComponent<Collider2D>());
    // The offset from the centre is (0.35, 0.4), a distance of 0.53.
    EXPECT_EQ(Physics2D::OverlapPoint({3.35f, 0.4f}), nullptr);  // in the circle's box, not in the circle
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 1.5f}, {1, 4}, 0)),
              (std::vector<std::string>{"BlockBox", "PlayerBox"}));
}

TEST_F(Queries, RaycastsFindTheNearestOrAllHitsInOrder) {
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->GetName(), "PlayerBox");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The direction has length 2, yet distances stay in world units: the trigger's near side at x
    // 2.5 is 7.5 from the start, not 3.75.
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({-5, 0}, {2, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->GetName(), "PlayerBox");
    EXPECT_EQ(all[1].collider->GetName(), "EnemyTrigger");
    EXPECT_NEAR(all[1].distance, 7.5f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4.0f));  // too short
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, 100, LayerMask::GetMask({"Enemy"})).collider->GetName(),
              "EnemyTrigger");
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::RaycastAll({-5, 0}, {1, 0}).size(), 1u);
    Physics2D::SetQueriesHitTriggers(true);
    // From inside a collider: hit at the origin.
    RaycastHit2D inside = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_EQ(inside.collider->GetName(), "PlayerBox");
    EXPECT_EQ(inside.distance, 0.0f);
    EXPECT_EQ(Physics2D::Linecast({0, 5}, {0, -5}, LayerMask::GetMask({"Block"})).collider->GetName(),
              "BlockBox");
    // No mask is given: BlockBox's top at y 3.5 is met before the player box below it.
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {0, -1}).rigidbody, blockBox->GetComponent<Rigidbody2D>());
}

// No step runs between a move and its query, so the query itself has to pick up the new transform.
// One object has a body and the other a bare collider, and the last check makes sure the old place
// is empty.
TEST_F(Queries, QueriesSeeObjectsMovedByCodeAtOnce) {
    blockBox->transform()->SetPosition({10, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 10}), blockBox->GetComponent<Collider2D>());
    player->transform()->SetPosition({-10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), player->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Queries, ClosestPointAndBounds) {
    auto* box = player->GetComponent<Collider2D>();
    Vector2 closest = box->ClosestPoint({3, 0.2f});
    EXPECT_NEAR(closest.x, 0.5f, 1e-4f);
    EXPECT_NEAR(closest.y, 0.2f, 1e-4f);
    EXPECT_EQ(box->ClosestPoint({0.1f, 0.1f}), (Vector2{0.1f, 0.1f}));  // inside
    Vector2 onCircle = enemy->GetComponent<Collider2D>()->ClosestPoint({3, 5});
    EXPECT_NEAR(onCircle.x, 3.0f, 1e-4f);
    EXPECT_NEAR(onCircle.y, 0.5f, 1e-4f);
    // A unit square turned by 45 degrees is as wide as its diagonal, since bounds are aligned to
    // the world axes.
    player->transform()->SetEulerAngles({0, 0, 45});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.size().x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.center().x, 0.0f, 1e-5f);
}

// The floor's top is at y -5, so the crate starts exactly on it, and the sensor covers the same
// square as the crate. Hover is kinematic, so gravity does not close its gap during the steps.
TEST_F(Queries, ContactsAndTouchingUseRealTouching) {
    Physics2D::SetGravity({0, -9.81f});
    GameObject* ground = MakeGround("Floor", {0, -5.5f});
    GameObject* crate = MakeBody("Crate", {5, -4.5f}, {});
    BodyDef near;
    near.type = RigidbodyType2D::Kinematic;
    GameObject* hover = MakeBody("Hover", {8, -4.47f}, near);  // 0.03 above the floor: boxes overlap
    BodyDef sensor;
    sensor.hasBody = false;
    sensor.trigger = true;
    sensor.layer = "Enemy";
    MakeBody("Sensor", {5, -4.5f}, sensor);
    Steps(20);
    auto* cc = crate->GetComponent<Collider2D>();
    std::vector<Collider2D*> touching;
    EXPECT_EQ(cc->GetContacts(kAllLayers, touching), 2);
    EXPECT_EQ(Names(touching), (std::vector<std::string>{"Floor", "Sensor"}));
    touching.clear();
    EXPECT_EQ(cc->GetContacts(LayerMask::GetMask({"Default"}), touching), 1);
    ContactFilter2D solidOnly;
    solidOnly.useTriggers = false;
    std::vector<ContactPoint2D> points;
    EXPECT_EQ(cc->GetContacts(solidOnly, points), 2);  // two corners on the floor
    // In a contact point, `collider` is the other side and `otherCollider` the one that was asked;
    // the normal points from the floor up to the crate.
    for (const ContactPoint2D& p : points) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(p.collider, ground->GetComponent<Collider2D>());
        EXPECT_EQ(p.otherCollider, cc);
    }
    EXPECT_TRUE(cc->IsTouching(ground->GetComponent<Collider2D>()));
    EXPECT_TRUE(crate->GetComponent<Rigidbody2D>()->IsTouchingLayers(LayerMask::GetMask({"Default"})));
    EXPECT_FALSE(hover->GetComponent<Collider2D>()->IsTouching(ground->GetComponent<Collider2D>()));
}

}  // namespace
}  // namespace physics_test
