#include "engine/platform/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SdlClipboard.h"
#include "engine/platform/Window.h"
#include "engine/platform/WorldPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
// Sprites are authored at 100 pixels per world unit for a view about 10 units tall; a taller back
// buffer rasterizes them denser so they stay sharp (never below their authored size).
float RasterScaleFor(int backBufferHeight) {
    return std::max(1.0f, backBufferHeight / 1000.0f);
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

App::App(Runtime& runtime) : runtime_(runtime) {}

App::~App() {
    Shutdown();
}

bool App::StartHeadless(std::string* error) {
    headless_ = true;
    // No display needed: SDL's dummy video driver still gives events; sound stays silent.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlSystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    device_ = GraphicsDevice::CreateHeadless(config_.width, config_.height, error);
    if (!device_) return false;
    // Headless frames have a fixed length, so the wall clock follows them too: cooldowns measured
    // on it (melee hits, contagion) then give the same run however long each frame takes to draw.
    // It starts at the whole second of the real time, so the date is today's and differences of
    // frame times round the same in every run.
    if (!WallClock::IsFixed()) {
        WallClock::SetFixed(double(WallClock::NowUnixSeconds()), WallClock::LocalUtcOffsetMinutes());
        clockFollowsFrames_ = true;
    }
    return true;
}

bool App::Start(const AppConfig& config, std::string* error) {
    if (started_) return true;
    config_ = config;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    bool ok = false;
    if (config.headless) {
        ok = StartHeadless(error);
    } else if (!HasDisplay()) {
        Log::Info("no display: running headless");
        ok = StartHeadless(error);
    } else {
        std::string why;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            sdlSystems_ = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
            window_ = Window::Create(config.title, config.width, config.height, &why);
            if (window_)
                device_ = GraphicsDevice::CreateForWindow(window_->native(), config.vsync,
                                                          config.softwareRenderer, &why);
        } else {
            why = SDL_GetError();
        }
        ok = device_ != nullptr;
        if (!ok) {
            Log::Warning("no window (" + why + "): running headless");
            device_.reset();
            window_.reset();
            if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
            sdlSystems_ = 0;
            ok = StartHeadless(error);
        }
    }
    if (!ok) return false;
    started_ = true;
    // A window's clipboard is the desktop's; a headless run keeps the in-process one.
    if (window_) {
        static SdlClipboard desktopClipboard;
        Clipboard::SetBackend(&desktopClipboard);
    }
    Input::Reset();  // no pointer is down in a fresh app
    WorldPointer::Get();
    events_.SetWindow(window_ ? window_->native() : nullptr);
    events_.onResize = [this] { SyncScreen(); };
    events_.onPause = [this](bool paused) { runtime_.ApplicationPause(paused); };
    SyncScreen();
    SpriteLibrary::SetRasterScale(RasterScaleFor(device_->height()));
    Log::Info("graphics: " + device_->rendererName() + " " + std::to_string(device_->width()) + "x" +
              std::to_string(device_->height()) + (headless_ ? " (headless)" : ""));
    return true;
}

void App::SyncScreen() {
    if (!device_) return;
    float dpi = window_ ? window_->dpi() * float(device_->width()) / std::max(1, window_->width()) : 160.0f;
    Screen::SetSize(device_->width(), device_->height(), dpi);
}

bool App::quitRequested() const {
    return quit_ || events_.quitRequested() || runtime_.quitRequested;
}

bool App::RunFrame(double seconds) {
    events_.Pump();
    if (quitRequested()) return false;
    if (beforeFrame) beforeFrame(frames_, seconds);
    Input::BeginFrame();
    if (clockFollowsFrames_) WallClock::AdvanceFixed(seconds);
    runtime_.Tick(seconds);
    if (device_) device_->Present();
    ++frames_;
    if (afterFrame) afterFrame(frames_);
    return !quitRequested();
}

int App::Run(int maxFrames) {
    int ran = 0;
    const int refresh = window_ ? window_->refreshRate() : 0;
    const double minFrame =
        (!headless_ && !(device_ && device_->vsync())) ? 1.0 / (refresh > 0 ? refresh : 60) : 0;
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double dt = headless_ ? config_.headlessFrameSeconds : 1.0 / 60;
    while (maxFrames < 0 || ran < maxFrames) {
        if (!RunFrame(dt)) break;
        ++ran;
        if (headless_) continue;
        Uint64 now = SDL_GetPerformanceCounter();
        double took = double(now - last) / freq;
        if (took < minFrame) {
            SDL_Delay(Uint32((minFrame - took) * 1000));  // no vsync: hold the display's rate
            now = SDL_GetPerformanceCounter();
            took = double(now - last) / freq;
        }
        last = now;
        dt = took;
    }
    return ran;
}

void App::Shutdown() {
    if (!started_) return;
    started_ = false;
    if (window_) Clipboard::SetBackend(nullptr);
    runtime_.ApplicationQuit();
    if (clockFollowsFrames_) WallClock::Reset();
    clockFollowsFrames_ = false;
    device_.reset();
    window_.reset();
    if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
    sdlSystems_ = 0;
}

bool App::SaveScreenshot(const std::string& path, int width, int height, std::string* error) {
    Camera* cam = Camera::main();
    if (!cam) {
        if (error) *error = path + ": no camera to take the screenshot with";
        return false;
    }
    if (width <= 0 || height <= 0) {
        width = Screen::width();
        height = Screen::height();
    }
    Image shot = cam->RenderToImage(width, height);
    if (shot.Empty()) {
        if (error) *error = path + ": the camera rendered nothing (no graphics device)";
        return false;
    }
    return shot.SavePNG(path, error);
}

bool App::SaveWindowScreenshot(const std::string& path, std::string* error) {
    if (!device_) {
        if (error) *error = path + ": no graphics device to read the window from";
        return false;
    }
    // Frames that skip the back buffer (headless runs that draw only their pictures) leave it
    // stale: draw the current state once before reading it.
    RenderSystem& render = RenderSystem::Get();
    if (!render.drawToBackBuffer) {
        render.drawToBackBuffer = true;
        render.Render();
        render.drawToBackBuffer = false;
    }
    Image shot = device_->ReadBackBuffer();
    if (shot.Empty()) {
        if (error) *error = path + ": the back buffer could not be read";
        return false;
    }
    return shot.SavePNG(path, error);
}

}  // namespace engine
