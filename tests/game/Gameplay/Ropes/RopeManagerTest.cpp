// Ropes in the World scene: a first end that dangles, a second that ties, one waiting rope at a
// time, rope mode switched off, and ropes breaking with the things they hold.
#include "game/Gameplay/Ropes/RopeManager.h"

#include "engine/core/Instantiate.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vector2;
using game_test::DebugLine;
using Gameplay::Ropes::Rope;
using Gameplay::Ropes::RopeStatus;

// Plays a player's clicks as calls to `ConnectTo` and follows each rope from waiting on one end to
// tied at both, then to its breaking. Clicks pair up: one call leaves a `Single` rope in the list
// and the next turns it into a `Double`, so the order of calls decides which bodies are joined.
// Crates are kinematic, which keeps the expected end points fixed. Frames are run before checks
// that depend on objects being destroyed or on a rope losing a body.
class RopeManagerTest : public world_test::WorldTest {
protected:
    // A crate held still in the air (kinematic), so that rope ends stay where they were tied.
    Rigidbody2D* Crate(Vector2 at) {
        Select("Props/Crate");
        spawner->SpawnAtScreen(Screen(at), false);
        auto* rb = Children(spawner->PropsContainer()).back()->GetComponent<Rigidbody2D>();
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        return rb;
    }
};

TEST_F(RopeManagerTest, TheFirstClickHangsARopeAndTheSecondTiesIt) {
    Rigidbody2D* a = Crate({-2, 4});
    Rigidbody2D* b = Crate({2, 6});
    ropes->ConnectTo(a, {-1.8f, 4.2f});
    ASSERT_EQ(ropes->Ropes().size(), 1u);
    // The same pointer is used after the second click, which shows that the click ties this rope
    // and does not make another.
    Rope* rope = ropes->Ropes()[0];
    EXPECT_EQ(rope->gameObject()->name, "Rope");
    EXPECT_EQ(rope->transform()->parent(), GameObject::Find("Ropes")->transform());
    EXPECT_EQ(rope->Status(), RopeStatus::Single);
    EXPECT_FLOAT_EQ(rope->rb->mass(), Rope::kDanglingMass);
    EXPECT_EQ(rope->rb->gravityScale(), 1);
    // Only the first pin shows while the other end has nothing to hold.
    EXPECT_TRUE(rope->dingziA->gameObject()->activeSelf());
    EXPECT_FALSE(rope->dingziB->gameObject()->activeSelf());
    EXPECT_EQ(Events().back(), "item_rope_single");
    Seconds(0.5);
    EXPECT_LT(Vector2::Distance(rope->dingziA->transform()->position(), {-1.8f, 4.2f}), 0.02f)
        << "hangs from A";

    std::vector<std::string> sounds = SoundsOf([&] { ropes->ConnectTo(b, {1.8f, 6.2f}); });
    EXPECT_EQ(sounds, std::vector<std::string>{"Rope"});
    EXPECT_EQ(rope->Status(), RopeStatus::Double);
    EXPECT_EQ(rope->SourceRigidbody(), a);
    EXPECT_EQ(rope->TargetRigidbody(), b);
    // Once tied, the rope no longer falls, and its mass changes from the dangling value to the
    // tied one.
    EXPECT_EQ(rope->rb->gravityScale(), 0);
    EXPECT_FLOAT_EQ(rope->rb->mass(), Rope::kTiedMass);
    EXPECT_EQ(Events().back(), "item_rope_double");
    // The line runs pin to pin and the collider lies along it, as long and as wide as the line.
    float length = Vector2::Distance({-1.8f, 4.2f}, {1.8f, 6.2f});
    // Must hold before the two points are indexed below.
    ASSERT_EQ(rope->lineRenderer->positionCount(), 2);
    std::vector<Vector2> drawn = rope->lineRenderer->WorldPoints();
    EXPECT_LT(Vector2::Distance(drawn[0], {-1.8f, 4.2f}), 0.02f);
    EXPECT_LT(Vector2::Distance(drawn[1], {1.8f, 6.2f}), 0.02f);
    // The ends are 3.6 apart across and 2 up, so the length is about 4.12.
    EXPECT_NEAR(rope->col->size().x, length, 0.02f);
    EXPECT_FLOAT_EQ(rope->col->size().y, rope->lineRenderer->startWidth);
    engine::Bounds box = rope->col->bounds();
    // The middle of the two pins is ((-1.8 + 1.8) / 2, (4.2 + 6.2) / 2) = (0, 5.2).
    EXPECT_NEAR(box.center().x, 0, 0.02f);
    EXPECT_NEAR(box.center().y, 5.2f, 0.02f);
    Seconds(1);
    EXPECT_LT(Vector2::Distance(rope->dingziB->transform()->position(), {1.8f, 6.2f}), 0.02f)
        << "held at both ends";
}

