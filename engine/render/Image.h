#pragma once
// Image: an RGBA32 picture in memory (4 bytes per pixel: R, G, B, A, not premultiplied), the form
// pixels take between files, textures and camera read-backs. PNG encode and decode live here.
//
// Rows are stored top row first (the order of PNG files and of SDL read-backs). GetPixel/SetPixel
// count y from the BOTTOM, like screen coordinates, so a screen point reads its own pixel.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine {

// An 8-bit-per-channel colour.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }

    // Raw RGBA bytes, top row first, width * 4 bytes per row.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    // y counts from the bottom row. Out-of-range reads give a clear colour; writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    void Fill(Color32 c);

    // RGB bytes without alpha, top row first (3 bytes per pixel).
    std::vector<uint8_t> ToRGB24() const;
    static Image FromRGB24(int width, int height, const uint8_t* rgb);

    // PNG. Errors say what failed and, for files, which file. A picture wider or taller than
    // `maxSide` (read from its header, before anything is decoded) is refused: a small file can
    // claim a size whose pixels would not fit in memory.
    static constexpr int kMaxSide = 8192;
    static std::optional<Image> DecodePNG(const void* data, size_t size, std::string* error = nullptr,
                                          int maxSide = kMaxSide);
    // The width and height a PNG's header gives, or nullopt when the bytes do not start like a PNG.
    struct Size {
        int width = 0, height = 0;
    };
    static std::optional<Size> PngSize(const void* data, size_t size);
    std::optional<std::string> EncodePNG(std::string* error = nullptr) const;
    // Any format SDL_image reads (PNG, JPEG, WebP; SVG at its own size).
    static std::optional<Image> LoadFile(const std::string& path, std::string* error = nullptr);
    // Writes a PNG file (through a temporary file, so a reader never sees half a picture).
    bool SavePNG(const std::string& path, std::string* error = nullptr) const;
    // A copy of a surface of any pixel format (the surface stays the caller's); errors are SDL's.
    static std::optional<Image> FromSurface(SDL_Surface* surface, std::string* error = nullptr);

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
