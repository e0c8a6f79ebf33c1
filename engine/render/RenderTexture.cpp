/*
 * Creates an SDL target texture when a device first asks for it and reuses it while the device id
 * stays the same. Readback and cleanup compare that id too, because SDL frees a renderer's
 * textures together with the renderer, so a handle from an earlier device must not be used.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Texture.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    GraphicsDevice* d = GraphicsDevice::Current();
    if (native_ && d && d->id() == nativeDevice_) SDL_DestroyTexture(native_);
}

SDL_Texture* RenderTexture::NativeHandle(GraphicsDevice& device) {
    if (native_ && nativeDevice_ == device.id()) return native_;
    native_ = SDL_CreateTexture(device.renderer(), device.textureFormat(), SDL_TEXTUREACCESS_TARGET, width_,
                                height_);
    // A failed creation leaves a null handle and id 0, so the next call tries again.
    nativeDevice_ = native_ ? device.id() : 0;
    if (!native_) Log::Error(std::string("cannot create a render target: ") + SDL_GetError());
    return native_;
}

Image RenderTexture::ReadPixels() {
    GraphicsDevice* d = GraphicsDevice::Current();
    if (!d || !native_ || nativeDevice_ != d->id()) return Image();
    SDL_Renderer* r = d->renderer();
    // SDL reads from the bound target, so this texture is bound for the read and the previous
    // target is put back whether or not the read succeeds.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, native_);
    Image img(width_, height_);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, img.bytes().data(), width_ * 4) != 0) {
        Log::Error(std::string("reading a render target failed: ") + SDL_GetError());
        img = Image();
    }
    SDL_SetRenderTarget(r, previous);
    return img;
}

std::shared_ptr<Texture> RenderTexture::ToTexture(std::string name) {
    return Texture::FromImage(ReadPixels(), std::move(name));
}

}  // namespace engine
