// The frame loop calls each update hook only on components whose type overrides it, from lists
// kept as components enable and disable, in execution order and then creation order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace testing_core;
using Strings = std::vector<std::string>;

namespace {

// Overrides LateUpdate privately, and nothing else.
class LateOnly : public Behaviour {
    TY_TYPE(LateOnly)
public:
    std::string label = "late";

private:
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
};

// An Update(float) beside the hook: only the hook counts.
class Stepper : public Behaviour {
    TY_TYPE(Stepper)
public:
    std::string label = "stepper";
    void Update(float) { Journal().push_back(label + ".Update(float)"); }
    void Update() override { Journal().push_back(label + ".Update"); }
};

// A method named like a hook with another signature hides the hook's name: counted as overridden.
class NotAHook : public Behaviour {
    TY_TYPE(NotAHook)
public:
    void Update(float) {}
};

// Inherits its parent's hooks without declaring any.
class Inheriting : public LateOnly {
    TY_TYPE(Inheriting)
};

class StayListener : public Behaviour {
    TY_TYPE(StayListener)
public:
    void OnTriggerStay2D(Collider2D*) override {}
};

// Runs first, and turns the other components on and off from its Update.
class Switcher : public Behaviour {
    TY_TYPE(Switcher)
public:
    std::vector<Behaviour*> toDisable, toEnable, toPause, toResume;
    std::vector<GameObject*> toDestroy;
    void Update() override {
        for (Behaviour* b : toDisable) b->SetEnabled(false);
        for (Behaviour* b : toEnable) b->SetEnabled(true);
        for (Behaviour* b : toPause) b->PauseFrameHooks();
        for (Behaviour* b : toResume) b->ResumeFrameHooks();
        for (GameObject* go : toDestroy) Object::DestroyImmediate(go);
        toDisable.clear();
        toEnable.clear();
        toPause.clear();
        toResume.clear();
        toDestroy.clear();
    }
};

TY_REGISTER(LateOnly) {
    type.Base<Behaviour>();
}
TY_REGISTER(Stepper) {
    type.Base<Behaviour>();
}
TY_REGISTER(NotAHook) {
    type.Base<Behaviour>();
}
TY_REGISTER(Inheriting) {
    type.Base<LateOnly>();
}
TY_REGISTER(StayListener) {
    type.Base<Behaviour>();
}
TY_REGISTER(Switcher) {
    type.Base<Behaviour>();
    type.Order(-100);
}

TEST(UpdateHooks, TypesKnowWhichHooksTheyOverride) {
    struct Case {
        const char* name;
        uint32_t hooks;
        uint32_t expected;
    };
    const uint32_t updates = kHookFixedUpdate | kHookUpdate | kHookLateUpdate;
    Case cases[] = {
        {"Behaviour", TypeRegistry::Get<Behaviour>().hooks, 0},
        {"Recorder", TypeRegistry::Get<Recorder>().hooks, updates},
        {"EarlyRecorder (inherited)", TypeRegistry::Get<EarlyRecorder>().hooks, updates},
        {"LateOnly (private)", TypeRegistry::Get<LateOnly>().hooks, kHookLateUpdate},
        {"Inheriting (a private base override)", TypeRegistry::Get<Inheriting>().hooks, kHookLateUpdate},
        {"Stepper (overloaded)", TypeRegistry::Get<Stepper>().hooks, kHookUpdate},
        {"NotAHook (hidden, to be safe)", TypeRegistry::Get<NotAHook>().hooks, kHookUpdate},
        {"StayListener", TypeRegistry::Get<StayListener>().hooks, kHookTriggerStay},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.name;
}

class UpdateListTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Runtime rt;
};

Recorder* AddRecorder(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    r->logUpdates = true;
    return r;
}

TEST_F(UpdateListTest, EachHookReachesItsImplementersInOrder) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(go, "a");
    go->AddComponent<LateOnly>()->label = "late";
    go->AddComponent<NotAHook>();
    go->AddComponent<Stepper>()->label = "step";
    GameObject* other = GameObject::Create("B");
    other->AddComponent<EarlyRecorder>()->label = "early";  // no logUpdates: silent
    AddRecorder(other, "b");
    rt.Tick(0.02);
    Journal().clear();
    rt.Tick(0.02);
    EXPECT_EQ(Journal(), (Strings{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "step.Update", "b.Update",
                                  "a.LateUpdate", "late.LateUpdate", "b.LateUpdate"}));
}

