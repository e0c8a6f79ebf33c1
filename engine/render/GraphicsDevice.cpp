/*
 * Owns an SDL renderer that draws either to a window or to a surface in memory, and tracks which
 * device is current. Both factories create the renderer first and then call MakeCurrent, which
 * issues a new id, picks a texture format and passes the size on to Screen. Holding a surface is
 * what marks a device as headless: its size comes from there and Present has nothing to do. The
 * pixels can be reached directly on a software renderer, or copied out with ReadBackBuffer.
 */
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
GraphicsDevice* gCurrent = nullptr;
// Ids start at 1, which leaves 0 to mean "not made current yet", as ResizeHeadless tests.
uint64_t gNextId = 1;
}  // namespace

GraphicsDevice::~GraphicsDevice() {
    // Cleared only when it is this device, since a newer one may have taken its place.
    if (gCurrent == this) gCurrent = nullptr;
    // The renderer goes before the surface it draws into.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

GraphicsDevice* GraphicsDevice::Current() {
    return gCurrent;
}

void GraphicsDevice::MakeCurrent() {
    id_ = gNextId++;
    gCurrent = this;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The first 32-bit format with alpha the renderer lists (ARGB8888 for the software one).
    textureFormat_ = SDL_PIXELFORMAT_ABGR8888;
    SDL_RendererInfo info;
    software_ = false;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (SDL_BITSPERPIXEL(f) == 32 && SDL_ISPIXELFORMAT_ALPHA(f)) {
                textureFormat_ = f;
                break;
            }
        }
    }
    Screen::SetSize(width(), height(), Screen::dpi());
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateHeadless(int width, int height, std::string* error) {
    std::unique_ptr<GraphicsDevice> d(new GraphicsDevice());
    // Serves as the first creation as well. The id is still 0 at this point, so the resize does
    // not make the device current and the next line does it once.
    if (!d->ResizeHeadless(width, height, error)) return nullptr;
    d->MakeCurrent();
    return d;
}

bool GraphicsDevice::ResizeHeadless(int width, int height, std::string* error) {
    if (window_) {
        if (error) *error = "a window device follows its window's size";
        return false;
    }
    // The new surface and renderer are complete before the old pair is released, so a failure
    // leaves the device as it was. Sizes are raised to at least 1: asking for 0 by 0 gives a 1 by
    // 1 surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        if (error) *error = std::string("cannot create the headless renderer: ") + SDL_GetError();
        if (s) SDL_FreeSurface(s);
        return false;
    }
    // Textures belong to the old renderer: a new id makes every texture upload again.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = r;
    surface_ = s;
    if (id_ != 0) MakeCurrent();
    return true;
}

std::unique_ptr<GraphicsDevice> GraphicsDevice::CreateForWindow(SDL_Window* window, bool vsync, bool software,
                                                                std::string* error) {
    std::unique_ptr<GraphicsDevice> d(new GraphicsDevice());
    d->window_ = window;
    Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    d->renderer_ = SDL_CreateRenderer(window, -1, flags);
    // A caller who asked for the software renderer gets no second attempt, as it would be the same
    // kind again.
    if (!d->renderer_ && !software) {
        Log::Info(std::string("no accelerated renderer (") + SDL_GetError() +
                  "), using the software renderer");
        d->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!d->renderer_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // The vsync state is read from the renderer rather than taken from the request, because the
    // fallback above does not ask for it.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer_, &info) == 0)
        d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    d->MakeCurrent();
    return d;
}

int GraphicsDevice::width() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int GraphicsDevice::height() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string GraphicsDevice::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "unknown";
    return info.name;
}

void GraphicsDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

SDL_Surface* GraphicsDevice::DirectBackBuffer() {
    // Direct access needs a software renderer, the directDrawing switch on and no texture bound as
    // target; otherwise the caller gets null.
    if (!software_ || !directDrawing || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Surface* s = surface_ ? surface_ : (window_ ? SDL_GetWindowSurface(window_) : nullptr);
    if (!s || SDL_MUSTLOCK(s)) return nullptr;
    const Uint32 f = s->format->format;
    // Both accepted formats are 32 bits wide with red, green and blue in the same places.
    if (f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_RGB888) return nullptr;
    // Runs the drawing commands SDL has queued, so they land beneath whatever the caller writes
    // into the surface rather than over it.
    SDL_RenderFlush(renderer_);
    return s;
}

Image GraphicsDevice::ReadBackBuffer() {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // SDL reads from the current target, so a bound texture is set aside for the read and put back
    // whether or not the read succeeds.
    SDL_SetRenderTarget(renderer_, nullptr);
    Image img(width(), height());
    // The row pitch is four bytes per pixel, matching the 32-bit format requested.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.bytes().data(),
                             img.width() * 4) != 0) {
        Log::Error(std::string("reading the back buffer failed: ") + SDL_GetError());
        img = Image();
    }
    SDL_SetRenderTarget(renderer_, previous);
    return img;
}

}  // namespace engine
