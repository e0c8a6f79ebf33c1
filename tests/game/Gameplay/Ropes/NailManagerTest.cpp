// Nails in the World scene: a nail pins a thing that can still turn, comes from the pool and is
// destroyed when it breaks, and the pool keeps no stale entries of broken nails.
#include "game/Gameplay/Ropes/NailManager.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Managers/PoolManager.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Managers::PoolManager;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using Gameplay::Ropes::Nail;

// Pins spawned crates and a character's limb through `nails`, then checks three views of the
// result: the manager's own list, the pool's counters and how the pinned body moves. The list is
// read straight after a break or reset, while pool counts and destroyed handles are read after a
// frame has run. Bodies stay dynamic where a test needs them to swing or fall.
class NailManagerTest : public world_test::WorldTest {
protected:
    // Spawns by the player's route, through the selection and the spawner. The new crate is taken
    // as the last child of the props container, so nothing else may be spawned there in between.
    Rigidbody2D* Crate(Vector2 at) {
        Select("Props/Crate");
        spawner->SpawnAtScreen(Screen(at), false);
        return Children(spawner->PropsContainer()).back()->GetComponent<Rigidbody2D>();
    }
    // Returns a copy, so a count has to be read through a new call after each change. It needs a
    // living pool manager that knows the nail template.
    PoolManager::PoolInfo Pool() { return *PoolManager::Instance()->GetPoolInfo(Template("World/Nail")); }
};

TEST_F(NailManagerTest, ANailedThingTurnsAboutTheNailButStaysOnIt) {
    Rigidbody2D* crate = Crate({0, 6});
    Vector2 nailAt{0.35f, 6.35f};
    // The nail goes in off the crate's centre, at (0.35, 0.35) from it, so gravity has a lever arm
    // and the crate must swing.
    std::vector<std::string> sounds = SoundsOf([&] { nails->NailTo(crate, nailAt); });
    EXPECT_EQ(sounds, std::vector<std::string>{"Nail"});
    EXPECT_EQ(Events().back(), "item_nail");
    ASSERT_EQ(nails->Nails().size(), 1u);
    Nail* nail = nails->Nails()[0];
    EXPECT_EQ(nail->gameObject()->name, "Nail");
    EXPECT_EQ(Vector2(nail->transform()->position()), nailAt);
    EXPECT_TRUE(nails->CheckNail(crate));
    float radius = Vector2::Distance(crate->position(), nailAt);
    float lowest = crate->position().y, drift = 0;
    // Extremes are gathered on every frame because the crate may be anywhere in its swing at the
    // last one.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        lowest = std::min(lowest, crate->position().y);
        drift = std::max(drift, std::fabs(Vector2::Distance(crate->position(), nailAt) - radius));
    }
    EXPECT_LT(drift, 0.05f) << "always on the nail";
    // With a radius of about 0.495 the lowest possible centre is near 5.855; the limit is about
    // 5.88, well under the start at 6.
    EXPECT_LT(lowest, nailAt.y - radius * 0.95f) << "swings down under it";
    EXPECT_LT(Vector2::Distance(nail->transform()->position(), nailAt), 0.02f)
        << "the nail holds to the world";
}

