// Scenes: synchronous and asynchronous loads, held activation, objects that survive.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace testing_core;
using Strings = std::vector<std::string>;

namespace {

class SceneTest : public ::testing::Test {
protected:
    // The journal is one static vector shared by the whole test program, so entries from earlier
    // tests are cleared first. The builder then gives each scene a single root: "First" yields
    // "FirstRoot" with a Recorder labelled "First".
    void SetUp() override {
        Journal().clear();
        SceneManager::SetBuilder([](const std::string& name, Scene& scene, std::string* err) {
            if (name == "Broken") {
                *err = "Broken.json: /objects/0: no name";
                return false;
            }
            GameObject* go = GameObject::CreateInScene(name + "Root", &scene);
            // The label is set after AddComponent returns, yet "World.Awake" is expected later:
            // Awake has to wait for activation, or it would log the default "r".
            go->AddComponent<Recorder>()->label = name;
            return true;
        });
    }
    void TearDown() override { SceneManager::SetBuilder(nullptr); }
    Runtime rt;
};

TEST_F(SceneTest, LoadSceneReplacesTheOldSceneButKeepsPersistentRoots) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* keeper = GameObject::Create("Keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    // A Ref rather than a raw pointer, because it is tested after the load has destroyed its
    // object.
    Ref<GameObject> first(GameObject::Find("FirstRoot"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(SceneManager::LoadScene("Second"));
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Second");
}

TEST_F(SceneTest, FailedLoadKeepsTheCurrentSceneAndNamesTheProblem) {
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    std::string err;
    EXPECT_FALSE(SceneManager::LoadScene("Broken", &err));
    EXPECT_EQ(err, "Broken.json: /objects/0: no name");
    EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
}

TEST_F(SceneTest, AsyncLoadBuildsInactiveAndActivatesWhenAllowed) {
    auto op = SceneManager::LoadSceneAsync("World");
    op->allowSceneActivation = false;
    // With activation held, this tick builds the scene but progress stops at 0.9 and no hook runs.
    rt.Tick(0.01);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(Journal().empty()) << "built but asleep";
    EXPECT_EQ(GameObject::Find("WorldRoot"), nullptr);
    op->allowSceneActivation = true;
    rt.Tick(0.01);
    EXPECT_TRUE(op->isDone);
    // The activating tick also reaches Start. Update hooks add nothing here because logUpdates is
    // false.
    EXPECT_EQ(Journal(), (Strings{"World.Awake", "World.OnEnable", "World.Start"}));
}

}  // namespace
