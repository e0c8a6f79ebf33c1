#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/data/ContentPaths.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {

Texture::Texture(Image image, std::string textureName)
    : name(std::move(textureName)), image_(std::move(image)) {}

Texture::~Texture() {
    DropNative();
}

std::shared_ptr<Texture> Texture::FromImage(Image image, std::string textureName) {
    return std::make_shared<Texture>(std::move(image), std::move(textureName));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    auto img = Image::LoadFile(path, error);
    if (!img) return nullptr;
    return FromImage(std::move(*img), path);
}

std::shared_ptr<Texture> Texture::LoadBytes(const void* data, size_t size, const std::string& textureName,
                                            std::string* error) {
    std::string err;
    auto img = Image::DecodePNG(data, size, &err);
    if (!img) {
        if (error) *error = textureName + ": " + err;
        return nullptr;
    }
    return FromImage(std::move(*img), textureName);
}

namespace {

// The number of an attribute of the root <svg> element ("100", "100px"); 0 when absent.
float SvgRootAttribute(const std::string& text, const char* attribute) {
    size_t start = text.find("<svg");
    if (start == std::string::npos) return 0;
    size_t end = text.find('>', start);
    std::string tag = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string key = std::string(" ") + attribute + "=";
    size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    at += key.size();
    if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) ++at;
    return std::strtof(tag.c_str() + at, nullptr);
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadSVG(const std::string& path, float scale, std::string* error) {
    auto text = ReadTextFile(path, error);
    if (!text) return nullptr;
    float w = SvgRootAttribute(*text, "width"), h = SvgRootAttribute(*text, "height");
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), int(text->size()));
    SDL_Surface* s = nullptr;
    if (w > 0 && h > 0)
        s = IMG_LoadSizedSVG_RW(rw, std::max(1, int(std::lround(w * scale))),
                                std::max(1, int(std::lround(h * scale))));
    else
        s = IMG_LoadSVG_RW(rw);  // no size in the file: its natural size
    SDL_RWclose(rw);
    if (!s) {
        if (error) *error = path + ": cannot rasterize SVG: " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        if (error) *error = path + ": " + SDL_GetError();
        return nullptr;
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&img.bytes()[size_t(row) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return FromImage(std::move(img), path);
}

void Texture::SetImage(Image image) {
    if (image.width() != image_.width() || image.height() != image_.height()) DropNative();
    image_ = std::move(image);
    nativeStale_ = true;
}

void Texture::Release() {
    DropNative();
    image_ = Image();
}

void Texture::DropNative() {
    // A device destroys its textures with itself; only a live device's copy is freed here.
    GraphicsDevice* d = GraphicsDevice::Current();
    if (native_ && d && d->id() == nativeDevice_) SDL_DestroyTexture(native_);
    native_ = nullptr;
    nativeDevice_ = 0;
}

SDL_Texture* Texture::NativeHandle(GraphicsDevice& device) {
    if (image_.Empty()) return nullptr;
    if (native_ && nativeDevice_ != device.id()) {
        native_ = nullptr;  // made by a device that is gone
    }
    if (!native_) {
        native_ = SDL_CreateTexture(device.renderer(), device.textureFormat(), SDL_TEXTUREACCESS_STATIC,
                                    image_.width(), image_.height());
        if (!native_) return nullptr;
        nativeDevice_ = device.id();
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        nativeStale_ = true;
        nativeFilter_ =
            filterMode == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point;  // forces a set
    }
    if (nativeStale_) {
        const uint32_t format = device.textureFormat();
        if (format == SDL_PIXELFORMAT_ABGR8888) {
            SDL_UpdateTexture(native_, nullptr, image_.bytes().data(), image_.width() * 4);
        } else {
            // The renderer's own format: SDL's software blitters are several times faster when
            // source and target pixels match.
            std::vector<uint8_t> converted(image_.bytes().size());
            SDL_ConvertPixels(image_.width(), image_.height(), SDL_PIXELFORMAT_ABGR8888,
                              image_.bytes().data(), image_.width() * 4, format, converted.data(),
                              image_.width() * 4);
            SDL_UpdateTexture(native_, nullptr, converted.data(), image_.width() * 4);
        }
        nativeStale_ = false;
    }
    if (nativeFilter_ != filterMode) {
        SDL_SetTextureScaleMode(native_,
                                filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        nativeFilter_ = filterMode;
    }
    return native_;
}

}  // namespace engine
