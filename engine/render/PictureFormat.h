#pragma once
// Pictures that come from outside the game's own content (advert pictures from the network or the
// phone): PNG, JPEG and WebP. The format is told by the first bytes, and the width and height are
// read from the header before anything is decoded, so a small file that claims a huge picture is
// refused without allocating its pixels.
#include <cstddef>
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg, WebP };

// The format the bytes start like.
PictureFormat SniffPicture(const void* data, size_t size);
const char* PictureFormatName(PictureFormat format);

// The size the header states, or nullopt when the header cannot be read (truncated, not a picture,
// a WebP kind without a size).
std::optional<Image::Size> PictureSize(const void* data, size_t size);

// Decodes a PNG, JPEG or WebP picture whose header states at most `maxSide` pixels a side.
std::optional<Image> DecodePicture(const void* data, size_t size, std::string* error = nullptr,
                                   int maxSide = Image::kMaxSide);

}  // namespace engine
