/*
 * Wraps one SDL window: Create opens it, the destructor destroys it, and the getters ask SDL
 * afresh at each call, so they follow a resize or a move to another display.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

namespace engine {

Window::~Window() {
    // Null when SDL could not open the window, because Create destroys the object on that path
    // too.
    if (window_) SDL_DestroyWindow(window_);
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, std::string* error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    return w;
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // mode is filled in only on success, so both failures must be ruled out before it is read.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

float Window::dpi() const {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A reported density of zero or less counts as unknown, like a failed query.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return 160;
    return ddpi;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace engine
