/*
 * Encodes bytes to Base64 text and decodes it strictly. Both directions pack a group into the low
 * 24 bits of an integer: three bytes on one side, four 6-bit values on the other. Decoding first
 * checks the whole text's shape, so the group loop can look characters up without testing for
 * invalid ones.
 */
#include "engine/data/Base64.h"

#include <array>

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kInvalid = -1;

// Maps a character to its 6-bit value, or kInvalid.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    // Built at compile time by inverting the alphabet. Indexes go through uint8_t because a plain
    // char may be negative.
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

std::string DescribeChar(char c) {
    auto u = static_cast<unsigned char>(c);
    // Space, control and non-ASCII bytes are shown in hex, so a line break reads as byte 0x0a and
    // doesn't break up the message.
    if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[u >> 4] + kHex[u & 15];
}

// Checks the shape of the text: length, alphabet and where padding may stand. Returns the number of
// padding characters.
std::optional<size_t> CheckShape(std::string_view text, std::string* error) {
    if (text.size() % 4 != 0) {
        Fail(error, "Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
        return std::nullopt;
    }
    size_t padding = 0;
    // The length is a non-zero multiple of 4 here, so size() - 2 is in range. At most two '='
    // count as padding; the scan below reports an earlier one.
    if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;
    size_t dataEnd = text.size() - padding;
    for (size_t i = 0; i < dataEnd; ++i) {
        char c = text[i];
        if (kDecode[static_cast<uint8_t>(c)] != kInvalid) continue;
        if (c == '=') {
            Fail(error, "Base64 padding '=' at offset " + std::to_string(i) + " before the end");
        } else {
            Fail(error, "invalid Base64 character " + DescribeChar(c) + " at offset " + std::to_string(i));
        }
        return std::nullopt;
    }
    return padding;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // For example, 4d 61 6e splits into 19, 22, 5, 46, which is "TWFu".
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: the single byte 4d gives 19 and 16, then padding, so
        // "TQ==".
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (rest == 2) v |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text, std::string* error) {
    auto padding = CheckShape(text, error);
    if (!padding) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Only the last group can be short, since CheckShape refuses '=' before the final padding.
        size_t chars = last ? 4 - *padding : 4;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            uint32_t six = k < chars ? uint32_t(kDecode[static_cast<uint8_t>(text[i + k])]) : 0;
            v = (v << 6) | six;
        }
        // Two characters carry one byte and 4 unused bits, three carry two bytes and 2 unused bits.
        uint32_t unusedMask = chars == 2 ? 0xffffu : chars == 3 ? 0xffu : 0u;
        // "TR==" makes v 0x4d1000; the mask 0xffff finds 0x1000, so it is refused rather than read
        // as a second spelling of "TQ==".
        if (v & unusedMask) {
            Fail(error, "non-zero unused bits in the last Base64 group at offset " + std::to_string(i));
            return std::nullopt;
        }
        out.push_back(uint8_t(v >> 16));
        if (chars >= 3) out.push_back(uint8_t(v >> 8));
        if (chars == 4) out.push_back(uint8_t(v));
    }
    return out;
}

}  // namespace engine
