#pragma once
// Texture: pixels that can be drawn. A texture keeps its RGBA image in memory and uploads it to the
// graphics device the first time it is drawn there (again after the device was re-created), so
// textures can be loaded before any window exists and survive a device change.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

class GraphicsDevice;

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    explicit Texture(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(Image image, std::string name = {});
    // A PNG (or JPEG/WebP) file; null with *error naming the file on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
    // Encoded image bytes (a downloaded picture, a PNG from the store). A picture with a side past
    // `maxSide` is refused before it is decoded (Image::DecodePNG).
    static std::shared_ptr<Texture> LoadBytes(const void* data, size_t size, const std::string& name,
                                              std::string* error = nullptr, int maxSide = Image::kMaxSide);
    // An SVG file rasterized at `scale` times its own pixel size (1 = the size written in the file).
    static std::shared_ptr<Texture> LoadSVG(const std::string& path, float scale,
                                            std::string* error = nullptr);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    const Image& image() const { return image_; }
    // Replaces the pixels (any size); the device copy is refreshed on the next draw.
    void SetImage(Image image);
    // Replaces the pixels of one rectangle: (x, y) is its bottom-left corner in texture pixels
    // counted from the texture's bottom-left (like Sprite::rect); `rgba` holds its rows top row
    // first (like Image::bytes()), `pitch` bytes apart (0: width * 4). The in-memory image changes
    // at once and the current device's copy in place, without uploading the rest. False, with
    // nothing changed, when the rectangle is empty or leaves the texture or `rgba` is too short.
    bool UpdateRegion(int x, int y, int width, int height, std::span<const uint8_t> rgba, int pitch = 0);
    // Frees the pixels and the device copy; the texture then draws nothing.
    void Release();
    // A number that changes whenever the pixels do and is never shared by two textures, so that a
    // picture cached from this texture can tell it has gone stale.
    uint64_t contentVersion() const { return contentVersion_; }

    FilterMode filterMode = FilterMode::Bilinear;
    std::string name;

    // The device copy for `device`, uploaded on demand (null for an empty texture). Backend use.
    // On a software device it has one more column and row, repeating the last ones, for the
    // triangle preparation of SoftwareTriangles; source rectangles in texture pixels still hold.
    SDL_Texture* NativeHandle(GraphicsDevice& device);

private:
    void DropNative();
    void Touch();

    Image image_;
    uint64_t contentVersion_ = 0;
    SDL_Texture* native_ = nullptr;
    uint64_t nativeDevice_ = 0;  // id of the device that owns native_
    uint32_t nativeFormat_ = 0;
    bool nativePadded_ = false;  // the extra column and row of a software device's copy
    FilterMode nativeFilter_ = FilterMode::Bilinear;
    bool nativeStale_ = false;
};

}  // namespace engine
