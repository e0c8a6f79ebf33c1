#pragma once
// RenderTexture: an offscreen picture a camera can render into (screenshots, captures, minimaps),
// then read back as an Image. It lives on the current graphics device.
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

class GraphicsDevice;
class Texture;

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels last rendered (empty when there is no device or nothing was rendered).
    Image ReadPixels();
    // A drawable texture holding a copy of the current pixels.
    std::shared_ptr<Texture> ToTexture(std::string name = {});

    // The device target texture, created on demand (null when the device cannot make one).
    SDL_Texture* NativeHandle(GraphicsDevice& device);

private:
    int width_, height_;
    SDL_Texture* native_ = nullptr;
    uint64_t nativeDevice_ = 0;
};

}  // namespace engine
