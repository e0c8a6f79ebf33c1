#pragma once
// Standard Base64 (RFC 4648 section 4: alphabet A-Z a-z 0-9 + /, '=' padding) for binary blobs kept in
// text formats (screenshots in the settings store, images inside JSON).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Encodes bytes as padded Base64; the output length is always a multiple of 4.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Decodes canonical padded Base64. Anything else is rejected with a reason and offset in *error
// (when given) instead of decoding to garbage: characters outside the alphabet (whitespace and
// line breaks included), a length that is not a multiple of 4, '=' anywhere but the last one or two
// places, and non-zero unused bits in the last group (so every byte string has exactly one text).
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text, std::string* error = nullptr);

}  // namespace engine
