// The shared blast: push and damage fall off with the distance of each collider's closest point,
// the centre pushes straight up, other explosives go off a moment later and only once, and a
// breakable item with several colliders dies once.
#include <cmath>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Gameplay/Components/DamageableItem.h"
#include "game/Gameplay/Components/DestructibleItem.h"
#include "game/Gameplay/Explosives/ExplosiveBase.h"
#include "tests/game/Gameplay/Explosives/BlastTestSupport.h"

// Sets off blasts among boxes and reads the result from recorders, which list the damage calls
// they receive, and from the velocities of the bodies. The first two tests and the last call the
// static Blast() directly with radius 1.5, force 1000 and damage 300; the chain test goes through
// Explode() on real explosives. One step passes after the objects are built and before the blast.
TY_REGISTER(game_test::DamageRecorder) {
    type.Base<engine::Behaviour>();
}

namespace {

using engine::GameObject;
using engine::Vector2;
using Gameplay::Components::DamageableItem;
using Gameplay::Components::DestructibleItem;
using Gameplay::Explosives::ExplosiveBase;

// Adds nothing of its own; it gives the tests here their suite name.
class BlastTest : public game_test::BlastWorld {};

TEST_F(BlastTest, PushAndDamageFallOffWithTheClosestPoint) {
    // Strength is 1 - distance / radius. A box centred at 1.0 has its closest point at 0.75, half
    // of 1.5, so it gets 150 damage and a push of 500. At 1.75 the closest point is exactly 1.5
    // away, which leaves 0 but still makes a call.
    struct Case {
        const char* what;
        Vector2 at;        // box centre (boxes are 0.5 wide)
        float damage;      // expected damage call
        Vector2 velocity;  // expected velocity right after (mass 1)
    } cases[] = {
        {"at the centre: full force straight up", {0, 0}, 300, {0, 1000}},
        {"closest point half way out", {1.0f, 0}, 150, {500, 0}},
        {"closest point half way out, to the left", {-1.0f, 0}, 150, {-500, 0}},
        {"only touching the edge: visited, nothing given", {1.75f, 0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* box = Box(c.at);
        auto* recorder = Recorder(box);
        Seconds(0.02);
        ExplosiveBase::Blast({0, 0}, 1.5f, 1000, 300);
        ASSERT_EQ(recorder->hits.size(), 1u);
        EXPECT_NEAR(recorder->hits[0].amount, c.damage, 0.5f);
        Vector2 v = box->GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1.0f);
        EXPECT_NEAR(v.y, c.velocity.y, 1.0f);
        // Removed so that the next case's box stands alone.
        engine::Object::Destroy(box);
        Seconds(0.02);
    }
}

TEST_F(BlastTest, EachColliderCountsAndOnlyTheBlastersOwnObjectIsLeftOut) {
    GameObject* self = Box({0, 0}, {0.4f, 0.4f}, 1, "Bomb");
    auto* selfRecorder = Recorder(self);
    GameObject* child = Box({0.3f, 0}, {0.1f, 0.1f}, 1, "Pin");
    // Parented to the blaster, yet it has its own object, and the exclusion goes by object.
    child->transform()->SetParent(self->transform());
    auto* childRecorder = Recorder(child);
    GameObject* twin = Box({1.0f, 0}, {0.5f, 0.5f}, 1, "Twin");
    // Both colliders have their closest point at 0.75, so each adds a push of 500 and the total is
    // 1000.
    twin->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});  // a second collider, same place
    auto* twinRecorder = Recorder(twin);
    GameObject* shielded = Box({0, 1.0f}, {0.5f, 0.5f}, 1, "Shielded");
    auto* shieldedRecorder = Recorder(shielded);
    // Refuses damage. The push does not ask, so the body still gets about 500 upwards.
    shieldedRecorder->canTake = false;
    Seconds(0.02);

