#pragma once
// zlib streams (RFC 1950: deflate with a header and an Adler-32 trailer) and CRC-32, for short texts
// that travel as text (map share codes). Inflating is bounded: a stream that would inflate past the
// caller's cap is refused as soon as it gets there, so a tiny hostile stream never allocates more.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The bytes as a zlib stream at the best compression.
std::vector<uint8_t> Deflate(std::string_view bytes);

// The bytes of one whole zlib stream. Refused with the reason in *error: a damaged or truncated
// stream, bytes after its end, and more than `maxBytes` of output (*overCap is then set).
std::optional<std::string> Inflate(std::span<const uint8_t> stream, size_t maxBytes,
                                   std::string* error = nullptr, bool* overCap = nullptr);

// CRC-32 (ISO 3309, the one of zip and PNG).
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace engine
