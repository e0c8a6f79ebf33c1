/*
 * Tells PNG, JPEG and WebP data apart by the leading bytes, reads the size from the header and
 * decodes the pixels into an Image. DecodePicture works from cheap to costly: signature, header
 * size against the limit, then the decoder, whose result is held to the same limit. PNG data
 * branches off early to Image's own reader, while the other two go through SDL_image. The size
 * readers count on SniffPicture having matched the signature, so they start past it.
 */
#include "engine/render/PictureFormat.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

const unsigned char* Bytes(const void* data) {
    return static_cast<const unsigned char*>(data);
}

// Lowest byte first: 7F 07 00 gives 0x00077F = 1919, which WebPSize turns into a width of 1920.
uint32_t Little24(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// The first start-of-frame segment holds the size: walk the segments up to it.
std::optional<Image::Size> JpegSize(const unsigned char* p, size_t n) {
    // Skips the two-byte start marker FF D8. The loop condition keeps the next marker and its two
    // length bytes readable.
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return std::nullopt;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // segments without a length
            i += 2;
            continue;
        }
        // The length is big-endian and counts its own two bytes, so less than 2 is malformed. FF
        // E0 00 10 at offset 2 has length 16, and the next marker is at 2 + 2 + 16 = 20.
        const size_t length = size_t(p[i + 2]) << 8 | p[i + 3];
        if (length < 2) return std::nullopt;
        // C4, C8 and CC fall inside the frame range but mark other segments, so they are stepped
        // over like the rest.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > n) return std::nullopt;
            // One precision byte follows the length, then height before width, both big-endian: 04
            // 38 07 80 is 1920x1080.
            return Image::Size{int(p[i + 7]) << 8 | p[i + 8], int(p[i + 5]) << 8 | p[i + 6]};
        }
        i += 2 + length;
    }
    return std::nullopt;
}

// RIFF header, then the first chunk: lossy ("VP8 "), lossless ("VP8L") or extended ("VP8X").
std::optional<Image::Size> WebPSize(const unsigned char* p, size_t n) {
    // The furthest byte read below is body[9], at offset 29, so this one check covers all three
    // chunk kinds.
    if (n < 30) return std::nullopt;
    const unsigned char* chunk = p + 12;
    const unsigned char* body = p + 20;
    if (std::memcmp(chunk, "VP8 ", 4) == 0) {
        if (body[3] != 0x9d || body[4] != 0x01 || body[5] != 0x2a) return std::nullopt;
        // Only the low 14 bits are the size; the two above them hold a scaling hint.
        return Image::Size{int((body[6] | body[7] << 8) & 0x3fff), int((body[8] | body[9] << 8) & 0x3fff)};
    }
    if (std::memcmp(chunk, "VP8L", 4) == 0) {
        if (body[0] != 0x2f) return std::nullopt;
        // Two 14-bit fields packed from the lowest bit up, each storing the side minus one: 1919
        // in the first means a width of 1920.
        const uint32_t bits =
            uint32_t(body[1]) | uint32_t(body[2]) << 8 | uint32_t(body[3]) << 16 | uint32_t(body[4]) << 24;
        return Image::Size{int((bits & 0x3fff) + 1), int(((bits >> 14) & 0x3fff) + 1)};
    }
    if (std::memcmp(chunk, "VP8X", 4) == 0)
        return Image::Size{int(Little24(body + 4) + 1), int(Little24(body + 7) + 1)};
    return std::nullopt;
}

}  // namespace

PictureFormat SniffPicture(const void* data, size_t size) {
    const unsigned char* p = Bytes(data);
    if (size >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0) return PictureFormat::Png;
    if (size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return PictureFormat::Jpeg;
    if (size >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0)
        return PictureFormat::WebP;
    return PictureFormat::Unknown;
}

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Jpeg:
            return "JPEG";
        case PictureFormat::WebP:
            return "WebP";
        case PictureFormat::Unknown:
            break;
    }
    return "unknown";
}

// JPEG and lossy WebP store their sides directly, so a zero side can come back from here;
// DecodePicture refuses it.
std::optional<Image::Size> PictureSize(const void* data, size_t size) {
    switch (SniffPicture(data, size)) {
        case PictureFormat::Png:
            return Image::PngSize(data, size);
        case PictureFormat::Jpeg:
            return JpegSize(Bytes(data), size);
        case PictureFormat::WebP:
            return WebPSize(Bytes(data), size);
        case PictureFormat::Unknown:
            break;
    }
    return std::nullopt;
}

std::optional<Image> DecodePicture(const void* data, size_t size, std::string* error, int maxSide) {
    const PictureFormat format = SniffPicture(data, size);
    if (format == PictureFormat::Unknown) {
        if (error) *error = "not a PNG, JPEG or WebP picture";
        return std::nullopt;
    }
    if (format == PictureFormat::Png) return Image::DecodePNG(data, size, error, maxSide);
    const std::string name = PictureFormatName(format);
    std::optional<Image::Size> header = PictureSize(data, size);
    if (!header) {
        if (error) *error = name + " picture without a readable size (bad header)";
        return std::nullopt;
    }
    // A caller can lower the limit through maxSide but not raise it above Image::kMaxSide.
    const int limit = std::min(maxSide, Image::kMaxSide);
    if (header->width <= 0 || header->height <= 0 || header->width > limit || header->height > limit) {
        if (error)
            *error = name + " picture of " + std::to_string(header->width) + "x" +
                     std::to_string(header->height) + " refused: each side must be from 1 to " +
                     std::to_string(limit) + " pixels";
        return std::nullopt;
    }
    // SDL_RWFromConstMem takes the length as an int, so the cast below needs this bound.
    if (size > size_t{INT32_MAX}) {
        if (error) *error = name + " picture too large";
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* s = nullptr;
    // These loaders leave the stream open, so it is closed here whether or not decoding worked. A
    // stream that could not be made leaves s null and ends in the same error.
    if (rw) s = format == PictureFormat::Jpeg ? IMG_LoadJPG_RW(rw) : IMG_LoadWEBP_RW(rw);
    if (rw) SDL_RWclose(rw);
    if (!s) {
        if (error) *error = "cannot decode " + name + " picture: " + IMG_GetError();
        return std::nullopt;
    }
    // The decoder's own idea of the size wins over the header's; it must keep to the limit too.
    if (s->w > limit || s->h > limit) {
        SDL_FreeSurface(s);
        if (error) *error = name + " picture decodes larger than its header said";
        return std::nullopt;
    }
    auto img = Image::FromSurface(s, error);
    SDL_FreeSurface(s);
    return img;
}

}  // namespace engine
