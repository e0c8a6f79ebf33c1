#pragma once
// GraphicsDevice: the SDL renderer everything is drawn with. On a desktop it draws into a window
// (accelerated when a GPU is there, the software renderer otherwise); headless it is the software
// renderer drawing into a plain surface, which gives the same pixels and needs no display. One
// device is current at a time; textures upload themselves to it on first use.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class GraphicsDevice {
public:
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // A software renderer on a width x height surface. Null with *error on failure.
    static std::unique_ptr<GraphicsDevice> CreateHeadless(int width, int height,
                                                          std::string* error = nullptr);
    // A renderer for an existing window; `software` forces the software renderer.
    static std::unique_ptr<GraphicsDevice> CreateForWindow(SDL_Window* window, bool vsync, bool software,
                                                           std::string* error = nullptr);
    // The device made last and still alive (null when there is none: rendering is then skipped).
    static GraphicsDevice* Current();

    // Never reused in a run, so a texture can tell whether its device copy is still valid.
    uint64_t id() const { return id_; }
    // Size of the back buffer in pixels (a HiDPI window has more pixels than points).
    int width() const;
    int height() const;
    bool headless() const { return surface_ != nullptr; }
    // SDL's software renderer draws (headless, or a window without a GPU). Textured triangles need
    // their texture coordinates prepared for it (see SoftwareTriangles).
    bool software() const { return software_; }
    bool vsync() const { return vsync_; }
    std::string rendererName() const;
    // The 32-bit pixel format textures are made in (the renderer's preferred one).
    uint32_t textureFormat() const { return textureFormat_; }

    // Headless: a new surface of this size (the picture is cleared). Windows follow their window.
    bool ResizeHeadless(int width, int height, std::string* error = nullptr);
    // Shows the back buffer (a no-op headless).
    void Present();
    // The pixels of the back buffer as last drawn.
    Image ReadBackBuffer();

    SDL_Renderer* renderer() const { return renderer_; }
    // The surface SDL's software renderer draws the back buffer into, with SDL's queued drawing
    // done, for drawing into its pixels directly: only while the back buffer is the target, on a
    // software device whose surface is 32-bit 0x..RRGGBB that needs no locking. Null otherwise.
    SDL_Surface* DirectBackBuffer();
    // Whether drawing may go into the back buffer's pixels directly (on by default); off, every
    // draw goes through SDL's renderer.
    bool directDrawing = true;

private:
    GraphicsDevice() = default;
    void MakeCurrent();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless only
    SDL_Window* window_ = nullptr;    // not owned
    uint64_t id_ = 0;
    bool vsync_ = false;
    bool software_ = false;
    uint32_t textureFormat_ = 0;
};

}  // namespace engine
