#pragma once
// EventPump: turns SDL events into Input. Mouse and touch become pointer events with ids (mouse 0,
// fingers 1 + index); the mouse events SDL makes up from touches (and the touches it makes up from
// the mouse) are dropped, so a tap counts once. Window coordinates (points, origin top-left) become
// screen pixels with the origin at the bottom-left. Esc and the Android back key push Key::Escape
// (= Key::Back). Closing the window or SDL_QUIT asks to quit.
#include <cstdint>
#include <functional>
#include <map>

#include "engine/platform/Input.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class EventPump {
public:
    // Converts window points to pixels for this window (null: headless, one point = one pixel).
    void SetWindow(SDL_Window* window) { window_ = window; }

    // Polls every pending SDL event.
    void Pump();
    // Handles one event (what Pump does for each).
    void Handle(const SDL_Event& e);

    // Off: the pointer, wheel and keys of the window are dropped (a replay plays its own input);
    // the window's own events (resize, pause, quit) still arrive.
    void SetForwardInput(bool forward) { forwardInput_ = forward; }

    bool quitRequested() const { return quit_; }
    void ClearQuit() { quit_ = false; }
    // Called when the back buffer may have changed size (window resized, display moved).
    std::function<void()> onResize;
    // Called with true when the app goes to the background or is minimised, false when it returns.
    std::function<void(bool paused)> onPause;

private:
    Vector2 WindowToScreen(float x, float y) const;
    Vector2 TouchToScreen(float nx, float ny) const;
    int FingerIndex(int64_t fingerId, bool allocate);

    SDL_Window* window_ = nullptr;
    std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
    bool quit_ = false;
    bool paused_ = false;
    bool forwardInput_ = true;
};

}  // namespace engine
