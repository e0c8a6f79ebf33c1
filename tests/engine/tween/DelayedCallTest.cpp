// Delayed calls: each states its clock, dies with its owner, and can be killed or awaited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Callbacks record into a log or counter while the runtime advances in 0.02 s frames, and the
// tests compare that record just before and just after a call falls due. Calls are created first,
// then time scale, owner or handle is changed, and only then does time move.
class DelayedCallTest : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(DelayedCallTest, GameTimeCallsWaitForTheTimeScaleAndRealTimeCallsDoNot) {
    GameObject* owner = GameObject::Create("owner");
    std::vector<std::string> log;
    Tweens::DelayedCall(owner, 0.2f, TimeClock::Game, [&] { log.push_back("game"); });
    Tweens::DelayedCall(owner, 0.2f, TimeClock::Realtime, [&] { log.push_back("real"); });
    Time::SetTimeScale(0);
    rt.Advance(0.3, 0.02);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    Time::SetTimeScale(0.5f);
    rt.Advance(0.38, 0.02);  // 0.19 s of game time
    EXPECT_EQ(log.size(), 1u);
    // One more frame at half speed adds 0.01 s, bringing game time from 0.19 to the 0.2 s delay.
    rt.Advance(0.02, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(DelayedCallTest, CallDiesWithItsOwnerAndCanBeKilled) {
    GameObject* owner = GameObject::Create("owner");
    int calls = 0;
    Tweens::DelayedCall(owner, 0.1f, TimeClock::Game, [&] { ++calls; });
    Tween killed = Tweens::DelayedCall(nullptr, 0.1f, TimeClock::Game, [&] { ++calls; });
    // Adding 10 instead of 1 shows which call ran: a total of 11 would mean the destroyed owner's
    // call or the killed one still fired.
    Tween unowned = Tweens::DelayedCall(nullptr, 0.1f, TimeClock::Realtime, [&] { calls += 10; });
    Object::Destroy(owner);
    killed.Kill();
    rt.Advance(0.5, 0.02);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(unowned.IsComplete());
}

TEST_F(DelayedCallTest, DelayedCallTakesItsPlaceInASequence) {
    Transform* t = GameObject::Create("t")->transform();
    std::vector<std::string> log;
    Sequence seq = Tweens::NewSequence();
    seq.Append(DOScale(t, 2, 0.1f).OnComplete([&] { log.push_back("scaled"); }))
        .Append(Tweens::DelayedCall(t, 0.2f, TimeClock::Game, [&] { log.push_back("waited"); }))
        .AppendCallback([&] { log.push_back("next"); });
    // 0.1 s of scaling plus the 0.2 s wait; the appended callback adds no length.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.3f);
    rt.Advance(0.28, 0.02);
    EXPECT_EQ(log, std::vector<std::string>{"scaled"});
    // This frame reaches 0.3 s, where the wait ends and the callback after it runs in the same
    // frame, in order.
    rt.Advance(0.02, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"scaled", "waited", "next"}));
}

}  // namespace
