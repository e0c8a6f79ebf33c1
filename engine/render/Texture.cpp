/*
 * Keeps a texture's RGBA pixels in memory as the master and builds a device copy from them when
 * drawing asks for it. The loaders all end in FromImage; later pixel changes go to the image first
 * and then mark the device copy stale, patch it in place or drop it. NativeHandle settles what is
 * outstanding: it creates a missing copy, uploads a stale one and applies a changed filter. The
 * stored device id tells whether the handle still belongs to the current device.
 */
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

namespace {
// One counter serves all textures, so no number is given out twice; it starts at 1, which leaves
// the field's default 0 unused.
uint64_t gNextContentVersion = 1;
}  // namespace

Texture::Texture(Image image, std::string textureName)
    : name(std::move(textureName)), image_(std::move(image)) {
    Touch();
}

void Texture::Touch() {
    contentVersion_ = gNextContentVersion++;
}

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
                                            std::string* error, int maxSide) {
    // Decoding reports into a local string because the caller's pointer may be null and the
    // message gets the texture name put in front.
    std::string err;
    auto img = Image::DecodePNG(data, size, &err, maxSide);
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
    // The leading space keeps "width" from matching inside "stroke-width"; strtof then stops at
    // the first character that is not part of a number, so width="100px" gives 100.
    std::string key = std::string(" ") + attribute + "=";
    size_t at = tag.find(key);
    if (at == std::string::npos) return 0;
    at += key.size();
    if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) ++at;
    return std::strtof(tag.c_str() + at, nullptr);
}

// Uploads the pixels of `r` (rows counted from the top) to the device copy in its format. A padded
// copy also gets its extra column and row (repeats of the last ones) where `r` reaches them.
void Upload(SDL_Texture* native, uint32_t format, bool padded, const Image& image, SDL_Rect r) {
    const int w = image.width(), h = image.height();
    // With a padded 64 x 32 image, a full upload sends 65 x 33 pixels, while a rectangle ending at
    // column 40 adds no column: a partial update rewrites the padding only when it touches the
    // edge being repeated.
    const int cols = r.w + (padded && r.x + r.w == w ? 1 : 0);
    const int rows = r.h + (padded && r.y + r.h == h ? 1 : 0);
    const uint8_t* origin = &image.bytes()[(size_t(r.y) * size_t(w) + size_t(r.x)) * 4];
    if (format == SDL_PIXELFORMAT_ABGR8888 && cols == r.w && rows == r.h) {
        SDL_UpdateTexture(native, &r, origin, w * 4);  // straight from the image
        return;
    }
    const int pitch = cols * 4;
    std::vector<uint8_t> rgba(size_t(pitch) * size_t(rows));
    for (int j = 0; j < rows; ++j) {
        const uint8_t* src = &image.bytes()[(size_t(std::min(r.y + j, h - 1)) * size_t(w) + size_t(r.x)) * 4];
        uint8_t* dst = &rgba[size_t(j) * size_t(pitch)];
        std::memcpy(dst, src, size_t(r.w) * 4);
        if (cols > r.w) std::memcpy(dst + size_t(r.w) * 4, src + size_t(r.w - 1) * 4, 4);
    }
    const SDL_Rect target{r.x, r.y, cols, rows};
    if (format == SDL_PIXELFORMAT_ABGR8888) {
        SDL_UpdateTexture(native, &target, rgba.data(), pitch);
        return;
    }
    // The renderer's own format: SDL's software blitters are several times faster when source and
    // target pixels match.
    std::vector<uint8_t> converted(rgba.size());
    // Input and output share one pitch and one buffer size, so the target format must need no more
    // than 4 bytes per pixel.
    SDL_ConvertPixels(cols, rows, SDL_PIXELFORMAT_ABGR8888, rgba.data(), pitch, format, converted.data(),
                      pitch);
    SDL_UpdateTexture(native, &target, converted.data(), pitch);
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadSVG(const std::string& path, float scale, std::string* error) {
    auto text = ReadTextFile(path, error);
    if (!text) return nullptr;
    float w = SvgRootAttribute(*text, "width"), h = SvgRootAttribute(*text, "height");
    SDL_RWops* rw = SDL_RWFromConstMem(text->data(), int(text->size()));
    SDL_Surface* s = nullptr;
    // Each side gets at least one pixel: a width of 10 at scale 0.01 rounds to 0 and is raised to
    // 1.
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
    std::string err;
    std::optional<Image> img = Image::FromSurface(s, &err);
    SDL_FreeSurface(s);
    if (!img) {
        if (error) *error = path + ": " + err;
        return nullptr;
    }
    return FromImage(std::move(*img), path);
}

void Texture::SetImage(Image image) {
    // Must run before the image is replaced, since it compares the old size with the new. A copy
    // of unchanged size is kept and overwritten at the next draw.
    if (image.width() != image_.width() || image.height() != image_.height()) DropNative();
    image_ = std::move(image);
    nativeStale_ = true;
    Touch();
}

bool Texture::UpdateRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba, int pitch) {
    const int w = image_.width(), h = image_.height();
    if (pitch == 0) pitch = width * 4;
    // Comparing x with w - width avoids the overflow that x + width could have. The last row need
    // not fill the pitch: 2 x 3 pixels at pitch 16 take 2 * 16 + 8 = 40 bytes.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > w - width || y > h - height || pitch < width * 4 ||
        rgba.size() < size_t(height - 1) * size_t(pitch) + size_t(width) * 4)
        return false;
    // For h = 100, y = 10 and height = 20, top is 70: rows 70 to 89 change and 10 rows stay below
    // them.
    const int top = h - y - height;  // the rectangle's first row in the image (rows top first)
    for (int j = 0; j < height; ++j)
        std::memcpy(&image_.bytes()[(size_t(top + j) * size_t(w) + size_t(x)) * 4],
                    &rgba[size_t(j) * size_t(pitch)], size_t(width) * 4);
    Touch();
    if (!native_ || nativeStale_) return true;  // the next draw uploads everything anyway
    GraphicsDevice* d = GraphicsDevice::Current();
    if (d && d->id() == nativeDevice_)
        Upload(native_, nativeFormat_, nativePadded_, image_, {x, top, width, height});
    else
        nativeStale_ = true;  // a copy on another device: refresh it whole when it is drawn there
    return true;
}

void Texture::Release() {
    DropNative();
    // With an empty image NativeHandle returns null until SetImage brings new pixels.
    image_ = Image();
    Touch();
}

void Texture::DropNative() {
    // A device destroys its textures with itself; only a live device's copy is freed here.
    GraphicsDevice* d = GraphicsDevice::Current();
    // The handle alone cannot tell which device made it, so the ids decide; on a mismatch it is
    // only forgotten.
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
        const int pad = device.software() ? 1 : 0;
        native_ = SDL_CreateTexture(device.renderer(), device.textureFormat(), SDL_TEXTUREACCESS_STATIC,
                                    image_.width() + pad, image_.height() + pad);
        if (!native_) return nullptr;
        nativeDevice_ = device.id();
        nativeFormat_ = device.textureFormat();
        nativePadded_ = pad != 0;
        SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
        // The new texture has no pixels yet; marking it stale sends the whole image, padding
        // included, in the step below.
        nativeStale_ = true;
        nativeFilter_ =
            filterMode == FilterMode::Point ? FilterMode::Bilinear : FilterMode::Point;  // forces a set
    }
    if (nativeStale_) {
        Upload(native_, nativeFormat_, nativePadded_, image_, {0, 0, image_.width(), image_.height()});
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
