/*
 * Drains SDL's event queue and translates each event into a push on Input, the quit flag, or the
 * pause and resize callbacks. Handle drops input events first when forwarding is off, then
 * converts mouse and finger positions by separate routes. The finger map lives across events, so a
 * finger keeps one pointer id from press to release. Pushes become readable at the next
 * Input::BeginFrame, so Pump has to run before it for events to count in that frame.
 */
#include "engine/platform/EventPump.h"

#include <SDL.h>

namespace engine {

namespace {

Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F12:
            return Key::F12;
        case SDLK_PERIOD:
        case SDLK_KP_PERIOD:
            return Key::Period;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            // Counts on A to Z being in unbroken order in both enums: SDLK_c is SDLK_a + 2, so it
            // gives Key::A + 2, which is Key::C.
            if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
            return Key::Other;
    }
}

}  // namespace

void EventPump::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

// Mouse events count in window points, while the renderer may draw more pixels than that. With a
// window 800 points wide and an output of 1600 pixels, sx is 2 and x 100 becomes 200. y is scaled
// before it is taken from the screen height, which is in pixels.
Vector2 EventPump::WindowToScreen(float x, float y) const {
    float sx = 1, sy = 1;
    if (window_) {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Without a renderer pw and ph stay 0, and the check below then leaves the scale at 1.
        if (SDL_Renderer* r = SDL_GetRenderer(window_)) SDL_GetRendererOutputSize(r, &pw, &ph);
        if (ww > 0 && wh > 0 && pw > 0 && ph > 0) {
            sx = float(pw) / ww;
            sy = float(ph) / wh;
        }
    }
    return {x * sx, float(Screen::height()) - y * sy};
}

// SDL gives finger positions as fractions of the window from the top-left, so no window size is
// needed: ny 0.25 on a screen 1000 pixels high gives y 750.
Vector2 EventPump::TouchToScreen(float nx, float ny) const {
    return {nx * Screen::width(), (1.0f - ny) * Screen::height()};
}

// Returns -1 for an unknown finger unless `allocate` is set. Ids are reused: with fingers on 1 and
// 2, lifting the first frees 1, and the next finger gets 1, not 3.
int EventPump::FingerIndex(int64_t fingerId, bool allocate) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 1;  // the lowest pointer id no finger holds
    for (;;) {
        bool taken = false;
        for (auto& [f, p] : fingers_) taken = taken || p == id;
        if (!taken) break;
        ++id;
    }
    fingers_[fingerId] = id;
    return id;
}

namespace {
bool IsInputEvent(uint32_t type) {
    switch (type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return true;
        default:
            return false;
    }
}
}  // namespace

void EventPump::Handle(const SDL_Event& e) {
    // Tested before the switch, so a dropped touch takes no pointer id either.
    if (!forwardInput_ && IsInputEvent(e.type)) return;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // made up from a touch
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::PushPointer({0, down ? PointerPhase::Down : PointerPhase::Up,
                                    WindowToScreen(float(e.button.x), float(e.button.y))});
            else if (e.button.button == SDL_BUTTON_RIGHT)
                Input::PushMouseButton(1, down);
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                Input::PushMouseButton(2, down);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::PushPointer({0, PointerPhase::Move, WindowToScreen(float(e.motion.x), float(e.motion.y))});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports both axes negated; turning the sign back keeps positive y
            // meaning away from the user.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::PushScroll({e.wheel.preciseX * sign, e.wheel.preciseY * sign});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // made up from the mouse
            int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;  // a finger we never saw go down
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            Input::PushPointer({id, phase, TouchToScreen(e.tfinger.x, e.tfinger.y)});
            // Freed once the Up is pushed. A new finger can get the same id while that Up is still
            // queued; Input then holds the new press back for a frame.
            if (phase == PointerPhase::Up) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Input ignores a press of a key already held, but its push observer would still be
            // told of each auto-repeat.
            if (e.key.repeat) break;
            // The phone's back key by its scancode as well: some devices give it no keycode.
            Input::PushKey(
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ? Key::Back : KeyOf(e.key.keysym.sym),
                e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    if (onResize) onResize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!paused_ && onPause) onPause(true);
                    paused_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (paused_ && onPause) onPause(false);
                    paused_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        // Shares paused_ with the minimise and restore cases above, so when both kinds of event
        // arrive for one change, onPause is called once.
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_ && onPause) onPause(true);
            paused_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_ && onPause) onPause(false);
            paused_ = false;
            break;
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        default:
            break;
    }
}

}  // namespace engine
