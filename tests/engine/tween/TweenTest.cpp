// Tween timing, settings, control and lifetime on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Collects lines written by the coroutine in Starter, so a test can see when it ran. The static
// vector is shared by all tests in the process, which is why the fixture empties it in SetUp.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Starts a tween from inside Update on a chosen frame, and can wait for it in a coroutine.
class Starter : public Behaviour {
    TY_TYPE(Starter)
public:
    // Frames count from 0, so the default would start a tween in the first frame. Tests that need
    // just the coroutine set a number they won't reach.
    uint64_t startFrame = 0;
    // Kept so the test can ask about a tween that was made inside a frame.
    Tween started;
    void Update() override {
        if (Time::frameCount() == startFrame) started = DOLocalMoveX(transform(), 1, 1).SetEase(Ease::Linear);
    }
    // Runs up to the wait as soon as it is started, then logs the frame in which it goes on. The
    // handle is taken by value, so the coroutine holds its own copy while it is suspended.
    Coroutine AwaitTween(Tween t) {
        Journal().push_back("waiting");
        co_await t.WaitForCompletion();
        Journal().push_back("resumed at " + std::to_string(Time::frameCount()));
    }
};
TY_REGISTER(Starter) {
    type.Base<Behaviour>();
}

// Destroys an object from its Update on a chosen frame (before the tweens run that frame).
class Destroyer : public Behaviour {
    TY_TYPE(Destroyer)
public:
    uint64_t frame = 0;
    // Turns false once the object is gone, which Update tests before destroying and the test uses
    // as proof that the destruction took place.
    Ref<GameObject> victim;
    void Update() override {
        if (Time::frameCount() == frame && victim) Object::Destroy(victim.Get());
    }
};
TY_REGISTER(Destroyer) {
    type.Base<Behaviour>();
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Transform* Make(const char* name = "target") { return GameObject::Create(name)->transform(); }
    Runtime rt;
};

TEST_F(TweenTest, LinearMoveIsAtKnownValuesAndLandsExactly) {
    Transform* t = Make();
    t->SetLocalPosition({0.1f, 2, 0});
    Tween tw = DOLocalMove(t, {0.7f, -3, 1}, 0.5f).SetEase(Ease::Linear);
    // A quarter of 0.5 s: x = 0.1 + 0.6 / 4 = 0.25 and y = 2 - 5 / 4 = 0.75.
    rt.Tick(0.125);
    EXPECT_NEAR(t->localPosition().x, 0.25f, 1e-5f);
    EXPECT_NEAR(t->localPosition().y, 0.75f, 1e-5f);
    rt.Tick(0.125);
    EXPECT_NEAR(t->localPosition().x, 0.4f, 1e-5f);
    EXPECT_TRUE(tw.IsActive());
    // 0.25 s remain, so 0.26 s takes the tween over its end. It then counts as complete but no
    // longer active, and has left the list of running tweens.
    rt.Advance(0.26, 0.02);
    EXPECT_EQ(t->localPosition(), (Vector3{0.7f, -3, 1}));  // exact, not within rounding
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    Transform* t = Make();
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    DOScaleX(t, 3, 1);
    rt.Tick(0.25);
    rt.Tick(0.25);
    // OutQuad is 1 - (1 - t)^2, so at t = 0.5 it gives 0.75 of the way from 1 to 3, which is 2.5.
    EXPECT_NEAR(t->localScale().x, 1 + 2 * 0.75f, 1e-5f);
    // The new default applies to the tween made after it: a quarter of the way from 1 to 3 is now
    // 1.5.
    Tweens::SetDefaultEase(Ease::Linear);
    Transform* u = Make();
    DOScaleX(u, 3, 1);
    rt.Tick(0.25);
    EXPECT_NEAR(u->localScale().x, 1.5f, 1e-5f);
}

