// Coroutines on the manual clock: waits, time scale, nesting, and when they stop.
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"

using namespace engine;
using namespace testing_core;
using Strings = std::vector<std::string>;

namespace {

// Checks when coroutines and timers resume, by stepping a Runtime with Tick and Advance and
// reading the Journal, a shared list of strings. Waiter's coroutines add a line before or after
// their co_await, so the order and number of lines tell when they ran. The fixture empties the
// journal, which outlives a single test, and puts a Waiter on a new active object.
class Waiter : public Behaviour {
    TY_TYPE(Waiter)
public:
    Coroutine Seconds(float s) {
        Journal().push_back("begin");
        co_await WaitForSeconds(s);
        // std::to_string prints six decimals, so 0.500000 is cut to "0.50" and a tiny excess from
        // adding up float steps does not show.
        Journal().push_back("after " + std::to_string(Time::time()).substr(0, 4));
    }
    Coroutine Realtime(float s) {
        co_await WaitForSecondsRealtime(s);
        Journal().push_back("real");
    }
    Coroutine Frames() {
        // The line is written before the wait, so the third line is followed by one more wait, and
        // the coroutine ends in the frame after it.
        for (int i = 0; i < 3; ++i) {
            Journal().push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    Coroutine Inner() {
        Journal().push_back("inner");
        co_await NextFrame();
        Journal().push_back("inner done");
    }
    Coroutine Outer() {
        // Awaiting another coroutine starts it at once and resumes this one when it ends, within
        // the same frame.
        co_await Inner();
        Journal().push_back("outer done");
    }
    // Takes a pointer so that the condition sees later changes. The bool must outlive the wait.
    Coroutine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Journal().push_back("until");
    }
    Coroutine EndOfFrame() {
        co_await WaitForEndOfFrame();
        Journal().push_back("end of frame");
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate();
        Journal().push_back("fixed");
    }
    // Has no end of its own, so if the ticks cease, something outside has stopped it.
    Coroutine Forever() {
        while (true) {
            Journal().push_back("tick");
            co_await NextFrame();
        }
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        w = GameObject::Create("w")->AddComponent<Waiter>();
    }
    Runtime rt;
    Waiter* w = nullptr;
};

// Game time reaches 0.3, stands still for 5 seconds at scale 0, then gains 0.2 and arrives at the
// 0.5 that was asked for.
TEST_F(CoroutineTest, WaitForSecondsUsesGameTimeAndPausesAtTimeScaleZero) {
    w->StartCoroutine(w->Seconds(0.5f));
    EXPECT_EQ(Journal(), (Strings{"begin"})) << "runs to its first wait at once";
    rt.Advance(0.3, 0.1);
    Time::SetTimeScale(0);
    rt.Advance(5, 0.1);
    EXPECT_EQ(Journal().size(), 1u);
    Time::SetTimeScale(1);
    rt.Advance(0.2, 0.1);
    EXPECT_EQ(Journal(), (Strings{"begin", "after 0.50"}));
}

TEST_F(CoroutineTest, RealtimeWaitsGoOnAtTimeScaleZero) {
    Time::SetTimeScale(0);
    w->StartCoroutine(w->Realtime(0.25f));
    // 0.2 is short of the 0.25 wait; the next 0.1 brings real time to 0.3 and past it.
    rt.Advance(0.2, 0.1);
    EXPECT_TRUE(Journal().empty());
    rt.Advance(0.1, 0.1);
    EXPECT_EQ(Journal(), (Strings{"real"}));
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrameAndNestedCoroutinesRunToTheirEnd) {
    w->StartCoroutine(w->Frames());  // before the first frame: resumes in frame 0, then once a frame
    rt.Tick(0.01);
    rt.Tick(0.01);
    rt.Tick(0.01);
    // The first line comes from StartCoroutine itself and the second from the first tick, which is
    // still frame 0. The third tick adds nothing: it resumes after the last wait and the loop
    // ends.
    EXPECT_EQ(Journal(), (Strings{"frame 0", "frame 0", "frame 1"}));
    Journal().clear();
    w->StartCoroutine(w->Outer());
    EXPECT_EQ(Journal(), (Strings{"inner"}));
    rt.Tick(0.01);
    EXPECT_EQ(Journal(), (Strings{"inner", "inner done", "outer done"}));
}

TEST_F(CoroutineTest, UntilEndOfFrameAndFixedUpdateWaits) {
    bool flag = false;
    w->StartCoroutine(w->Until(&flag));
    w->StartCoroutine(w->EndOfFrame());
    w->StartCoroutine(w->Fixed());
    rt.Tick(0.01);  // no fixed step in this frame
    EXPECT_EQ(Journal(), (Strings{"end of frame"}));
    flag = true;
    // The total is now 0.03, enough for one fixed step of 0.02. That step comes before the
    // WaitUntil check, hence "fixed" ahead of "until".
    rt.Tick(0.02);
    EXPECT_EQ(Journal(), (Strings{"end of frame", "fixed", "until"}));
}

TEST_F(CoroutineTest, DeactivatingTheObjectStopsThemDisablingTheComponentDoesNot) {
    w->StartCoroutine(w->Forever());
    w->SetEnabled(false);
    rt.Tick(0.01);
    // One tick from the start and one from the frame, although the component is disabled.
    EXPECT_EQ(Journal(), (Strings{"tick", "tick"}));
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    rt.Tick(0.01);
    rt.Tick(0.01);
    EXPECT_EQ(Journal().size(), 2u) << "a stopped coroutine never restarts by itself";
    EXPECT_EQ(rt.coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StopCoroutineAndDestroyStopThem) {
    // Starting already writes the first "tick", so the journal holds one line even though the
    // coroutine is stopped before any frame.
    CoroutineId id = w->StartCoroutine(w->Forever());
    w->StopCoroutine(id);
    rt.Tick(0.01);
    EXPECT_EQ(Journal(), (Strings{"tick"}));
    w->StartCoroutine(w->Forever());
    Object::Destroy(w->gameObject());
    rt.Tick(0.01);  // destroyed at this frame's flush: the frame's resume still happens
    rt.Tick(0.01);
    EXPECT_EQ(rt.coroutines().RunningCount(), 0u);
    // At most three lines: one from each of the two starts and one from the resume in the frame
    // that destroys the object.
    EXPECT_LE(Journal().size(), 3u);
}

TEST_F(CoroutineTest, InactiveObjectCannotStartCoroutines) {
    w->gameObject()->SetActive(false);
    // The returned id tests false, and the body has not run even as far as its first wait, or
    // "tick" would be in the journal.
    EXPECT_FALSE(w->StartCoroutine(w->Forever()));
    EXPECT_TRUE(Journal().empty());
}

TEST_F(CoroutineTest, WaitForAnAsyncOperation) {
    auto op = std::make_shared<AsyncOperation>();
    struct Host {
        // The shared pointer is passed by value, so the coroutine's frame holds its own copy and
        // the operation stays alive across the wait.
        static Coroutine Run(std::shared_ptr<AsyncOperation> op) {
            co_await WaitFor(op);
            Journal().push_back("loaded");
        }
    };
    w->StartCoroutine(Host::Run(op));
    rt.Tick(0.01);
    EXPECT_TRUE(Journal().empty());
    op->isDone = true;
    rt.Tick(0.01);
    EXPECT_EQ(Journal(), (Strings{"loaded"}));
}

TEST_F(CoroutineTest, TimersRunOnTheirClockAndDieWithTheirOwner) {
    GameObject* owner = GameObject::Create("owner");
    Invoke(owner, 0.1f, TimeClock::Game, [] { Journal().push_back("game"); });
    Invoke(owner, 0.1f, TimeClock::Realtime, [] { Journal().push_back("real"); });
    // A timer may have no owner. This one is due before the others, so it would show up if
    // cancelling failed.
    TimerId cancelled = Invoke(nullptr, 0.05f, TimeClock::Game, [] { Journal().push_back("cancelled"); });
    CancelInvoke(cancelled);
    Time::SetTimeScale(0);
    // Real time passes 0.1 while game time stays put, so just the realtime call runs.
    rt.Advance(0.2, 0.05);
    EXPECT_EQ(Journal(), (Strings{"real"}));
    Object::Destroy(owner);
    Time::SetTimeScale(1);
    // Game time now passes 0.1, when the remaining call would have been due.
    rt.Advance(0.2, 0.05);
    EXPECT_EQ(Journal(), (Strings{"real"})) << "the owner went: its game-time call never runs";
}

}  // namespace

TY_REGISTER(Waiter) { type.Base<Behaviour>(); }
