// Input: pushed pointer and key events become frames of touches, mouse buttons and keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"

namespace engine {
namespace {

// Events pushed into the static Input class wait until BeginFrame, which turns them into one
// frame's events, touches, buttons and keys; the tests push, begin a frame and compare. A pointer
// goes down or up at most once in a frame, so a later change waits for the next one, and a
// released touch stays listed for the frame of its release. Since Input outlives each test, it is
// reset before and after.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// One BeginFrame: what is pushed before it and what must be readable after it. Later entries of a
// case build on the pointers left down by earlier ones.
struct FrameCheck {
    std::vector<PointerEvent> push;    // before BeginFrame
    std::vector<PointerPhase> events;  // FrameEvents' phases this frame
    int touches;                       // touchCount
    bool held, pressed, released;      // mouse button 0: GetMouseButton / Down / Up
};

struct InputCase {
    const char* name;
    std::vector<FrameCheck> frames;
};

TEST_F(InputTest, PointerEventsBecomeFramesOfTouchesAndButtons) {
    using P = PointerPhase;
    // In the first case Down and Up are pushed together, yet frame 1 shows only Down. Up comes in
    // frame 2, where the touch still counts, and frame 3 is empty. So a quick tap can't vanish
    // between two frames. In the third case it is the new Down that waits, as the Up before it has
    // used up frame 2.
    const InputCase cases[] = {
        {"a tap within one frame is held for one frame",
         {{{{1, P::Down, {5, 5}}, {1, P::Up, {5, 5}}}, {P::Down}, 1, true, true, false},
          {{}, {P::Up}, 1, false, false, true},
          {{}, {}, 0, false, false, false}}},
        {"press, drag, release",
         {{{{0, P::Down, {1, 1}}}, {P::Down}, 1, true, true, false},
          {{{0, P::Move, {2, 3}}, {0, P::Move, {4, 6}}}, {P::Move, P::Move}, 1, true, false, false},
          {{{0, P::Up, {4, 6}}}, {P::Up}, 1, false, false, true},
          {{}, {}, 0, false, false, false}}},
        {"release and press again in one frame: the new press waits",
         {{{{1, P::Down, {0, 0}}}, {P::Down}, 1, true, true, false},
          {{{1, P::Up, {0, 0}}, {1, P::Down, {9, 9}}}, {P::Up}, 1, false, false, true},
          {{}, {P::Down}, 1, true, true, false}}},
        {"moves and releases of pointers that never went down are dropped",
         {{{{2, P::Up, {0, 0}}, {3, P::Move, {1, 1}}}, {}, 0, false, false, false}}},
        {"a cancelled touch ends like a release",
         {{{{1, P::Down, {0, 0}}}, {P::Down}, 1, true, true, false},
          {{{1, P::Cancel, {0, 0}}}, {P::Cancel}, 1, false, false, true},
          {{}, {}, 0, false, false, false}}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with a pointer still down, such as the release and new press; without
        // this reset the next case would start with that touch.
        Input::Reset();
        int n = 0;
        for (const FrameCheck& f : c.frames) {
            SCOPED_TRACE(testing::Message() << "frame " << ++n);
            for (const PointerEvent& e : f.push) Input::PushPointer(e);
            Input::BeginFrame();
            std::vector<PointerPhase> got;
            for (const PointerEvent& e : Input::FrameEvents()) got.push_back(e.phase);
            // The whole list is compared, so an extra, missing or reordered event fails too.
            // Several moves in one frame stay separate events.
            EXPECT_EQ(got, f.events);
            EXPECT_EQ(Input::touchCount(), f.touches);
            // Only pointers were pushed, so this also shows that button 0 follows fingers as well
            // as the mouse.
            EXPECT_EQ(Input::GetMouseButton(0), f.held);
            EXPECT_EQ(Input::GetMouseButtonDown(0), f.pressed);
            EXPECT_EQ(Input::GetMouseButtonUp(0), f.released);
        }
    }
}

TEST_F(InputTest, TouchesCarryIdsPositionsAndDeltas) {
    // Pointer 2 goes down first on purpose: touches are sorted by id, while the mouse position
    // follows the order of pressing, and equal orders would hide a mix-up.
    Input::PushPointer({2, PointerPhase::Down, {50, 60}});
    Input::PushPointer({1, PointerPhase::Down, {10, 20}});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // by id
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::mousePosition(), (Vector2{50, 60}));  // the first finger down is primary

    Input::PushPointer({1, PointerPhase::Move, {15, 18}});
    Input::BeginFrame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, PointerPhase::Move);
    EXPECT_EQ(t.position, (Vector2{15, 18}));
    // The move from (10, 20) to (15, 18) gives (5, -2). Pointer 2 had no event this frame, so its
    // delta is zero although it is still down.
    EXPECT_EQ(t.deltaPosition, (Vector2{5, -2}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{0, 0}));
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: an empty touch

    // The UI claims pointer 2 until it goes up.
    Input::ConsumePointer(2);
    EXPECT_TRUE(Input::IsPointerConsumed(2));
    Input::PushPointer({2, PointerPhase::Up, {50, 60}});
    Input::BeginFrame();
    // The claim has to outlast the release by this one frame, or whoever reads the Up event would
    // take it for an unclaimed one. It ends with the next BeginFrame.
    EXPECT_TRUE(Input::IsPointerConsumed(2));
    Input::BeginFrame();
    EXPECT_FALSE(Input::IsPointerConsumed(2));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, KeysButtonsWheelAndTheBackKey) {
    Input::PushKey(Key::Escape, true);
    Input::PushMouseButton(1, true);
    // Wheel steps pushed before one BeginFrame add up: 1 + 2 = 3. The sum lasts for that frame and
    // is zero in the next.
    Input::PushScroll({0, 1});
    Input::PushScroll({0, 2});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));  // Escape is the phone's back key
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 3}));
    EXPECT_EQ(Input::touchCount(), 0);  // other buttons make no pointers

    // Pressed as Escape and released as Back: both names must reach the same key, or Escape would
    // stay held.
    Input::PushKey(Key::Back, false);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));

    // Moves the cursor without any pointer being down, so the position changes but no pointer
    // event is made.
    Input::PushMousePosition({30, 40});  // hover
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 40}));
    EXPECT_TRUE(Input::FrameEvents().empty());
}

TEST_F(InputTest, AConsumedKeyPressIsNoLongerDownButStillHeld) {
    Input::PushKey(Key::Space, true);
    Input::PushKey(Key::Period, true);
    Input::BeginFrame();
    // Takes away the press for the rest of this frame only. The key still counts as held, and its
    // release and next press are reported as usual.
    Input::ConsumeKeyDown(Key::Space);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Period)) << "only the key taken";
    Input::PushKey(Key::Space, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    Input::PushKey(Key::Space, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space)) << "the next press is new";
}

TEST_F(InputTest, FrameIndexCountsInputFramesAndNeverGoesBack) {
    // Earlier tests may have moved the count on, and Reset doesn't set it back, so the test
    // measures from where it stands.
    const uint64_t start = Input::frameIndex();
    Input::BeginFrame();
    Input::BeginFrame();  // an empty frame is a frame too
    EXPECT_EQ(Input::frameIndex(), start + 2);
    Input::Reset();
    EXPECT_EQ(Input::frameIndex(), start + 2);  // a reader's last value never comes round again
    Input::BeginFrame();
    EXPECT_EQ(Input::frameIndex(), start + 3);
}

}  // namespace
}  // namespace engine