TEST_F(TweenTest, TweenEndsAfterTheFramesThatAddUpToItsDuration) {
    // 0.2f is slightly more than ten frames of 0.02 summed in double: still ends on frame ten.
    Transform* t = Make();
    int completions = 0;
    DOScale(t, 2, 0.2f).OnComplete([&] { ++completions; });
    for (int i = 0; i < 9; ++i) rt.Tick(0.02);
    EXPECT_EQ(completions, 0);
    rt.Tick(0.02);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    // More time must not fire the completion again.
    rt.Advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OutBackOvershootsItsEndValueOnTheWay) {
    Transform* t = Make();
    t->SetLocalScale({0, 0, 1});
    DOScale(t, Vector3{1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    float peak = 0;
    // Thirty frames last 0.6 s, past the end at 0.5 s, so the loop sees both the overshoot and the
    // settled value.
    for (int i = 0; i < 30; ++i) {
        rt.Tick(0.02);
        peak = std::max(peak, t->localScale().x);
    }
    // Frames sample the curve at steps of 0.02 s and can fall on either side of its true peak,
    // hence the wider tolerance.
    EXPECT_NEAR(peak, 1.0998f, 5e-3f);
    EXPECT_EQ(t->localScale().x, 1.0f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameCountsTimeFromThatMoment) {
    Transform* t = Make();
    auto* s = t->gameObject()->AddComponent<Starter>();
    // The third Tick below is frame 2. Update runs before the tweens in a frame, so without a rule
    // for new tweens this one would wrongly gain the 0.1 s that passed before it existed.
    s->startFrame = 2;
    rt.Tick(0.1);
    rt.Tick(0.1);
    rt.Tick(0.1);  // frame 2: the tween is made in Update and has not moved yet
    EXPECT_TRUE(s->started.IsActive());
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    rt.Tick(0.1);
    EXPECT_NEAR(t->localPosition().x, 0.1f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    Transform* t = Make();
    std::vector<std::string> events;
    // Reading x inside OnStart shows that the callback sees the start position, before the tween
    // has moved it. The text is cut to three characters, so 4.000000 becomes 4.0.
    DOLocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        events.push_back("start x=" + std::to_string(t->localPosition().x).substr(0, 3));
    });
    rt.Advance(0.3, 0.1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    t->SetLocalPosition({4, 0, 0});  // changed during the delay: the tween starts from here
    // Uses up the last 0.2 s of the delay. The next 0.5 s is half of the tween from 4 to 10, which
    // gives 7.
    rt.Advance(0.2, 0.1);
    rt.Advance(0.5, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"start x=4.0"}));
    EXPECT_NEAR(t->localPosition().x, 7, 1e-4f);
}

// Expected x for a tween from 0 to 1 with loops of 0.4 s: at 0.6 s, which is halfway through the
// second loop, and after the last loop.
struct LoopCase {
    LoopType type;
    int loops;
    float atHalfOfSecondLoop;
    float end;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // Restart and Yoyo both pass 0.5 in the middle of the second loop, so it is the end that tells
    // them apart: Yoyo with an even count finishes back on 0. Incremental adds the distance again,
    // so its second loop runs from 1 to 2 and three loops end on 3.
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.5f, 0},
        {LoopType::Yoyo, 3, 0.5f, 1},
        {LoopType::Incremental, 3, 1.5f, 3},
    };
    for (const LoopCase& c : cases) {
        // Joins type and count into one number to name the failing row, since the count stays
        // below 10.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        Transform* t = Make();
        int steps = 0, completes = 0;
        Tween tw = DOLocalMoveX(t, 1, 0.4f)
                       .SetEase(Ease::Linear)
                       .SetLoops(c.loops, c.type)
                       .OnStepComplete([&] { ++steps; })
                       .OnComplete([&] { ++completes; });
        rt.Advance(0.6, 0.02);
        EXPECT_NEAR(t->localPosition().x, c.atHalfOfSecondLoop, 1e-4f);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(tw.CompletedLoops(), 1);
        rt.Advance(2, 0.02);
        EXPECT_FLOAT_EQ(t->localPosition().x, c.end);
        // The last loop counts as a step too, while the completion fires once for the whole tween.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndCompleteEndsTheCurrentLoop) {
    Transform* t = Make();
    int completes = 0;
    // A count of -1 means no end, so the completion can come just from the explicit Complete
    // below.
    Tween tw = DOLocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    rt.Advance(10.2, 0.02);  // loop 20 (even: forwards), a fifth of the way in
    EXPECT_TRUE(tw.IsActive());
    EXPECT_NEAR(t->localPosition().x, 0.4f, 1e-3f);
    EXPECT_EQ(tw.CompletedLoops(), 20);
    // Loop 20 runs forwards, so finishing it puts x on 1, not back on 0.
    tw.Complete();
    EXPECT_FLOAT_EQ(t->localPosition().x, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int doneA = 0, doneB = 0;
    Tween ta = DOLocalMoveX(a, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
    Tween tb = DOLocalMoveX(b, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
    rt.Advance(0.5, 0.05);
    ta.Kill();
    tb.Kill(true);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);  // stays where it was
    EXPECT_FLOAT_EQ(b->localPosition().x, 1);        // jumps to the end
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);
    EXPECT_FALSE(ta.IsComplete());
    EXPECT_TRUE(tb.IsComplete());
    // Further frames must neither move the killed tween's target nor repeat the other's
    // completion.
    rt.Advance(1, 0.05);
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(doneB, 1);
    tb.Kill(true);  // a second kill is harmless
    EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, KillCompleteBeforeTheTweenStartedReadsTheStartAndEnds) {
    Transform* t = Make();
    int done = 0;
    Tween tw = DOScale(t, 3, 1).SetDelay(2).OnComplete([&] { ++done; });
    // The delay has not passed and no frame has run, yet the end value and the callback both
    // arrive inside this call.
    tw.Kill(true);
    EXPECT_EQ(t->localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensWithoutCallbacks) {
    Transform* t = Make();
    int calls = 0;
    // Both callbacks raise the same counter, so an unchanged count later shows that neither has
    // run.
    Tween tw = DOLocalMoveX(t, 1, 0.5f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    rt.Advance(0.2, 0.02);
    int before = calls;
    Object::Destroy(t->gameObject());
    rt.Advance(1, 0.02);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(tw.IsActive());
    // A tween that lost its target has ended without completing, and the handle can tell the two
    // apart.
    EXPECT_FALSE(tw.IsComplete());
    tw.Kill(true);  // the handle outlives the target: still harmless
    EXPECT_EQ(calls, before);
}

TEST_F(TweenTest, DestroyRequestedInTheFrameTheTweenWouldCompleteSkipsTheCompletion) {
    Transform* t = Make("victim");
    auto* d = GameObject::Create("destroyer")->AddComponent<Destroyer>();
    d->victim = t->gameObject();
    // With frames of 0.02 s the 0.1 s tween ends on its fifth frame, number 4. The destroy request
    // comes earlier in that same frame, so the tween must notice it before finishing.
    d->frame = 4;
    bool completed = false;
    DOScale(t, 2, 0.1f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    for (int i = 0; i < 8; ++i) rt.Tick(0.02);  // would complete on frame 4
    EXPECT_FALSE(completed);
    EXPECT_FALSE(d->victim);
}

TEST_F(TweenTest, TweenOnAChildDiesWithTheParentAndWithABoundOwner) {
    Transform* parent = Make("parent");
    Transform* child = GameObject::Create("child", parent)->transform();
    Transform* other = Make("other");
    GameObject* owner = GameObject::Create("owner");
    bool a = false, b = false;
    DOScale(child, 2, 0.5f).OnComplete([&] { a = true; });
    // BindTo ties the tween to an object other than its target. Destroying that owner stops it
    // while the target lives on.
    DOScale(other, 2, 0.5f).BindTo(owner).OnComplete([&] { b = true; });
    rt.Tick(0.1);
    Object::Destroy(parent->gameObject());
    Object::Destroy(owner);
    rt.Advance(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_LT(other->localScale().x, 2);  // the owner died, so the tween stopped mid-way
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroWhileScaledOnesWait) {
    Transform* scaled = Make("scaled");
    Transform* real = Make("real");
    DOLocalMoveX(scaled, 1, 1).SetEase(Ease::Linear);
    DOLocalMoveX(real, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // Scaled time stands still from here, but Advance goes on feeding real seconds, which
    // SetUpdate(true) makes a tween follow.
    Time::SetTimeScale(0);
    rt.Advance(0.5, 0.05);
    EXPECT_FLOAT_EQ(scaled->localPosition().x, 0);
    EXPECT_NEAR(real->localPosition().x, 0.5f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // At half speed 0.4 s counts as 0.2 s for the scaled tween. The other gets the full 0.4 s on
    // top of its 0.5 s, giving 0.9.
    rt.Advance(0.4, 0.05);
    EXPECT_NEAR(scaled->localPosition().x, 0.2f, 1e-4f);
    EXPECT_NEAR(real->localPosition().x, 0.9f, 1e-4f);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayGoesOn) {
    Transform* t = Make();
    Tween tw = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear);
    rt.Advance(0.3, 0.05);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    rt.Advance(0.5, 0.05);
    EXPECT_NEAR(t->localPosition().x, 0.3f, 1e-4f);
    tw.Play();
    // The 0.5 s spent paused doesn't count, so progress is 0.3 + 0.2 = 0.5.
    rt.Advance(0.2, 0.05);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, RestartPlaysAgainAfterCompletion) {
    Transform* t = Make();
    int done = 0;
    Tween tw = DOLocalMoveX(t, 2, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    rt.Advance(0.3, 0.02);
    EXPECT_EQ(done, 1);
    // The handle still works after completion. Restart resets the position at once, without a
    // frame, and the completion can fire again.
    tw.Restart();
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);  // back on the start value it read first
    rt.Advance(0.1, 0.02);
    EXPECT_NEAR(t->localPosition().x, 1, 1e-4f);
    rt.Advance(0.2, 0.02);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, FromJumpsNowAndPlaysBackToTheCurrentValue) {
    Transform* t = Make();
    t->SetLocalScale({1, 1, 1});
    // From swaps the ends: the given 0 becomes the start and the current scale of 1 becomes the
    // end, so the midpoint is 0.5 on the way up.
    DOScale(t, 0, 0.4f).SetEase(Ease::Linear).From();
    EXPECT_EQ(t->localScale(), (Vector3{0, 0, 0}));  // before any frame
    rt.Advance(0.2, 0.02);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-4f);
    rt.Advance(0.3, 0.02);
    EXPECT_EQ(t->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenTest, RelativeEndValueAddsToTheStart) {
    Transform* t = Make();
    t->SetLocalPosition({2, 5, 0});
    // The end is 5 + (-1) = 4. Taken as an absolute value it would have been -1.
    DOLocalMoveY(t, -1, 0.2f).SetRelative();
    rt.Advance(0.3, 0.02);
    EXPECT_EQ(t->localPosition(), (Vector3{2, 4, 0}));
}

TEST_F(TweenTest, KillByTargetFindsTweensOfItsComponentsAndSequences) {
    Transform* t = Make("target");
    Transform* other = Make("other");
    DOScale(t, 2, 1);
    DOLocalMoveX(t, 2, 1);
    Sequence seq = Tweens::NewSequence();
    // A sequence with children on two objects: killing by either target should find it.
    seq.Append(DOScale(other, 2, 0.5f)).Append(DOLocalMoveX(t, 1, 0.5f));
    DOScale(other, 3, 1);
    EXPECT_TRUE(Tweens::IsTweening(t->gameObject()));
    // Two tweens on the target, the sequence and one tween on the other object. Tweens inside a
    // sequence are not counted apart from it.
    EXPECT_EQ(Tweens::ActiveCount(), 4u);
    // Takes both direct tweens and the whole sequence, because one of its children moves this
    // target. The separate tween on the other object is left.
    EXPECT_EQ(Tweens::Kill(t->gameObject()), 3);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    EXPECT_TRUE(Tweens::IsTweening(other));
}

TEST_F(TweenTest, GenericTweensDriveAnyValueAndDieWithTheirOwner) {
    GameObject* owner = GameObject::Create("owner");
    float alpha = 1;
    Color tint = Color::White();
    // These tweens reach the values through lambdas that hold references to locals, so the locals
    // must be alive in each frame that runs them.
    Tweens::To<float>(
        owner, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.4f)
        .SetEase(Ease::Linear);
    Tweens::To<Color>(
        owner, [&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 0, 0, 0.5f), 0.4f)
        .SetEase(Ease::Linear);
    std::vector<float> seen;
    // With no owner to follow, this one goes on after the object is destroyed and reaches 20.
    Tweens::Float(nullptr, 10, 20, 0.4f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    rt.Advance(0.2, 0.1);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.g, 0.5f, 1e-5f);
    EXPECT_NEAR(tint.a, 0.75f, 1e-5f);
    Object::Destroy(owner);
    rt.Advance(0.3, 0.1);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    // The first frame is 0.1 s of 0.4 s, so the value is 10 + 10 / 4 = 12.5.
    EXPECT_FLOAT_EQ(seen.front(), 12.5f);  // made between frames: the first frame already counts
    EXPECT_EQ(seen.back(), 20);
}

TEST_F(TweenTest, CoroutineWaitsForATweenToComplete) {
    Transform* t = Make();
    auto* s = t->gameObject()->AddComponent<Starter>();
    // Keeps Update from starting a tween of its own during the few frames of this test.
    s->startFrame = 1000;
    Tween tw = DOScale(t, 2, 0.1f);
    s->StartCoroutine(s->AwaitTween(tw));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"waiting"}));
    for (int i = 0; i < 5; ++i) rt.Tick(0.02);  // completes in frame 4's tween update
    EXPECT_EQ(Journal().size(), 1u);
    // Coroutines run before tweens within a frame, so a completion in frame 4 is noticed in frame
    // 5.
    rt.Tick(0.02);  // the coroutine sees it in the next frame's coroutine pass
    EXPECT_EQ(Journal().back(), "resumed at 5");
}

TEST_F(TweenTest, CoroutineWaitingForAKilledTweenResumesToo) {
    Transform* t = Make();
    auto* s = t->gameObject()->AddComponent<Starter>();
    s->startFrame = 1000;
    // Ten seconds is far longer than the test, so the coroutine can go on just because of the
    // kill.
    Tween tw = DOScale(t, 2, 10);
    s->StartCoroutine(s->AwaitTween(tw));
    rt.Tick(0.02);
    // Killed between frames 0 and 1, so the next frame's coroutine pass already finds the tween
    // ended.
    tw.Kill();
    rt.Tick(0.02);
    EXPECT_EQ(Journal().back(), "resumed at 1");
}

TEST_F(TweenTest, NullTargetGivesAnEmptyHandleThatIgnoresEverything) {
    // Must exist before the shortcut is called, as the message is logged at that moment.
    CaptureLog log;
    // A null target still returns a handle, so chained settings need no check. The callback fails
    // the test if either Kill(true) or a later frame runs it.
    Tween tw = DOMove(nullptr, {1, 1, 0}, 1).SetEase(Ease::OutBack).OnComplete([] { FAIL(); });
    EXPECT_FALSE(tw.IsValid());
    EXPECT_FALSE(tw.IsActive());
    tw.Kill(true);
    rt.Advance(1);
    EXPECT_TRUE(log.Contains("DOMove: no transform to tween"));
}

}  // namespace
