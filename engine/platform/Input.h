#pragma once
// Pointer and key input for one frame. The platform layer (SDL window, headless scenario player)
// pushes events; the main loop moves them into the frame before each Tick; the UI event system
// reads them first and marks what it consumed, and the rest reaches the world.
// Screen coordinates are pixels with the origin at the bottom-left, y up.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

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
    Vector2 deltaPosition;  // since the previous frame
    PointerPhase phase = PointerPhase::Down;  // Down on its first frame, Move while held, Up on release
};

enum class Key { Escape, Back, Space, Enter, Left, Right, Up, Down, F1, F2, F12, Other };

class Input {
public:
    // Producers.
    static void PushPointer(const PointerEvent& e);
    static void PushKey(Key key, bool down);
    // Called by the main loop before each frame: queued events become this frame's events.
    static void BeginFrame();
    static void Reset();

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
};

// The size of the screen (window or headless surface) in pixels.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetSize(int width, int height, float dpi = 160);
};

}  // namespace engine