    ExplosiveBase::Blast({0, 0}, 1.5f, 1000, 300, self);
    EXPECT_TRUE(selfRecorder->hits.empty());
    EXPECT_EQ(childRecorder->hits.size(), 1u) << "a child of the blaster is not left out";
    EXPECT_EQ(twinRecorder->hits.size(), 2u) << "one call per collider";
    EXPECT_NEAR(twin->GetComponent<engine::Rigidbody2D>()->velocity().x, 1000, 2) << "pushed by both";
    EXPECT_TRUE(shieldedRecorder->hits.empty());
    EXPECT_GT(shielded->GetComponent<engine::Rigidbody2D>()->velocity().y, 400) << "pushed though not hurt";
}

TEST_F(BlastTest, TouchedExplosivesGoOffATenthToThreeTenthsLaterEachOnce) {
    // The delay is random, so several seeds are tried against the same limits.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        GameObject* first = Box({0, 0}, {0.4f, 0.4f}, 1, "First");
        auto* a = first->AddComponent<ExplosiveBase>();
        GameObject* second = Box({1.0f, 0}, {0.4f, 0.4f}, 1, "Second");
        // Kinematic bodies are not moved by the blast, so the second explosive and the witness
        // stay where the distances were chosen.
        second->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        second->AddComponent<ExplosiveBase>();
        engine::Ref<GameObject> secondRef = second;
        GameObject* witness = Box({0.5f, 1.0f}, {0.3f, 0.3f}, 1, "Witness");
        witness->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* recorder = Recorder(witness);
        Seconds(0.02);

        a->Explode(0);
        // Below the shortest delay of 0.1 s: so far the witness has felt the first blast alone.
        Seconds(0.08);
        EXPECT_TRUE(secondRef) << "not yet";
        EXPECT_EQ(recorder->hits.size(), 1u);
        // Now 0.32 s after the first blast, just past the longest delay.
        Seconds(0.24);
        EXPECT_FALSE(secondRef) << "gone off by 0.3 s";
        // Leaves time for a repeated explosion to show up as a third hit.
        Seconds(1);
        EXPECT_EQ(recorder->hits.size(), 2u) << "each explosive went off once";
        engine::Object::Destroy(witness);
        Seconds(0.02);
    }
}

TEST_F(BlastTest, ABreakableItemWithSeveralCollidersDiesOnceAndBreaksIntoOneSetOfDebris) {
    GameObject* chip = GameObject::CreatePrototype("Chip");
    chip->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    chip->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);

    GameObject* crate = Box({1.0f, 0}, {0.5f, 0.5f}, 2, "Crate");
    // With the collider from Box() the crate now has three, and a blast makes one damage call per
    // collider.
    crate->AddComponent<engine::BoxCollider2D>()->SetOffset({0, 0.1f});
    crate->AddComponent<engine::BoxCollider2D>()->SetOffset({0, -0.1f});
    auto* item = crate->AddComponent<DamageableItem>();
    item->maxHealth = 100;
    auto* breaks = crate->AddComponent<DestructibleItem>();
    breaks->debrisPrefab = engine::TemplateRef(chip);
    breaks->debrisCount = 3;
    int deaths = 0;
    item->OnDeath.AddListener([&] { ++deaths; });
    Seconds(0.02);

    // The collider from Box() alone is worth 150 damage against 100 health, so one call is enough
    // to kill and the others must find the item dead.
    ExplosiveBase::Blast({0, 0}, 1.5f, 1000, 300);
    // Checked before time advances: the death happens during the blast itself.
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(item->IsDead());
    EXPECT_FALSE(item->CanTakeDamage());
    Seconds(0.02);
    int pieces = 0;
    // The crate has box colliders, so circles are debris or the chip template, which is skipped
    // along with pieces about to be destroyed.
    for (auto* c : engine::Runtime::Current().FindObjectsOfType<engine::CircleCollider2D>())
        if (!c->gameObject()->IsPrototype() && !c->gameObject()->IsDestroyRequested()) ++pieces;
    EXPECT_EQ(pieces, 3) << "one set of debris";
}

}  // namespace