TEST_F(RopeManagerTest, BothEndsMayHoldTheSameThing) {
    Rigidbody2D* a = Crate({0, 4});
    ropes->ConnectTo(a, {-0.3f, 4.3f});
    // A second click on the same body still completes the waiting rope.
    ropes->ConnectTo(a, {0.3f, 3.7f});
    ASSERT_EQ(ropes->Ropes().size(), 1u);
    EXPECT_EQ(ropes->Ropes()[0]->Status(), RopeStatus::Double);
    EXPECT_EQ(ropes->Ropes()[0]->SourceRigidbody(), ropes->Ropes()[0]->TargetRigidbody());
}

TEST_F(RopeManagerTest, OnlyTheNewestWaitingRopeSurvivesTheNextClick) {
    Rigidbody2D* a = Crate({-3, 4});
    Rigidbody2D* b = Crate({0, 4});
    Rigidbody2D* c = Crate({3, 4});
    ropes->ConnectTo(a, {-3, 4});
    // A second waiting rope, as a rope made some other way would be.
    GameObject* second = engine::Instantiate(Template("World/Rope"), {0, 4, 0}, {});
    // `ConnectTo` would have tied the first rope, so this one is set up and listed by hand to get
    // two waiting at once.
    second->GetComponent<Rope>()->OnSpawn(b, {0, 4});
    ropes->AddRope(second->GetComponent<Rope>());
    // Kept only to compare addresses; it must not be dereferenced once the rope has broken.
    Rope* older = ropes->Ropes()[0];
    ropes->ConnectTo(c, {3, 4});
    Frames(1);
    ASSERT_EQ(ropes->Ropes().size(), 1u) << "the older waiting rope broke";
    EXPECT_NE(ropes->Ropes()[0], older);
    // The rope from `b` was added last, so it takes the click on `c`, and the one from `a` breaks.
    EXPECT_EQ(ropes->Ropes()[0]->SourceRigidbody(), b);
    EXPECT_EQ(ropes->Ropes()[0]->TargetRigidbody(), c);
}

TEST_F(RopeManagerTest, TheClearsBreakTheRopesInTheirState) {
    Rigidbody2D* a = Crate({-3, 4});
    Rigidbody2D* b = Crate({3, 4});
    // The first two clicks make one tied rope, which leaves the third to start a waiting one.
    ropes->ConnectTo(a, {-3, 4});
    ropes->ConnectTo(b, {3, 4});
    ropes->ConnectTo(b, {3, 4.2f});  // a new one waits
    ropes->ClearSingleRopes();
    Frames(1);
    EXPECT_EQ(ropes->Ropes().size(), 1u) << "the waiting rope broke";
    ropes->ClearSingleRopes();
    Frames(1);
    EXPECT_EQ(ropes->Ropes().size(), 1u) << "a tied rope stays";
    ropes->ClearDoubleRopes();
    Frames(1);
    EXPECT_TRUE(ropes->Ropes().empty());
    ropes->ConnectTo(a, {-3, 4});
    ropes->ClearAllRopes();
    // The list is empty at once, while the rope objects are counted under their parent after a
    // frame.
    EXPECT_TRUE(ropes->Ropes().empty());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Ropes")->transform()->childCount(), 0);
}

TEST_F(RopeManagerTest, DeletingAThingBreaksItsRopesAndNails) {
    Rigidbody2D* a = Crate({-3, 4});
    Rigidbody2D* b = Crate({0, 4});
    Rigidbody2D* c = Crate({3, 4});
    // Four clicks make two ropes, a to b and b to c, so losing `b` must break both. Of the two
    // nails only the one in `c` may remain.
    ropes->ConnectTo(a, {-3, 4});
    ropes->ConnectTo(b, {0, 4});
    ropes->ConnectTo(b, {0.2f, 4});
    ropes->ConnectTo(c, {3, 4});
    nails->NailTo(b, {-0.2f, 4.2f});
    nails->NailTo(c, {3.2f, 4.2f});
    engine::Object::Destroy(b->gameObject());
    Frames(2);
    EXPECT_TRUE(ropes->Ropes().empty());
    ASSERT_EQ(nails->Nails().size(), 1u);
    EXPECT_TRUE(nails->CheckNail(c));

    // A null body must be accepted; nothing is asserted after it, so the call only has to return.
    ropes->CheckBreak(nullptr);
}

TEST_F(RopeManagerTest, AnEndWhoseBodyWentAwayUnannouncedBreaksTheRope) {
    Rigidbody2D* a = Crate({-3, 4});
    Rigidbody2D* b = Crate({3, 4});
    ropes->ConnectTo(a, {-3, 4});
    ropes->ConnectTo(b, {3, 4});
    // The crate's object stays alive without its body, so the break has to come from noticing the
    // lost end, which is given three frames.
    engine::Object::Destroy(b);  // the body only: no draggable's goodbye
    Frames(3);
    EXPECT_TRUE(ropes->Ropes().empty());
}

}  // namespace
