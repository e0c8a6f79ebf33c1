// Cloning trees: fields copied, internal references remapped, external ones kept.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace testing_core;
using Strings = std::vector<std::string>;

namespace {

// Checks that Instantiate builds a second tree with the same registered field values, where
// references into the source tree lead to the matching objects of the copy. Sources are prototypes
// from CreatePrototype or, in one test, a live object. Linker holds references singly, in a list,
// in a nested record and in a list of records, so remapping is tried in each of these shapes. The
// shared Journal shows when a copy wakes.
class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

TEST_F(InstantiateTest, RemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::CreatePrototype("crate");
    GameObject* lid = GameObject::CreatePrototype("lid");
    lid->transform()->SetParent(root->transform(), false);
    lid->transform()->SetLocalPosition({0, 1, 0});
    // Nothing has to be deactivated before the label is set, since components on a prototype do
    // not wake when added.
    auto* rec = lid->AddComponent<Recorder>();
    rec->label = "lid";
    auto* link = root->AddComponent<Linker>();
    link->target = lid;
    link->recorder = rec;
    // One reference of each sort: inside the tree, outside it, and null. They must become the
    // copy's lid, the same outside object, and null.
    link->list = {lid, outside, nullptr};
    link->pair = {3, lid};
    // The second pair refers to the root itself, which is part of the tree too and must become the
    // clone.
    link->pairs = {{1, outside}, {2, root}};
    link->mode = Mode::On;
    link->speed = 2.5f;
    link->note = "hello";
    // Not a registered field, so the copy must show the default 0 and not 42.
    link->unreflected = 42;
    EXPECT_TRUE(Journal().empty()) << "templates never wake";

    GameObject* clone = Instantiate(root, {5, 0, 0}, Quaternion::Identity());
    auto* c = clone->GetComponent<Linker>();
    ASSERT_NE(c, nullptr);
    GameObject* cloneLid = clone->transform()->Find("lid")->gameObject();
    EXPECT_NE(cloneLid, lid);
    EXPECT_EQ(c->target.Get(), cloneLid);
    EXPECT_EQ(c->recorder.Get(), cloneLid->GetComponent<Recorder>());
    EXPECT_EQ(c->list[0].Get(), cloneLid);
    EXPECT_EQ(c->list[1].Get(), outside);
    EXPECT_EQ(c->list[2].Get(), nullptr);
    EXPECT_EQ(c->pair.object.Get(), cloneLid);
    EXPECT_EQ(c->pair.count, 3);
    EXPECT_EQ(c->pairs[0].object.Get(), outside);
    EXPECT_EQ(c->pairs[1].object.Get(), clone);
    EXPECT_EQ(c->mode, Mode::On);
    EXPECT_EQ(c->speed, 2.5f);
    EXPECT_EQ(c->note, "hello");
    EXPECT_EQ(c->unreflected, 0) << "only serialized fields are copied";
    EXPECT_EQ(cloneLid->GetComponent<Recorder>()->label, "lid");
    // The root is placed at (5, 0, 0) and the lid sits at local (0, 1, 0), which puts the lid at
    // (5, 1, 0).
    EXPECT_FLOAT_EQ(cloneLid->transform()->position().x, 5);
    EXPECT_FLOAT_EQ(cloneLid->transform()->position().y, 1);
    // Awake already reports the label "lid", so fields are copied before the clone wakes.
    EXPECT_EQ(Journal(), (Strings{"lid.Awake", "lid.OnEnable"})) << "the clone wakes in its final place";
    EXPECT_EQ(link->target.Get(), lid) << "the template is untouched";
}

TEST_F(InstantiateTest, CloneTakesTheSavedActiveFlags) {
    GameObject* root = GameObject::CreatePrototype("t");
    GameObject* off = GameObject::CreatePrototype("off");
    off->transform()->SetParent(root->transform(), false);
    off->SetActive(false);
    off->AddComponent<Recorder>()->label = "off";
    GameObject* clone = Instantiate(root);
    // Found by name although it is inactive.
    GameObject* cloneOff = clone->transform()->Find("off")->gameObject();
    EXPECT_FALSE(cloneOff->activeSelf());
    // The inactive child does not wake with the rest of the clone. It wakes on its first
    // activation, with the copied label.
    EXPECT_TRUE(Journal().empty());
    cloneOff->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"off.Awake", "off.OnEnable"}));
}

TEST_F(InstantiateTest, CloningALiveObjectUnderAParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    GameObject* live = GameObject::Create("live");
    live->transform()->SetLocalPosition({1, 0, 0});
    // Refers to its own object, so the copy has to refer to itself and not back to live.
    live->AddComponent<Linker>()->target = live;
    GameObject* clone = Instantiate(live, parent->transform());
    EXPECT_EQ(clone->transform()->parent(), parent->transform());
    // The parent's 10 plus the local 1 gives 11.
    EXPECT_FLOAT_EQ(clone->transform()->position().x, 11) << "keeps the local pose under the parent";
    EXPECT_EQ(clone->GetComponent<Linker>()->target.Get(), clone);
}

TEST_F(InstantiateTest, TemplatesCannotBeDestroyedByGameCode) {
    GameObject* proto = GameObject::CreatePrototype("t");
    // Has to exist before the Destroy call so that it catches the message.
    CaptureLog log;
    Object::Destroy(proto);
    rt.FlushDestroyed();
    // A ref to a destroyed object reads empty, so a true result shows the template survived the
    // flush.
    EXPECT_TRUE(Ref<GameObject>(proto));
    EXPECT_TRUE(log.Contains("Destroy: refusing to destroy the template 't'"));
}

}  // namespace