// A broken nail is destroyed, not handed out again: a handle kept to it reads as gone and never
// finds the next nail; the pool lists none of the broken ones.
TEST_F(NailManagerTest, BrokenNailsAreDestroyedAndThePoolForgetsThem) {
    Rigidbody2D* crate = Crate({0, 6});
    crate->SetBodyType(engine::RigidbodyType2D::Kinematic);
    std::vector<engine::Ref<GameObject>> broken;
    // Repeated rounds expose leftovers: two entries kept from one round would make the next count
    // 4 instead of 2.
    for (int round = 0; round < 3; ++round) {
        nails->NailTo(crate, {-0.2f, 6});
        nails->NailTo(crate, {0.2f, 6});
        EXPECT_EQ(Pool().activeCount, 2) << round;
        // The handles are taken before the break, as raw nail pointers could not be tested
        // afterwards.
        for (Nail* nail : nails->Nails()) broken.emplace_back(nail->gameObject());
        // One nail goes by itself and the other through the crate it pins, so both ways of
        // breaking are covered.
        nails->BreakNail(nails->Nails()[0]);
        nails->BreakRbNail(crate);
        EXPECT_TRUE(nails->Nails().empty());
        EXPECT_FALSE(nails->CheckNail(crate));
        Frames(1);
        EXPECT_EQ(Pool().activeCount, 0) << "no stale entry, round " << round;
        EXPECT_EQ(Pool().poolSize, 0) << round;
    }
    for (const engine::Ref<GameObject>& nail : broken) EXPECT_FALSE(nail) << "destroyed";
    nails->NailTo(crate, {0, 6});
    ASSERT_EQ(nails->Nails().size(), 1u);
    // Ids are compared because the old objects no longer exist.
    for (const engine::Ref<GameObject>& nail : broken)
        EXPECT_NE(nail.Id(), nails->Nails()[0]->gameObject()->GetInstanceID()) << "a new nail";
    nails->ClearAllNails();
    EXPECT_TRUE(nails->Nails().empty());
    Frames(1);
    EXPECT_EQ(Pool().activeCount, 0);
}

TEST_F(NailManagerTest, APoolResetTakesTheNailsOffTheList) {
    Rigidbody2D* crate = Crate({0, 6});
    nails->NailTo(crate, {0, 6});
    PoolManager::Instance()->ResetGame();
    EXPECT_TRUE(nails->Nails().empty());
    // An empty list alone would not show that the crate was released; its fall from 6 to below 2
    // does.
    Seconds(1);
    EXPECT_LT(crate->position().y, 2) << "the crate fell free";
}

TEST_F(NailManagerTest, WithoutAPoolNailsAreMadeAndDestroyed) {
    engine::Object::Destroy(PoolManager::Instance()->gameObject());
    Frames(1);
    // Stops here if the manager survived, since the rest would then test pooled nails.
    ASSERT_EQ(PoolManager::Instance(), nullptr);
    Rigidbody2D* crate = Crate({0, 6});
    nails->NailTo(crate, {0, 6});
    ASSERT_EQ(nails->Nails().size(), 1u);
    engine::Ref<GameObject> nail = nails->Nails()[0]->gameObject();
    nails->BreakNail(nails->Nails()[0]);
    Frames(1);
    EXPECT_FALSE(nail);
}

// The nail's head is drawn over what it pins, a character's limb (drawn on the ragdoll layer) or a
// crate alike.
TEST_F(NailManagerTest, TheNailIsDrawnAboveWhatItPins) {
    Select("Roles/PlayerBlue");
    spawner->SpawnAtScreen(Screen({-2, 5}), false);
    GameObject* character = Children(spawner->RoleContainer()).back();
    Rigidbody2D* limb = nullptr;
    // Bodies without a sprite are passed over, as there is no drawing order to compare; the last
    // match wins.
    for (Rigidbody2D* rb : character->GetComponentsInChildren<Rigidbody2D>())
        if (rb->gameObject()->GetComponent<engine::SpriteRenderer>()) limb = rb;
    ASSERT_NE(limb, nullptr);
    Rigidbody2D* crate = Crate({3, 6});
    for (Rigidbody2D* pinned : {limb, crate}) {
        SCOPED_TRACE(pinned->gameObject()->name);
        nails->NailTo(pinned, pinned->position());
        Frames(1);
        // The limb's nail is still listed in the second round, so the newest one is taken from the
        // back.
        auto* head = nails->Nails().back()->gameObject()->GetComponent<engine::SpriteRenderer>();
        auto* below = pinned->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(head && below);
        // Pairs compare the layer first and the order only on a tie: (2, 0) is above (1, 50).
        auto key = [](const engine::SpriteRenderer* r) {
            return std::make_pair(engine::SortingLayers::IndexOf(r->sortingLayerName), r->sortingOrder);
        };
        EXPECT_GT(key(head), key(below));
    }
}

}  // namespace
