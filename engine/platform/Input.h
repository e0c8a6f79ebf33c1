#pragma once
// Pointer and key input for one frame. The platform layer (SDL window, headless scenario player)
// pushes events; the main loop moves them into the frame before each Tick; the UI event system
// reads them first and marks what it consumed, and the rest reaches the world.
// Screen coordinates are pixels with the origin at the bottom-left, y up.
//
// Pointers: the mouse is pointer 0 while its left button is held; touches are 1 + finger index
// (the lowest index free when the finger went down). Every pointer that is down is a Touch, so the
// game works the same with a mouse or a finger. GetMouseButton(0) follows the primary pointer (the
// mouse, or the first finger down). A pointer never goes down and up in the same frame: an Up that
// follows a Down of the same frame waits for the next frame, so a quick tap is seen as held once.
// Escape and Back are the same key (the phone's back key). Left and right Control (and Shift) are
// one key each, so a shortcut reads GetKey(Key::Control) && GetKeyDown(Key::Z).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Screen.h"

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int id = 0;  // mouse: 0; touches: 1 + finger index
    PointerPhase phase = PointerPhase::Down;
    Vector2 position;  // pixels, origin bottom-left
};

// A pointer that is down (or went up this frame).
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;                    // since the previous frame
    PointerPhase phase = PointerPhase::Down;  // Down on its first frame, Move while held, Up on release
};

// clang-format off
enum class Key {
    Escape, Back, Space, Enter, Left, Right, Up, Down, F1, F2, F12,
    Period, Comma, Control, Shift,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Other
};
// clang-format on

// One push of a producer as it was made, for a recorder (PushMousePosition is a pointer Move of
// the mouse).
struct InputPush {
    enum class Kind { Pointer, Key, Button, Scroll };
    Kind kind = Kind::Pointer;
    PointerEvent pointer;
    Key key = Key::Other;
    int button = 0;
    bool down = false;
    Vector2 scroll;
};

class Input {
public:
    // Producers.
    static void PushPointer(const PointerEvent& e);
    static void PushKey(Key key, bool down);
    // Buttons other than the primary one (1 = right, 2 = middle); they make no pointer events.
    static void PushMouseButton(int button, bool down);
    // Where the mouse is while no button is held (hover); pixels, origin bottom-left.
    static void PushMousePosition(Vector2 position);
    // Wheel steps: positive y = away from the user (zoom in).
    static void PushScroll(Vector2 delta);
    // Called by the main loop before each frame: queued events become this frame's events.
    static void BeginFrame();
    // Forgets every event and pointer (frameIndex goes on counting).
    static void Reset();
    // The number of BeginFrame calls so far. A reader that remembers it can tell a new input frame
    // from a tick that had none (and still shows the previous frame's events), even when the new
    // frame's events repeat the last ones. It never goes back, not even on Reset.
    static uint64_t frameIndex();

    // This frame.
    static const std::vector<PointerEvent>& FrameEvents();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButton(int button);  // button 0 = the primary pointer
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // Wheel movement this frame.
    static Vector2 mouseScrollDelta();
    // A reader that acted on this frame's press of `key` takes it: GetKeyDown reads false for the
    // rest of the frame, so one press never does two things (the desktop host's advert overlay
    // answers Space before the game sees it).
    static void ConsumeKeyDown(Key key);

    // The UI marks a pointer it handles (it went down over a control); the world then ignores
    // that pointer until it goes up. Cleared when the pointer goes up.
    static void ConsumePointer(int id);
    static bool IsPointerConsumed(int id);
    // The UI marks the frame's wheel movement it handled (it scrolled a list under the cursor);
    // the world's wheel zoom then leaves it alone. Cleared with each frame.
    static void ConsumeScroll();
    static bool IsScrollConsumed();
    // Runs at the end of every BeginFrame, before anything of the frame reads input: the platform's
    // own overlays (the desktop host's advert panels) take their clicks and keys here, first.
    // One hook at a time; an empty function removes it. Reset keeps it.
    static void SetFrameInputHook(std::function<void()> hook);
    // Called with every push as it is made (a session recorder); an empty function removes it.
    // Reset keeps it.
    static void SetPushObserver(std::function<void(const InputPush&)> observer);
    // Events pushed but not yet moved into a frame.
    static size_t PendingCount();
};

}  // namespace engine