// Disabled in one frame and enabled again later, a component takes back its place in the order;
// changes made during a walk show from the next walk on.
TEST_F(UpdateListTest, EnablingAndDisablingKeepTheOrder) {
    GameObject* go = GameObject::Create("A");
    auto* sw = go->AddComponent<Switcher>();
    Recorder* a = AddRecorder(go, "a");
    Recorder* b = AddRecorder(go, "b");
    Recorder* c = AddRecorder(go, "c");
    a->logUpdates = c->logUpdates = false;
    rt.Tick(0.02);
    a->logUpdates = c->logUpdates = true;

    struct Step {
        const char* name;
        std::vector<Behaviour*> disable, enable;
        Strings expected;  // Update and LateUpdate of the frame, after its fixed step
    };
    Step steps[] = {
        {"b off during Update: gone from this LateUpdate on",
         {b},
         {},
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"b stays off", {}, {}, {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"b back during Update: back in its place",
         {},
         {b},
         {"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"a off and on in one frame",
         {a},
         {a},
         {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
    };
    for (const Step& s : steps) {
        sw->toDisable = s.disable;
        sw->toEnable = s.enable;
        Journal().clear();
        rt.Tick(0.02);
        Strings frame;
        for (const std::string& line : Journal())
            if (line.ends_with(".Update") || line.ends_with(".LateUpdate")) frame.push_back(line);
        EXPECT_EQ(frame, s.expected) << s.name;
    }
}

// A paused component is skipped by all three hook walks from then on, stays out
// through a disable and enable, and comes back in its place whether it is resumed during a walk
// or between frames; its other hooks go on meanwhile.
TEST_F(UpdateListTest, PausedHooksLeaveTheListsAndComeBackInOrder) {
    GameObject* go = GameObject::Create("A");
    auto* sw = go->AddComponent<Switcher>();
    Recorder* a = AddRecorder(go, "a");
    Recorder* b = AddRecorder(go, "b");
    Recorder* c = AddRecorder(go, "c");
    rt.Tick(0.02);
    const Strings all{"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update",    "b.Update",
                      "c.Update",      "a.LateUpdate",  "b.LateUpdate",  "c.LateUpdate"};
    const Strings withoutB{"a.FixedUpdate", "c.FixedUpdate", "a.Update",
                           "c.Update",      "a.LateUpdate",  "c.LateUpdate"};
    struct Step {
        const char* name;
        std::vector<Behaviour*> pause, resume;  // asked from the switcher's Update
        std::function<void()> between;          // done before the frame
        Strings expected;
    };
    Step steps[] = {
        {"b paused during Update: skipped from there on",
         {b},
         {},
         {},
         {"a.FixedUpdate", "b.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate",
          "c.LateUpdate"}},
        {"b stays out", {}, {}, {}, withoutB},
        {"off and on again, b stays paused",
         {},
         {},
         [&] {
             b->SetEnabled(false);
             b->SetEnabled(true);
         },
         {"b.OnDisable", "b.OnEnable", "a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update",
          "a.LateUpdate", "c.LateUpdate"}},
        {"resumed during Update: back in its place from LateUpdate on",
         {},
         {b},
         {},
         {"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
          "c.LateUpdate"}},
        {"paused and resumed between frames",
         {},
         {},
         [&] {
             a->PauseFrameHooks();
             c->PauseFrameHooks();
             rt.Tick(0.02);
             Journal().clear();
             c->ResumeFrameHooks();
             a->ResumeFrameHooks();
         },
         all},
        {"paused twice, resumed once",
         {},
         {},
         [&] {
             b->PauseFrameHooks();
             b->PauseFrameHooks();
             b->ResumeFrameHooks();
         },
         all},
    };
    for (const Step& s : steps) {
        sw->toPause = s.pause;
        sw->toResume = s.resume;
        Journal().clear();
        if (s.between) s.between();
        rt.Tick(0.02);
        EXPECT_EQ(Journal(), s.expected) << s.name;
    }
    EXPECT_FALSE(b->FrameHooksPaused());
}

// An object destroyed at once in the middle of a walk is skipped there, and the walk goes on.
TEST_F(UpdateListTest, ImmediateDestroyDuringAWalk) {
    GameObject* go = GameObject::Create("A");
    auto* sw = go->AddComponent<Switcher>();
    GameObject* doomed = GameObject::Create("D");
    AddRecorder(doomed, "d");
    AddRecorder(go, "z");
    rt.Tick(0.02);
    sw->toDestroy.push_back(doomed);
    Journal().clear();
    rt.Tick(0.02);
    EXPECT_EQ(Journal(), (Strings{"d.FixedUpdate", "z.FixedUpdate", "d.OnDisable", "d.OnDestroy", "z.Update",
                                  "z.LateUpdate"}));
}

}  // namespace
