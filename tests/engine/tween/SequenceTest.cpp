// Sequences: placement of items, the order of callbacks and completions, loops, kill, lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

// Sequences are built from tweens on new transforms, then played by advancing the Runtime's clock.
// Checks compare positions with the place each item should have on the timeline, or compare a log
// of strings with the expected order of callbacks. Linear easing is used where a halfway value is
// checked, since progress then equals elapsed time over duration. Callbacks capture locals by
// reference, so those locals must live for as long as frames are run.
class SequenceTest : public ::testing::Test {
protected:
    Transform* Make(const char* name = "t") { return GameObject::Create(name)->transform(); }
    Tween Linear(Tween t) { return t.SetEase(Ease::Linear); }
    Runtime rt;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceItemsOnTheTimeline) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    Transform* d = Make("d");
    Sequence seq = Tweens::NewSequence();
    seq.Append(Linear(DOLocalMoveX(a, 1, 1)))              // a: 0..1
        .Join(Linear(DOLocalMoveX(b, 1, 0.5f)))            // b: 0..0.5 (with a)
        .AppendInterval(0.5f)                              // gap: 1..1.5
        .Append(Linear(DOLocalMoveX(c, 1, 1)))             // c: 1.5..2.5
        .Insert(0.25f, Linear(DOLocalMoveX(d, 1, 0.5f)));  // d: 0.25..0.75
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    // At 0.5 s a is halfway, b has just ended, and d, which began at 0.25, is halfway through its
    // own 0.5 s.
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b->localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(d->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(c->localPosition().x, 0);
    rt.Advance(0.75, 0.05);  // 1.25: inside the gap
    EXPECT_EQ(a->localPosition().x, 1);
    EXPECT_EQ(c->localPosition().x, 0);
    rt.Advance(0.75, 0.05);  // 2.0
    EXPECT_NEAR(c->localPosition().x, 0.5f, 1e-4f);
    // Reaches 2.55 s, just past the 2.5 s end, so c lands exactly and the sequence stops being
    // active.
    rt.Advance(0.55, 0.05);
    EXPECT_EQ(c->localPosition().x, 1);
    EXPECT_FALSE(seq.IsActive());
}

// Scale up, a callback, scale down joined by a move, a callback at the end; every piece logs.
Sequence Build(Transform* t, Strings& log) {
    // The timeline is: up 0 to 0.2, "peak" at 0.2, down 0.2 to 0.4, move 0.2 to 0.5, "end" at 0.5.
    // The joined move is longer than the scale it joins, so it decides where the last callback
    // goes. The log is captured by reference and must outlive the sequence's last frame.
    Sequence seq = Tweens::NewSequence(t);
    seq.Append(DOScale(t, 2, 0.2f).OnComplete([&log] { log.push_back("up done"); }))
        .AppendCallback([&log] { log.push_back("peak"); })
        .Append(DOScale(t, 1, 0.2f).OnStart([&log] { log.push_back("down start"); }))
        .Join(DOLocalMoveY(t, 1, 0.3f).OnComplete([&log] { log.push_back("move done"); }))
        .InsertCallback(0.1f, [&log] { log.push_back("at 0.1"); })
        .AppendCallback([&log] { log.push_back("end"); });
    seq.OnComplete([&log] { log.push_back("complete"); });
    return seq;
}

TEST_F(SequenceTest, CallbacksAndCompletionsFireInTimeOrderWhateverTheFrameLength) {
    const Strings expected{"at 0.1", "up done", "peak", "down start", "move done", "end", "complete"};
    // The lengths run from many frames per item to one frame that spans the whole 0.5 s. A long
    // frame must still fire what it skips over in timeline order, not grouped by item.
    for (double frame : {0.02, 0.07, 0.3, 5.0}) {
        SCOPED_TRACE(frame);
        // Raised above the longest frame used here, so that the 5 s step is not cut short.
        rt.time().maximumDeltaTime = 10;
        Strings log;
        Transform* t = Make();
        Build(t, log);
        rt.Advance(0.6, frame);
        // Makes sure that at least one full frame of this length has run when it is longer than
        // the advanced time.
        if (frame > 0.6) rt.Tick(frame);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
        EXPECT_EQ(t->localPosition().y, 1);
    }
}

TEST_F(SequenceTest, ACallbackBeforeATweenSetsWhatTheTweenStartsFrom) {
    Transform* t = Make();
    Sequence seq = Tweens::NewSequence();
    // The callback sits at 0.1 and the tween runs from 0.1 to 0.3, so 0.2 is its midpoint. A start
    // of 0 gives 0.5 there; had the start been read while building, the scale would go from 1 to 1
    // and stay put.
    seq.AppendInterval(0.1f)
        .AppendCallback([t] {
            t->SetLocalScale({0, 0, 0});
        })
        .Append(Linear(DOScale(t, 1, 0.2f)));
    rt.Advance(0.2, 0.05);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, PrependMovesEverythingLater) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Strings log;
    Sequence seq = Tweens::NewSequence();
    // Each prepend goes in front of what is already there. The result is a gap 0 to 0.25, b 0.25
    // to 0.75, a 0.75 to 1.25, and the callback at 1.25.
    seq.Append(Linear(DOLocalMoveX(a, 1, 0.5f)))
        .AppendCallback([&] { log.push_back("after a"); })
        .Prepend(Linear(DOLocalMoveX(b, 1, 0.5f)))
        .PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(b->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(a->localPosition().x, 0);
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    EXPECT_TRUE(log.empty());
    // Time is now 1.3 s, just past the callback that had not fired at 1.0 s.
    rt.Advance(0.3, 0.05);
    EXPECT_EQ(log, Strings{"after a"});
}

