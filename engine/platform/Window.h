#pragma once
// Window: the desktop window the game draws into (resizable, HiDPI-aware: its back buffer may have
// more pixels than the window has points).
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Needs SDL's video subsystem. Null with *error when no window can be opened (no display).
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height,
                                          std::string* error = nullptr);

    SDL_Window* native() const { return window_; }
    // Size in points (what the desktop measures) and the display's refresh rate (0 if unknown).
    int width() const;
    int height() const;
    int refreshRate() const;
    // Dots per inch of the display the window is on (160 when unknown).
    float dpi() const;
    void SetTitle(const std::string& title);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
};

}  // namespace engine
