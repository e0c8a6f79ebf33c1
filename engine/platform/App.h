#pragma once
// App: the main loop. It opens a window (or, headless or without a display, SDL's dummy video
// driver with a software renderer on a surface: every feature works the same, screenshots too),
// then runs frames: SDL events into Input, Input::BeginFrame, Runtime::Tick, present. Windowed
// frames take the real frame time and render at the display's rate; headless frames take a fixed
// frame time (a manual clock), so a headless run repeats exactly.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/EventPump.h"

namespace engine {

class GraphicsDevice;
class Runtime;
class Window;

struct AppConfig {
    std::string title = "Tumbleyard";
    int width = 1280;  // window points, or headless pixels
    int height = 720;
    bool headless = false;
    bool softwareRenderer = false;
    bool vsync = true;
    double headlessFrameSeconds = 1.0 / 60;
};

class App {
public:
    explicit App(Runtime& runtime);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Starts SDL and the window or headless device. A window that cannot open falls back to
    // headless (logged). False with *error when not even that works.
    bool Start(const AppConfig& config, std::string* error = nullptr);
    // One frame of `seconds`. False once a quit was asked (window closed, SDL_QUIT, or
    // Runtime::quitRequested).
    bool RunFrame(double seconds);
    // Frames until quit, or at most maxFrames when maxFrames >= 0. Returns the frames run.
    int Run(int maxFrames = -1);
    // Sends OnApplicationQuit (once), then closes the device, the window and SDL's video.
    void Shutdown();

    bool headless() const { return headless_; }
    bool quitRequested() const;
    void RequestQuit() { quit_ = true; }
    double headlessFrameSeconds() const { return config_.headlessFrameSeconds; }
    int framesRun() const { return frames_; }
    Runtime& runtime() const { return runtime_; }
    GraphicsDevice* device() const { return device_.get(); }
    Window* window() const { return window_.get(); }
    EventPump& events() { return events_; }

    // The main camera's view of the world (no screen-space UI) at this size (the screen's when
    // 0) written as a PNG file. False with *error naming the file or the missing camera.
    bool SaveScreenshot(const std::string& path, int width = 0, int height = 0, std::string* error = nullptr);
    // The whole window as last drawn (world, screen-space UI and overlays) written as a PNG file:
    // what the player sees. Headless runs keep the last frame in the back buffer; a window's back
    // buffer may be undefined after it was presented.
    bool SaveWindowScreenshot(const std::string& path, std::string* error = nullptr);

    // Runs after every frame with the number of frames run so far.
    std::function<void(int frame)> afterFrame;
    // Runs in every frame after the platform's events came in and before the frame takes its input,
    // with the frame's number (from 0) and length: a session recorder notes them there.
    std::function<void(int frame, double seconds)> beforeFrame;

private:
    bool StartHeadless(std::string* error);
    void SyncScreen();

    Runtime& runtime_;
    AppConfig config_;
    EventPump events_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GraphicsDevice> device_;
    bool started_ = false;
    bool headless_ = false;
    bool clockFollowsFrames_ = false;  // headless: the wall clock advances by the frame time
    bool quit_ = false;
    int frames_ = 0;
    unsigned sdlSystems_ = 0;
};

}  // namespace engine
