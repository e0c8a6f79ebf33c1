// What Box2D leaves out: contacts of kinematic bodies with static and kinematic ones (held
// weapons), a kinematic body riding a tumbling hand, and continuous collision for bullets.
#include <cmath>

#include "PhysicsTestKit.h"
#include "engine/core/Random.h"

namespace physics_test {
namespace {

class Kinematic : public PhysicsTest {};

// Each case ticks its own Runtime and sweeps a kinematic blade, carried by a hand that is moved
// only through its transform, past a block at the origin. Both sides keep a Recorder, so the same
// pass is checked from the block's view and from the blade's.
TEST_F(Kinematic, KinematicBodyReportsContactsWithStaticAndKinematicOnes) {
    // A case without a body gives the block a bare collider, and its type is then ignored by
    // BodyTemplate. The kind is the prefix of the event names the recorders are asked for, so one
    // set of checks serves solid and trigger blocks.
    struct Case {
        const char* name;
        bool hasBody;
        RigidbodyType2D type;
        bool trigger;
        const char* kind;
    } cases[] = {
        {"static block", false, RigidbodyType2D::Static, false, "Collision"},
        {"static body", true, RigidbodyType2D::Static, false, "Collision"},
        {"kinematic block", true, RigidbodyType2D::Kinematic, false, "Collision"},
        {"static trigger", false, RigidbodyType2D::Static, true, "Trigger"},
    };
    for (const Case& c : cases) {
        Runtime local;
        Physics2D::SetGravity({0, 0});
        BodyDef blockDef;
        blockDef.hasBody = c.hasBody;
        blockDef.type = c.type;
        blockDef.trigger = c.trigger;
        GameObject* block = MakeBody("Block", {0, 0}, blockDef);
        auto* br = block->AddComponent<Recorder>();
        GameObject* hand = GameObject::Create("Hand");
        hand->transform()->SetPosition({-3, 0, 0});
        BodyDef bladeDef;
        bladeDef.type = RigidbodyType2D::Kinematic;
        bladeDef.size = {0.2f, 1};
        GameObject* blade = Spawn(BodyTemplate("Blade", bladeDef), {-3, 0}, 0, hand->transform());
        auto* wr = blade->AddComponent<Recorder>();
        // 120 ticks of 0.05 carry the hand 6 units, from x = -3 to x = 3, so the blade comes in on
        // one side of the block and leaves on the other. That is why one Enter and one Exit are
        // expected.
        for (int i = 0; i < 120; ++i) {
            hand->transform()->Translate({0.05f, 0, 0});
            local.Tick(0.02);
        }
        std::string kind = c.kind;
        EXPECT_EQ(br->Count(kind + "Enter Blade"), 1) << c.name;
        EXPECT_EQ(br->Count(kind + "Exit Blade"), 1) << c.name;
        EXPECT_GT(br->Count(kind + "Stay Blade"), 10) << c.name;
        EXPECT_EQ(wr->Count(kind + "Enter Block"), 1) << c.name;
        EXPECT_EQ(wr->Count(kind + "Exit Block"), 1) << c.name;
        EXPECT_EQ(wr->Last(), kind + "Exit Block") << c.name;
        // Normals and relative velocity are checked for solid contacts only, as they come from the
        // entries OnCollisionEnter2D adds to enters. The size must be asserted first, because the
        // lines after it index element 0.
        if (!c.trigger) {
            ASSERT_EQ(wr->enters.size(), 1u);
            EXPECT_NEAR(wr->enters[0].normals[0].x, -1.0f, 1e-3f)
                << c.name;  // the block faces the blade's way in
            // The blade moves 0.05 per 0.02 s tick, which is 2.5 units per second to the right.
            // Seen from the blade, the resting block therefore approaches at -2.5, although no
            // velocity was ever set on the blade's body.
            EXPECT_NEAR(wr->enters[0].relativeVelocity.x, -2.5f, 1e-2f) << c.name;
        }
        EXPECT_NEAR(block->transform()->position().x, 0.0f, 1e-6f);  // nothing pushed
    }
}

// The weapon is a kinematic body two levels below a dynamic one, so its pose follows from the
// hand's simulated pose. The loop checks the transform against the slot as it is now, and the body
// against the weapon's transform as it was after the step before.
TEST_F(Kinematic, HeldWeaponRidesATumblingHandAtMostOneStepBehind) {
    Physics2D::SetGravity({0, -3});
    // A fixed seed repeats the same random torques in each run, so a failing step number can be
    // reproduced.
    Random::InitState(7);
    BodyDef handDef;
    handDef.size = {0.3f, 0.3f};
    GameObject* hand = MakeBody("Hand", {0, 20}, handDef);
    auto* handRb = hand->GetComponent<Rigidbody2D>();
    handRb->SetAngularVelocity(500);
    handRb->SetVelocity({1, 4});
    GameObject* slot = GameObject::Create("Slot", hand->transform());
    slot->transform()->SetLocalPosition({0.3f, 0, 0});
    BodyDef weaponDef;
    weaponDef.type = RigidbodyType2D::Kinematic;
    weaponDef.size = {1, 0.1f};
    GameObject* weapon = Spawn(BodyTemplate("Weapon", weaponDef), {0, 0}, 0, slot->transform());
    // The local pose replaces the one given to Spawn. The weapon then sits 0.3 + 0.5 = 0.8 from
    // the hand's centre, where the hand's spin swings it through a wide arc.
    weapon->transform()->SetLocalPosition({0.5f, 0, 0});
    weapon->transform()->SetLocalEulerAngles({0, 0, 0});
    auto* weaponRb = weapon->GetComponent<Rigidbody2D>();
    Steps(1);
    Vector2 lastPos = weapon->transform()->position();
    float lastAngle = weapon->transform()->eulerAngles().z;
    for (int i = 0; i < 500; ++i) {
        handRb->AddTorque(Random::Range(-0.2f, 0.2f), ForceMode2D::Impulse);
        Steps(1);
        // Drawn on its slot.
        Vector2 onSlot = slot->transform()->TransformPoint(Vector3{0.5f, 0, 0});
        ASSERT_LT(Vector2::Distance(weapon->transform()->position(), onSlot), 1e-4f) << "step " << i;
        // Its body is where the slot had it one step ago.
        EXPECT_LT(Vector2::Distance(weaponRb->position(), lastPos), 2e-3f) << "step " << i;
        // The two angles may differ by whole turns, so the difference is reduced to the range -180
        // to 180 first. A body at 725 degrees and a transform at 5 differ by 720, which gives 0.
        EXPECT_NEAR(std::remainder(weaponRb->rotation() - lastAngle, 360.0f), 0.0f, 0.05f) << "step " << i;
        // The pose is saved only after the checks; saving it earlier would compare the body with
        // the current step instead of the one before.
        lastPos = weapon->transform()->position();
        lastAngle = weapon->transform()->eulerAngles().z;
    }
}

TEST_F(Kinematic, BulletsNeverPassThroughThinLimbs) {
    int tunnelled = 0;
    for (bool bullet : {true, false})
        for (int k = 0; k < 12; ++k) {
            Runtime local;
            Physics2D::SetGravity({0, 0});
            BodyDef limbDef;
            limbDef.size = {0.2f, 1};
            GameObject* limb = MakeBody("Limb", {0, 0}, limbDef);
            BodyDef shot;
            shot.circle = true;
            shot.size = {0.1f, 0.1f};
            shot.mass = 0.01f;
            GameObject* b = MakeBody("Bullet", {-3.0f - 0.17f * k, 0.1f}, shot);
            auto* rb = b->GetComponent<Rigidbody2D>();
            rb->SetIsBullet(bullet);
            rb->SetVelocity({100, 0});
            auto* rec = b->AddComponent<Recorder>();
            for (int i = 0; i < 6; ++i) local.Tick(0.02);
            bool hit = rec->Count("CollisionEnter Limb") == 1;
            // The limb's current position is used instead of 0 because the limb is a free body
            // that a hit may push along.
            bool behind = b->transform()->position().x < limb->transform()->position().x;
            if (bullet) {
                EXPECT_TRUE(hit) << "offset " << k;
                EXPECT_TRUE(behind) << "offset " << k;
            } else if (!hit) {
                ++tunnelled;
            }
        }
    EXPECT_GT(tunnelled, 0);  // without continuous collision the same shots do pass through
}

}  // namespace
}  // namespace physics_test
