// Flip-book animation: the frame at a time, loops, queues, tracks, events and drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/fx/SkeletonAnimation.h"
#include "tests/engine/render_fx/FxFixture.h"

using namespace engine;
using namespace engine::test;
using Strings = std::vector<std::string>;

namespace {

// Plays flip-book animations built from four plain sprites and checks the current frame by the
// sprite's name, or by its colour in a captured frame. SetUp gives one SkeletonAnimation three
// animations and listeners that write events to log, so a test can compare the exact order of
// starts, completions and ends over all tracks. Time moves through the Runtime, through Update, or
// by writing an entry's trackTime.
class SkeletonAnimationTest : public FxFixture {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so the base has to be called by hand.
        FxFixture::SetUp();
        for (int i = 0; i < 4; ++i)
            frames.push_back(Solid({uint8_t(60 * i), 255, 0, 255}, 100, "f" + std::to_string(i)));
        GameObject* go = GameObject::Create("dancer");
        go->SetActive(false);
        anim = go->AddComponent<SkeletonAnimation>();
        // Lengths follow from frames over rate: "dance" lasts 0.4 s, "bow" 0.5 s and "wave" 0.1 s.
        // "bow" starts on f3 and ends on f2.
        anim->animations = {Make("dance", {0, 1, 2, 3}, 10), Make("bow", {3, 2}, 4), Make("wave", {1}, 10)};
        go->SetActive(true);
        for (TrackEvent e : {TrackEvent::Start, TrackEvent::Complete, TrackEvent::End})
            anim->AddListener(e, [this, e](TrackEntry& entry) {
                const char* what = e == TrackEvent::Start      ? "start "
                                   : e == TrackEvent::Complete ? "complete "
                                                               : "end ";
                log.push_back(what + entry.animationName);
            });
    }
    FlipbookAnimation Make(const std::string& name, std::vector<int> indices, float fps) {
        FlipbookAnimation a;
        a.name = name;
        a.frameRate = fps;
        // emplace_back returns the new element, which is then pointed at the shared sprite.
        for (int i : indices) a.frames.emplace_back().Set(frames[size_t(i)]);
        return a;
    }
    std::string Shown() const {
        auto s = anim->CurrentSprite();
        return s ? s->name : "none";
    }

    std::vector<std::shared_ptr<Sprite>> frames;
    SkeletonAnimation* anim = nullptr;
    Strings log;
};

TEST_F(SkeletonAnimationTest, FrameAtATimeLoopsOrHoldsTheLastFrame) {
    auto entry = anim->SetAnimation(0, "dance", true);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->animationDuration(), 0.4f);
    // Looping wraps the time: 0.4 is the start of the second pass, and 0.95 is two passes plus
    // 0.15, so f1.
    const std::pair<float, const char*> looping[] = {
        {0, "f0"}, {0.05f, "f0"}, {0.1f, "f1"}, {0.25f, "f2"}, {0.39f, "f3"}, {0.4f, "f0"}, {0.95f, "f1"}};
    for (auto [time, frame] : looping) {
        // Setting the time directly tests the choice of frame without moving the clock.
        entry->trackTime = time;
        EXPECT_EQ(Shown(), frame) << time;
    }
    entry = anim->SetAnimation(0, "dance", false);
    entry->trackTime = 0.95f;
    EXPECT_EQ(Shown(), "f3");
}

TEST_F(SkeletonAnimationTest, TheComponentAdvancesWithTheFrameAndItsTimeScale) {
    anim->SetAnimation(0, "dance", true);
    rt.Advance(0.2, 0.05);
    EXPECT_EQ(Shown(), "f2");
    anim->timeScale = 0.5f;
    rt.Advance(0.2, 0.05);  // 0.1 more of animation time
    EXPECT_EQ(Shown(), "f3");
    // This scale belongs to the entry and stops it even though the component's own scale is still
    // 0.5.
    anim->GetCurrent(0)->timeScale = 0;
    rt.Advance(1, 0.05);
    EXPECT_EQ(Shown(), "f3");
}

TEST_F(SkeletonAnimationTest, CompletionFiresOncePerPlayAndOnEveryLoop) {
    int completions = 0;
    auto entry = anim->SetAnimation(0, "bow", false);  // 0.5 s
    entry->onComplete = [&](TrackEntry&) { ++completions; };
    // One step short of the end, so a completion that fires early is caught.
    rt.Advance(0.45, 0.05);
    EXPECT_EQ(completions, 0);
    rt.Advance(0.05, 0.05);
    EXPECT_EQ(completions, 1);
    rt.Advance(3, 0.05);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(Shown(), "f2");  // holds its last frame

    completions = 0;
    anim->SetAnimation(0, "bow", false)->onComplete = [&](TrackEntry&) { ++completions; };
    rt.Advance(1, 0.05);
    EXPECT_EQ(completions, 1);  // a new play completes again, once

    int loops = 0;
    anim->SetAnimation(0, "dance", true)->onComplete = [&](TrackEntry&) { ++loops; };
    rt.Advance(1.2, 0.05);
    EXPECT_EQ(loops, 3);
    // 4 s over a pass of 0.4 s is ten more completions, on top of the three so far.
    anim->Update(4.0f);  // one huge step still reports every pass it covers
    EXPECT_EQ(loops, 13);
}

TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowInOrderWithEvents) {
    anim->SetAnimation(0, "bow", false);
    // With delay 0 the queued entry waits for "bow" to finish.
    anim->AddAnimation(0, "dance", true, 0);
    anim->AddAnimation(0, "wave", false, 0.2f);  // 0.2 s into "dance"
    rt.Advance(0.5, 0.05);
    EXPECT_EQ(anim->GetCurrent(0)->animationName, "dance");
    EXPECT_EQ(Shown(), "f0");
    rt.Advance(0.2, 0.05);
    EXPECT_EQ(anim->GetCurrent(0)->animationName, "wave");
    // "dance" is cut off at 0.2 of its 0.4 s, so it ends without completing. An entry's end comes
    // before the next one's start.
    EXPECT_EQ(log,
              (Strings{"start bow", "complete bow", "end bow", "start dance", "end dance", "start wave"}));
}

TEST_F(SkeletonAnimationTest, UpdateZeroAppliesAndAddOnAnEmptyTrackWaitsForItsDelay) {
    anim->AddAnimation(1, "wave", false, 0.3f);
    EXPECT_EQ(Shown(), "none");
    // A step of zero must not use up the delay or start the entry.
    anim->Update(0);
    EXPECT_TRUE(log.empty());
    anim->Update(0.3f);
    EXPECT_EQ(log, Strings{"start wave"});
    EXPECT_EQ(Shown(), "f1");
}

TEST_F(SkeletonAnimationTest, TheHighestPlayingTrackIsDrawn) {
    anim->SetAnimation(0, "dance", true);
    anim->SetAnimation(3, "bow", true);
    EXPECT_EQ(Shown(), "f3");
    Image img = Capture();
    // f3, the first frame of "bow": red is 60 * 3.
    EXPECT_TRUE(Near(At(img, {0, 0}), {180, 255, 0, 255}));
    EXPECT_TRUE(Near(At(img, {0.6f, 0}), kBackground));  // a 1 x 1 sprite
    anim->ClearTrack(3);
    // Track 0 shows through again once the track above it is empty.
    EXPECT_EQ(Shown(), "f0");
}

TEST_F(SkeletonAnimationTest, ClearTracksEndsEverythingAndKeepsTheLastFrameOrTheSetupSprite) {
    anim->SetAnimation(0, "dance", true);
    anim->AddAnimation(0, "bow", false, 0);
    anim->SetAnimation(2, "wave", true);
    rt.Advance(0.1, 0.05);
    EXPECT_EQ(Shown(), "f1");
    log.clear();
    anim->ClearTracks();
    // The queued "bow" never started, so it reports no end; the tracks end in ascending order.
    EXPECT_EQ(log, (Strings{"end dance", "end wave"}));
    EXPECT_EQ(anim->GetCurrent(0), nullptr);
    EXPECT_EQ(Shown(), "f1");
    // A setup sprite, once set, takes the place of the frame left over from the cleared tracks.
    anim->setupSprite.Set(frames[3]);
    EXPECT_EQ(Shown(), "f3");
}

TEST_F(SkeletonAnimationTest, StartingAnimationPlaysAndBadRequestsWarn) {
    GameObject* go = GameObject::Create("npc");
    go->SetActive(false);
    auto* npc = go->AddComponent<SkeletonAnimation>();
    npc->animations = anim->animations;
    npc->startingAnimation = "wave";
    go->SetActive(true);
    // The starting animation is looked for after one tick, not straight after activation.
    rt.Tick(0.02);
    ASSERT_TRUE(npc->GetCurrent(0));
    EXPECT_EQ(npc->GetCurrent(0)->animationName, "wave");
    EXPECT_TRUE(npc->GetCurrent(0)->loop);

    // Created before the bad requests so that it catches their warnings.
    CaptureLog capture;
    EXPECT_EQ(anim->SetAnimation(0, "moonwalk", true), nullptr);
    EXPECT_EQ(anim->SetAnimation(10, "dance", true), nullptr);
    EXPECT_TRUE(capture.Contains("SkeletonAnimation on 'dancer': no animation 'moonwalk'"));
    EXPECT_TRUE(capture.Contains(
        "SkeletonAnimation on 'dancer': SetAnimation('dance') on track 10 (tracks are 0..9)"));
}

}  // namespace
