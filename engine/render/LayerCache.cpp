/*
 * Captures what is drawn between BeginCapture and EndCapture into an offscreen texture, reads it
 * back and keeps it in two forms: tile runs with a texture, and per-row spans with the pixels.
 * Draw tries the spans first, writing straight into the back buffer, and falls back to copying the
 * runs through SDL. The picture counts as held only after EndCapture has succeeded, and only for
 * the device and size it was made with. Calls must go BeginCapture, drawing, EndCapture, then Draw
 * as often as wanted.
 */
#include "engine/render/LayerCache.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SurfaceBlit.h"

namespace engine {

LayerCache::~LayerCache() {
    Drop();
}

void LayerCache::Drop() {
    // A device destroys its textures with itself; only the current device's copies are freed here.
    GraphicsDevice* d = GraphicsDevice::Current();
    if (d && d->id() == device_) {
        if (target_) SDL_DestroyTexture(target_);
        if (picture_) SDL_DestroyTexture(picture_);
    }
    target_ = picture_ = nullptr;
    device_ = 0;
    width_ = height_ = 0;
    held_ = false;
}

bool LayerCache::DrawingToBackBuffer(GraphicsDevice& device) {
    return SDL_GetRenderTarget(device.renderer()) == nullptr;
}

bool LayerCache::Holds(const GraphicsDevice& device) const {
    // Comparing id and size means that a new device or a resized window makes the picture unusable
    // without a call to Invalidate.
    return held_ && device_ == device.id() && width_ == device.width() && height_ == device.height();
}

bool LayerCache::Prepare(GraphicsDevice& device) {
    const int w = device.width(), h = device.height();
    if (target_ && device_ == device.id() && width_ == w && height_ == h) return true;
    Drop();
    SDL_Renderer* r = device.renderer();
    target_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    picture_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    // Recorded before the failure check because Drop frees textures only when the id matches; if
    // just one of the two was created, it is released that way.
    device_ = device.id();
    width_ = w;
    height_ = h;
    if (!target_ || !picture_) {
        Log::Warning(std::string("the UI is drawn uncached: ") + SDL_GetError());
        Drop();
        return false;
    }
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    return true;
}

bool LayerCache::BeginCapture(GraphicsDevice& device) {
    // Cleared first, so a capture that fails at any later step cannot leave the previous picture
    // looking current.
    held_ = false;
    if (!Prepare(device)) return false;
    SDL_Renderer* r = device.renderer();
    if (SDL_SetRenderTarget(r, target_) != 0) return false;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    return true;
}

bool LayerCache::EndCapture(GraphicsDevice& device) {
    SDL_Renderer* r = device.renderer();
    pixels_.resize(size_t(width_) * size_t(height_));
    // The read must come before the target is switched back, since SDL reads from whichever target
    // is current. The switch then happens even if the read failed, so later drawing reaches the
    // back buffer.
    const bool read =
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width_ * 4) == 0;
    SDL_SetRenderTarget(r, nullptr);
    if (!read) return false;
    // Besides finding the runs, this rewrites pixels_ in place to straight colour, so both the
    // spans and the texture upload have to come after it.
    runs_ = SplitLayer(pixels_, width_, height_, kTile);
    FindSpans();
    if (SDL_UpdateTexture(picture_, nullptr, pixels_.data(), width_ * 4) != 0) return false;
    held_ = true;
    return true;
}

void LayerCache::FindSpans() {
    spans_.clear();
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = pixels_.data() + size_t(y) * size_t(width_);
        int x = 0;
        while (x < width_) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            // A span grows while pixels stay on the same side of fully opaque. Alphas 0, 255, 255,
            // 128, 0 give an opaque span from 1 to 3 and a blended one from 3 to 4, x1 being
            // exclusive.
            Span span{y, x, x + 1, a == 255};
            while (span.x1 < width_ && (row[span.x1] >> 24) != 0 &&
                   ((row[span.x1] >> 24) == 255) == span.opaque)
                ++span.x1;
            spans_.push_back(span);
            x = span.x1;
        }
    }
}

bool LayerCache::DrawDirect(GraphicsDevice& device, RenderStats& stats) const {
    SDL_Surface* s = device.DirectBackBuffer();
    // Raw pixel writes would ignore SDL's clip rectangle, so an active clip sends Draw down the
    // renderer route.
    if (!s || s->w != width_ || s->h != height_ || SDL_RenderIsClipEnabled(device.renderer())) return false;
    // SDL gives the pitch in bytes; the rows are stepped in 32-bit pixels.
    const int pitch = s->pitch / 4;
    uint32_t* out = static_cast<uint32_t*>(s->pixels);
    for (const Span& span : spans_) {
        const uint32_t* from = pixels_.data() + size_t(span.y) * size_t(width_);
        uint32_t* to = out + size_t(span.y) * size_t(pitch);
        if (span.opaque) {
            std::memcpy(to + span.x0, from + span.x0, size_t(span.x1 - span.x0) * 4);
        } else {
            BlendOverRow(from + span.x0, to + span.x0, span.x1 - span.x0);
        }
    }
    stats.drawCalls++;
    return true;
}

void LayerCache::Draw(GraphicsDevice& device, RenderStats& stats) const {
    if (!Holds(device)) return;
    if (DrawDirect(device, stats)) return;
    SDL_Renderer* r = device.renderer();
    for (const LayerRun& run : runs_) {
        // Opaque runs are copied without blending, and empty tiles have no run at all.
        SDL_SetTextureBlendMode(picture_, run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect rect{run.x, run.y, run.width, run.height};
        SDL_RenderCopy(r, picture_, &rect, &rect);
        stats.drawCalls++;
    }
}

}  // namespace engine
