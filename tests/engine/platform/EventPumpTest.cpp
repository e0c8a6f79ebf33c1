// SDL events through the pump: a tap counts once even with the mouse events SDL makes up from it,
// fingers get small ids, keys and quitting work, all with SDL's dummy video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/EventPump.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Each test queues hand-made SDL events, lets the pump turn them into Input's state, and reads
// that state back. The order matters: push to SDL, call Pump, call Input::BeginFrame, then ask
// Input; without BeginFrame the answers would still be those of the frame before. The pause
// callback and the quit flag belong to the pump itself and are read straight after Pump. SDL's
// queue and Input are shared by the whole process, so both ends of the fixture reset Input and the
// setup empties the queue.
class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver while the subsystem starts, so the hint has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Starting video may queue events of its own; dropping them leaves only what the test
        // pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The size matters to the numbers below: finger positions are fractions of it, and its
        // height of 600 is what y is flipped against.
        Screen::SetSize(800, 600);
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // x and y are fractions from 0 to 1 with y going down, as in SDL's own finger events. The
    // touch device tells real fingers from SDL_MOUSE_TOUCHID, which marks touches made up from the
    // mouse.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        // SDL copies the event into its queue, so the local may go out of scope.
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events lay out their fields differently, so each
        // kind must be filled through its own member.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // Pumps and moves the events into frames until none are left; counts pointer presses.
    int PumpAndCountPresses(int frames = 3) {
        // One Pump takes the whole batch, but a press and a release pushed together are spread
        // over successive frames, so several BeginFrame calls are needed to see them through.
        pump.Pump();
        int presses = 0;
        for (int i = 0; i < frames; ++i) {
            Input::BeginFrame();
            for (const PointerEvent& e : Input::FrameEvents())
                if (e.phase == PointerPhase::Down) {
                    ++presses;
                    // Only the newest press is kept, and a call that sees none leaves the value of
                    // an earlier call in place.
                    lastPress = e;
                }
        }
        return presses;
    }

    EventPump pump;
    PointerEvent lastPress;
};

TEST_F(EventPumpTest, ATapWithItsMadeUpMouseEventsCountsOnce) {
    // On the 800 x 600 screen this is pixel (200, 450) from the top left, the same spot as the
    // mouse events marked SDL_TOUCH_MOUSEID. Flipped, y becomes 600 - 450 = 150.
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    Mouse(SDL_MOUSEMOTION, SDL_TOUCH_MOUSEID, 200, 450);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 200, 450);
    Finger(SDL_FINGERUP, 77, 0.25f, 0.75f);
    Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 200, 450);
    EXPECT_EQ(PumpAndCountPresses(), 1);
    // SDL's finger 77 becomes pointer 1, the lowest finger id, as 0 is the mouse.
    EXPECT_EQ(lastPress.id, 1);
    EXPECT_EQ(lastPress.position, (Vector2{200, 150}));  // y flipped: origin bottom-left

    // A real click is pointer 0; touches SDL makes up from the mouse are dropped.
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 100);
    // 0.125 * 800 and 600 / 6 both give 100, so this touch lies exactly on the click; the count
    // and the id show which of the two got through.
    Finger(SDL_FINGERDOWN, 1, 0.125f, 1.0f / 6, SDL_MOUSE_TOUCHID);
    Mouse(SDL_MOUSEBUTTONUP, 0, 100, 100);
    Finger(SDL_FINGERUP, 1, 0.125f, 1.0f / 6, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(PumpAndCountPresses(), 1);
    EXPECT_EQ(lastPress.id, 0);
    EXPECT_EQ(lastPress.position, (Vector2{100, 500}));
}

TEST_F(EventPumpTest, FingersTakeTheLowestFreeId) {
    Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 2000, 0.2f, 0.2f);
    pump.Pump();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // This frees id 1 while finger 2000 goes on holding id 2.
    Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 3000, 0.5f, 0.5f);  // never went down: dropped
    pump.Pump();
    Input::BeginFrame();
    // Pushed after the release has had its frame, so id 1 is free again and is taken in preference
    // to 3.
    Finger(SDL_FINGERDOWN, 3000, 0.3f, 0.3f);
    EXPECT_EQ(PumpAndCountPresses(1), 1);
    EXPECT_EQ(lastPress.id, 1);
}

TEST_F(EventPumpTest, EscapeIsBackAndQuitIsAsked) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    key.key.repeat = 1;  // auto-repeat: not a new press
    SDL_PushEvent(&key);
    pump.Pump();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_FALSE(pump.quitRequested());
    // Back has to be let go before the loop, or its first press would not be a new one.
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    SDL_PushEvent(&key);
    pump.Pump();
    Input::BeginFrame();
    // The phone's back key, by its keycode or only by its scancode.
    for (auto [sym, scancode] :
         {std::pair{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}, std::pair{SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK},
          std::pair{SDLK_AC_BACK, SDL_SCANCODE_UNKNOWN}}) {
        SDL_Event back{};
        back.type = SDL_KEYDOWN;
        back.key.keysym.sym = sym;
        back.key.keysym.scancode = scancode;
        SDL_PushEvent(&back);
        pump.Pump();
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(Key::Back)) << sym << " " << scancode;
        // Each round ends with a release for the same reason: GetKeyDown is true only on the frame
        // a key goes down.
        back.type = SDL_KEYUP;
        SDL_PushEvent(&back);
        pump.Pump();
        Input::BeginFrame();
    }

    bool paused = false;
    pump.onPause = [&](bool p) { paused = p; };
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&bg);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    pump.Pump();
    EXPECT_TRUE(paused);
    EXPECT_TRUE(pump.quitRequested());
}

TEST_F(EventPumpTest, TheWorldMenusKeysArrive) {
    // Several keycodes may share one Key: both periods give Period, while left Control and right
    // Shift give the keys without a side. F5 has no Key of its own and arrives as Other.
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_SPACE, Key::Space},   {SDLK_PERIOD, Key::Period}, {SDLK_KP_PERIOD, Key::Period},
        {SDLK_a, Key::A},           {SDLK_s, Key::S},           {SDLK_z, Key::Z},
        {SDLK_LCTRL, Key::Control}, {SDLK_RSHIFT, Key::Shift},  {SDLK_F5, Key::Other},
    };
    for (auto [sym, key] : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        pump.Pump();
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetKeyDown(key)) << SDL_GetKeyName(sym);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        pump.Pump();
        Input::BeginFrame();
    }
}

}  // namespace
}  // namespace engine
