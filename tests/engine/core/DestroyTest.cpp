// Deferred destruction, weak references and their flush points.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace testing_core;
using Strings = std::vector<std::string>;

namespace {

// Checks that Object::Destroy only marks its target and that the removal happens at a later flush,
// reached through Tick or by calling FlushDestroyed directly. Recorder, Chain and Keeper write
// their hooks to the shared Journal, which fixes the order: children before their parent. Chain
// and Keeper also act on other objects from inside those hooks, which changes the set of doomed
// objects while it is being worked on. Tests clear the journal after building their objects where
// the wake-up lines would get in the way.
class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

// The object is inactive while the Recorder is added, because adding to an active object wakes it
// at once, before the label is set. Activating it last gives the wake-up lines the right label.
GameObject* MakeWithRecorder(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    go->AddComponent<Recorder>()->label = name;
    go->SetActive(true);
    return go;
}

TEST_F(DestroyTest, DestroyIsDeferredAndRefsReadEmptyAfterTheFlush) {
    GameObject* go = MakeWithRecorder("a");
    Ref<GameObject> ref(go);
    Ref<Recorder> comp(go->GetComponent<Recorder>());
    // Saved now because go is not touched after the tick; the refs and this id take its place.
    uint32_t id = go->GetInstanceID();
    Journal().clear();
    Object::Destroy(go);
    EXPECT_TRUE(ref) << "alive until the flush";
    EXPECT_TRUE(go->IsDestroyRequested());
    rt.Tick(0.01);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.Id(), id) << "the handle remembers whom it pointed at";
    // The object still counts as alive during its last frame, so Start runs before the flush takes
    // it down.
    EXPECT_EQ(Journal(), (Strings{"a.Start", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_NE(GameObject::Create("b")->GetInstanceID(), id) << "ids are never reused";
}

TEST_F(DestroyTest, ChildrenGoFirstAndWithTheirParent) {
    GameObject* p = MakeWithRecorder("p");
    GameObject* c = MakeWithRecorder("c", p->transform());
    MakeWithRecorder("g", c->transform());
    Journal().clear();
    Object::Destroy(p);
    Object::Destroy(c);  // also requested: goes once, with its parent
    rt.FlushDestroyed();
    // Goes to the deepest child first and finishes both hooks of one object before moving up: g,
    // then c, then p.
    EXPECT_EQ(Journal(), (Strings{"g.OnDisable", "g.OnDestroy", "c.OnDisable", "c.OnDestroy", "p.OnDisable",
                                  "p.OnDestroy"}));
    EXPECT_TRUE(rt.AllObjects().empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = MakeWithRecorder("a");
    Journal().clear();
    Object::Destroy(go->GetComponent<Recorder>());
    // Until the flush, a component marked for destruction can still be found.
    EXPECT_NE(go->GetComponent<Recorder>(), nullptr);
    rt.FlushDestroyed();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Journal(), (Strings{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(DestroyTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = MakeWithRecorder("a");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // 0.4 seconds is short of the 0.5 delay; the next 0.2 brings game time to 0.6 and past it.
    rt.Advance(0.4, 0.02);
    EXPECT_TRUE(ref);
    rt.Advance(0.2, 0.02);
    EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ObjectThatNeverWokeGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    // Added while the object is inactive, so Awake never runs, and without it neither OnDisable
    // nor OnDestroy is owed.
    go->AddComponent<Recorder>();
    Object::Destroy(go);
    rt.FlushDestroyed();
    EXPECT_TRUE(Journal().empty());
}

// Destroys another object from its own OnDestroy.
class Chain : public Behaviour {
    TY_TYPE(Chain)
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        Journal().push_back(gameObject()->name + ".OnDestroy");
        // The last object in a chain has an empty ref, which ends the chain here.
        if (next) Object::Destroy(next.Get());
    }
};

TEST_F(DestroyTest, DestroyRequestedDuringTheFlushRunsInTheSameFlush) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Chain>();
    Object::Destroy(a);
    // The flush has to go on until no request is left: a's OnDestroy asks for b while the flush is
    // already under way.
    rt.FlushDestroyed();
    EXPECT_EQ(Journal(), (Strings{"a.OnDestroy", "b.OnDestroy"}));
    EXPECT_TRUE(rt.AllObjects().empty());
}

TEST_F(DestroyTest, ChildDestroyedByItsParentsOnDestroyIsNotTouchedTwice) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    a->AddComponent<Chain>()->next = b;  // b goes with a anyway
    b->AddComponent<Chain>();
    Object::Destroy(a);
    // b goes first as the child. a's OnDestroy then runs with its ref still set to b, and b must
    // not get a second OnDestroy.
    rt.FlushDestroyed();
    EXPECT_EQ(Journal(), (Strings{"b.OnDestroy", "a.OnDestroy"}));
}

}  // namespace

TY_REGISTER(Chain) {
    type.Base<Behaviour>();
    type.Field("next", &Chain::next);
}

namespace {
// Lets go of a child before its tree is destroyed.
class Keeper : public Behaviour {
    TY_TYPE(Keeper)
public:
    Ref<GameObject> keep;
    void OnDestroying() override {
        Journal().push_back("Keeper.OnDestroying");
        // Moving the object to the root here takes it out of the tree before that tree's OnDisable
        // and OnDestroy calls begin.
        if (GameObject* k = keep.Get()) k->transform()->SetParent(nullptr, true);
    }
};

// held sits two levels below owner. Detaching it must spare it but not hand, the parent it leaves
// behind, and held's own Recorder must write nothing.
TEST_F(DestroyTest, WhatATreeLetsGoOfBeforeTheFlushStays) {
    GameObject* owner = MakeWithRecorder("owner");
    GameObject* hand = MakeWithRecorder("hand", owner->transform());
    GameObject* held = MakeWithRecorder("held", hand->transform());
    owner->AddComponent<Keeper>()->keep = held;
    Ref<GameObject> heldRef(held);
    Journal().clear();
    Object::Destroy(owner);
    rt.FlushDestroyed();
    EXPECT_EQ(Journal(), (Strings{"Keeper.OnDestroying", "hand.OnDisable", "hand.OnDestroy", "owner.OnDisable",
                                  "owner.OnDestroy"}));
    // Checked first, and fatal on failure, because the lines below use the raw pointer.
    ASSERT_TRUE(heldRef);
    EXPECT_TRUE(held->activeInHierarchy());
    EXPECT_EQ(held->transform()->parent(), nullptr);
}
}  // namespace

TY_REGISTER(Keeper) {
    type.Base<Behaviour>();
    type.Field("keep", &Keeper::keep);
}
