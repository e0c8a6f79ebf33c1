// The order in which the engine calls the lifecycle hooks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace testing_core;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

// On an active object the component wakes inside AddComponent, before the label is set, so its
// first lines carry the default label. Callers deactivate the object first or clear the journal
// afterwards.
Recorder* AddRecorder(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}

TEST_F(LifecycleTest, ActiveObjectWakesAtCreationAndStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    Recorder* r = go->AddComponent<Recorder>();  // an active object: wakes at once
    EXPECT_EQ(Journal(), (Strings{"r.Awake", "r.OnEnable"}));
    r->label = "a";
    r->logUpdates = true;
    Journal().clear();
    rt.Tick(0.02);  // one fixed step, then the frame
    // Start comes before the fixed step as well, not just before Update.
    EXPECT_EQ(Journal(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    // Sets the flag directly while nothing is awake. Once the object is awake, the test goes
    // through SetEnabled, which brings on OnEnable.
    r->enabled = false;
    r->label = "a";
    EXPECT_TRUE(Journal().empty());  // inactive object: nothing wakes yet
    go->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"a.Awake"}));
    rt.Tick(0.02);
    // Still the single line from before: a disabled component gets no Start from a frame.
    EXPECT_EQ(Journal(), (Strings{"a.Awake"}));
    r->SetEnabled(true);
    rt.Tick(0.02);
    EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable", "a.Start"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenAsleepUntilActivated) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", parent->transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Waking goes from parent to child, and a component gets both of its hooks before the next one
    // is reached.
    EXPECT_EQ(Journal(), (Strings{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    Journal().clear();
    parent->SetActive(false);  // children first
    EXPECT_EQ(Journal(), (Strings{"c.OnDisable", "p.OnDisable"}));
    Journal().clear();
    parent->SetActive(true);  // awake only once
    EXPECT_EQ(Journal(), (Strings{"p.OnEnable", "c.OnEnable"}));
}

// Spawns an object from inside FixedUpdate.
class Spawner : public Behaviour {
    TY_TYPE(Spawner)
public:
    bool done = false;
    void FixedUpdate() override {
        // The tick runs two fixed steps. Without this guard the second would spawn another object
        // and clear the journal again.
        if (done) return;
        done = true;
        GameObject* go = GameObject::Create("Spawned");
        auto* r = go->AddComponent<Recorder>();
        r->label = "s";
        r->logUpdates = true;
        // Drops the Awake and OnEnable lines written while the new object was being set up.
        Journal().clear();
    }
};

TEST_F(LifecycleTest, ObjectSpawnedDuringFixedStepStartsBeforeItsFirstFixedUpdate) {
    GameObject::Create("Host")->AddComponent<Spawner>();
    rt.Tick(0.04);  // two fixed steps: the spawn happens in the first
    // The spawn happens in the first step, so the single FixedUpdate belongs to the second, with
    // Start just ahead of it.
    EXPECT_EQ(Journal(), (Strings{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstThenCreationOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->SetActive(false);
    b->SetActive(false);
    Recorder* ra = AddRecorder(a, "a");
    Recorder* rb = AddRecorder(b, "b");
    // Added last, yet its frame hooks come first. Waking does not follow that order: when b is
    // activated, its components wake in the order they were added, so early wakes after b.
    auto* early = b->AddComponent<EarlyRecorder>();
    early->label = "early";
    // The cast gives the list elements one common type, which the loop needs to deduce the list.
    for (Recorder* r : {ra, rb, static_cast<Recorder*>(early)}) r->logUpdates = true;
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_EQ(Journal(),
              (Strings{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "early.Awake", "early.OnEnable"}));
    Journal().clear();
    rt.Tick(0.01);  // no fixed step yet
    EXPECT_EQ(Journal(), (Strings{"early.Start", "a.Start", "b.Start", "early.Update", "a.Update", "b.Update",
                                  "early.LateUpdate", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoFixedStepsButFramesGoOn) {
    GameObject* a = GameObject::Create("A");
    AddRecorder(a, "a")->logUpdates = true;
    Time::SetTimeScale(0);
    Journal().clear();
    // At normal scale 0.1 seconds would hold several fixed steps; at scale 0 there are none, while
    // the unscaled delta still reads 0.1.
    rt.Tick(0.1);
    EXPECT_EQ(Journal(), (Strings{"a.Start", "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(LifecycleTest, FixedStepsAreBoundedPerFrame) {
    rt.time().maxFixedStepsPerFrame = 3;
    AddRecorder(GameObject::Create("A"), "a")->logUpdates = true;
    Journal().clear();
    // 10 seconds would be 500 steps of 0.02; the limit lets 3 of them run.
    rt.Tick(10.0);  // a long hitch
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), 3);
    Journal().clear();
    rt.Tick(0.02);  // the dropped time does not come back as a burst
    // One step for the new 0.02 seconds. Had the remaining 497 been kept, this frame would run up
    // to its limit of 3 again.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), 1);
}

class AppHooks : public Behaviour {
    TY_TYPE(AppHooks)
public:
    void OnApplicationQuit() override { Journal().push_back("quit"); }
    void OnApplicationPause(bool p) override { Journal().push_back(p ? "pause" : "resume"); }
};

TEST_F(LifecycleTest, QuitAndPauseReachLiveBehavioursQuitOnce) {
    GameObject::Create("A")->AddComponent<AppHooks>();
    rt.ApplicationPause(true);
    rt.ApplicationPause(false);
    rt.ApplicationQuit();
    // The second quit must not reach the behaviour, so "quit" appears once.
    rt.ApplicationQuit();
    EXPECT_EQ(Journal(), (Strings{"pause", "resume", "quit"}));
}

}  // namespace

TY_REGISTER(Spawner) {
    type.Base<Behaviour>();
}
TY_REGISTER(AppHooks) {
    type.Base<Behaviour>();
}

// Subsystems made while the frame loop walks the subsystems (a tween started from a physics
// callback makes the tween runner) join from the next phase on, whatever their order.
namespace subsystem_growth {

// A static local outlives the test, so the test clears the list before it starts.
Strings& Calls() {
    static Strings calls;
    return calls;
}

// The number makes each instantiation a type of its own, because subsystems are asked for by type
// and one type would not give twenty of them.
template <int N>
class Grown : public Subsystem {
public:
    int Order() const override { return -N; }  // sorts in front of those already there
    void FixedStep() override { Calls().push_back("grown.FixedStep"); }
    void Update() override { Calls().push_back("grown.Update"); }
};

// Makes twenty more subsystems from its first fixed step, more than the list held.
class Grower : public Subsystem {
public:
    void FixedStep() override {
        Calls().push_back("grower.FixedStep");
        // The sequence runs from 0 to 19 and MakeAll adds one, which gives Grown<1> to Grown<20>
        // with orders -1 to -20.
        if (!grew_) MakeAll(std::make_integer_sequence<int, 20>{});
        grew_ = true;
    }

private:
    // The fold over the comma operator makes the subsystems one after another, from left to right.
    template <int... N>
    static void MakeAll(std::integer_sequence<int, N...>) {
        (Runtime::Current().GetOrCreateSubsystem<Grown<N + 1>>(), ...);
    }
    bool grew_ = false;
};

}  // namespace subsystem_growth

TEST(RuntimeSubsystems, ASubsystemMadeDuringAPhaseJoinsFromTheNextPhase) {
    using namespace subsystem_growth;
    Calls().clear();
    Runtime rt;
    rt.GetOrCreateSubsystem<Grower>();
    // One fixed step, in which Grower makes the others, followed by one Update.
    rt.Tick(0.02);
    size_t fixed = 0, updates = 0;
    for (const std::string& c : Calls()) {
        // The comparison counts as 1 or 0.
        fixed += c == "grown.FixedStep";
        updates += c == "grown.Update";
    }
    // The new subsystems sort ahead while the list is being walked, yet none may be visited in the
    // step that made them.
    EXPECT_EQ(fixed, 0u);
    // Twenty new subsystems, with one Update in the same tick for each.
    EXPECT_EQ(updates, 20u);
}