TEST_F(SequenceTest, LoopsReplayFromTheStartAndFireCallbacksEachTime) {
    Transform* t = Make();
    int peaks = 0, steps = 0, done = 0;
    Sequence seq = Tweens::NewSequence();
    // One loop lasts 1 s: x goes 0 to 1, then 1 to 3. The callback sits at time 0, so it fires as
    // a loop begins, which is why two peaks are counted during the second loop but just one
    // completed step.
    seq.AppendCallback([&] { ++peaks; })
        .Append(Linear(DOLocalMoveX(t, 1, 0.5f)))
        .Append(Linear(DOLocalMoveX(t, 3, 0.5f)));
    seq.SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++done; });
    rt.Advance(1.25, 0.05);  // a quarter into the second loop
    // A replay puts x back to 0 first, so 0.25 s into a 0.5 s tween gives 0.5, although the last
    // loop left x at 3.
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(peaks, 2);
    EXPECT_EQ(steps, 1);
    rt.Advance(2, 0.05);
    EXPECT_EQ(t->localPosition().x, 3);
    EXPECT_EQ(peaks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, KillCompleteRunsTheRemainingCallbacksInOrderAndPlainKillRunsNone) {
    Strings log;
    Transform* t = Make();
    Sequence seq = Build(t, log);
    rt.Advance(0.16, 0.02);
    EXPECT_EQ(log, Strings{"at 0.1"});
    // No frame runs between this call and the checks: the remaining items are played to their ends
    // inside Kill itself.
    seq.Kill(true);
    EXPECT_EQ(log, (Strings{"at 0.1", "up done", "peak", "down start", "move done", "end", "complete"}));
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));

    Strings log2;
    Transform* u = Make("u");
    Sequence seq2 = Build(u, log2);
    rt.Advance(0.16, 0.02);
    seq2.Kill();
    // The sequence had 0.34 s left, so a second is enough to show that nothing more fires.
    rt.Advance(1);
    EXPECT_EQ(log2, Strings{"at 0.1"});
    EXPECT_FALSE(seq2.IsComplete());
}

TEST_F(SequenceTest, DestroyingTheTargetOfAnyChildKillsTheWholeSequenceSilently) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Strings log;
    Sequence seq = Tweens::NewSequence();
    // The sequence has no owner of its own, so its life depends on the targets of its children.
    seq.Append(DOLocalMoveX(a, 1, 0.5f)).Append(DOLocalMoveX(b, 1, 0.5f)).AppendCallback([&] {
        log.push_back("end");
    });
    seq.OnComplete([&] { log.push_back("complete"); });
    rt.Advance(0.2, 0.02);
    // At 0.2 s the tween on b has not begun. Losing its target still stops the sequence, and a
    // stays short of 1.
    Object::Destroy(b->gameObject());
    rt.Advance(2, 0.02);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_LT(a->localPosition().x, 1);
}

TEST_F(SequenceTest, SequenceDiesWithItsOwner) {
    GameObject* owner = GameObject::Create("owner");
    bool called = false;
    // The owner is passed at creation, and is the one object that can end this sequence, as an
    // interval and a callback have no target.
    Sequence seq = Tweens::NewSequence(owner);
    seq.AppendInterval(0.5f).AppendCallback([&] { called = true; });
    rt.Advance(0.2, 0.02);
    Object::Destroy(owner);
    rt.Advance(1, 0.02);
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Transform* t = Make();
    Strings log;
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(DOLocalMoveX(t, 1, 0.2f))).AppendCallback([&] { log.push_back("inner end"); });
    Sequence outer = Tweens::NewSequence();
    // The inner sequence takes part as one item of 0.2 s, placed at 0.1. At 0.2 s it is 0.1 s in,
    // so x is 0.5. Both callbacks fall at 0.3 s, and the inner one must come first.
    outer.AppendInterval(0.1f).Append(inner).AppendCallback([&] { log.push_back("outer end"); });
    EXPECT_FLOAT_EQ(outer.Duration(), 0.3f);
    rt.Advance(0.2, 0.02);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
    rt.Advance(0.2, 0.02);
    EXPECT_EQ(log, (Strings{"inner end", "outer end"}));
}

TEST_F(SequenceTest, ItemsCannotJoinAfterTheStartOrTwice) {
    CaptureLog capture;
    Transform* t = Make();
    Tween move = DOLocalMoveX(t, 1, 0.5f);
    Sequence first = Tweens::NewSequence();
    Sequence second = Tweens::NewSequence();
    first.Append(move);
    // The move already belongs to the first sequence. The refusal is logged and leaves the second
    // one empty, with a duration of 0.
    second.Append(move);
    EXPECT_TRUE(capture.Contains("Sequence: a tween can join one sequence only, before it starts"));
    EXPECT_FLOAT_EQ(second.Duration(), 0);
    // One frame starts the first sequence, after which its timeline is closed to new items.
    rt.Tick(0.02);
    first.AppendInterval(1);
    EXPECT_TRUE(capture.Contains("Sequence: cannot add an interval after the sequence started"));
    EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
    // Adding a sequence to itself must leave it as it was, still 0.5 s long.
    first.Append(first);
    EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
}

TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    bool done = false;
    Sequence seq = Tweens::NewSequence();
    seq.OnComplete([&] { done = true; });
    // There is nothing to wait for, but completion is still delivered by a frame.
    rt.Tick(0.02);
    EXPECT_TRUE(done);
}

}  // namespace
