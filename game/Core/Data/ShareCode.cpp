/*
 * Packs a map's text into printable form and unpacks it again. Encode compresses, puts a check
 * value over the compressed bytes in front and writes both as Base64 behind the prefix. Decode
 * undoes this in reverse and leaves through Fail at the first test that does not hold, so text is
 * filled only when problem is None. Message turns the outcome into the player's wording; no state
 * is kept between calls.
 */
#include "game/Core/Data/ShareCode.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/data/Base64.h"
#include "engine/data/Deflate.h"
#include "engine/data/Json.h"

namespace Core::Data {

namespace {

constexpr size_t kCheckBytes = 4;

std::string_view Trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for negative values, which bytes of
    // non-ASCII text are where char is signed.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// "TY<digits>:" of another version than this one.
bool IsOtherVersion(std::string_view code) {
    if (code.substr(0, 2) != "TY") return false;
    size_t i = 2;
    while (i < code.size() && std::isdigit(static_cast<unsigned char>(code[i]))) ++i;
    // Needs at least one digit and the colon: "TY12:" passes with i at 4, "TY:" fails with i at 2.
    return i > 2 && i < code.size() && code[i] == ':';
}

ShareCode::Reading Fail(ShareCode::Problem problem, std::string detail) {
    return {problem, {}, std::move(detail)};
}

}  // namespace

std::string ShareCode::Encode(std::string_view mapText) {
    std::vector<uint8_t> stream = engine::Deflate(mapText);
    // Taken over the compressed bytes, so Decode can test it before inflating anything.
    uint32_t check = engine::Crc32(stream);
    std::vector<uint8_t> payload;
    payload.reserve(kCheckBytes + stream.size());
    for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<uint8_t>(check >> shift));
    payload.insert(payload.end(), stream.begin(), stream.end());
    return std::string(kPrefix) + engine::Base64Encode(payload);
}

ShareCode::Reading ShareCode::Decode(std::string_view raw) {
    std::string_view code = Trimmed(raw);
    if (code.empty()) return Fail(Problem::Empty, "no text");
    const std::string_view prefix = kPrefix;
    // The colon belongs to the prefix, so "TY10:" fails here and is then recognised as another
    // version.
    if (code.substr(0, prefix.size()) != prefix)
        return IsOtherVersion(code)
                   ? Fail(Problem::NewerVersion, "version " + std::string(code.substr(0, code.find(':'))))
                   : Fail(Problem::NotACode, "no " + std::string(prefix) + " prefix");
    if (code.size() > kMaxCodeLength)
        return Fail(Problem::TooLong,
                    std::to_string(code.size()) + " characters, more than " + std::to_string(kMaxCodeLength));
    std::string error;
    std::optional<std::vector<uint8_t>> payload = engine::Base64Decode(code.substr(prefix.size()), &error);
    if (!payload) return Fail(Problem::BadCharacters, error);
    // Exactly four bytes fail too: that is a check value with no stream behind it.
    if (payload->size() <= kCheckBytes) return Fail(Problem::BadCheck, "too short for a check value");
    uint32_t stored = 0;
    // Mirrors the shifts in Encode: bytes 12 34 56 78 (hex) give 0x12345678.
    for (size_t i = 0; i < kCheckBytes; ++i) stored = (stored << 8) | (*payload)[i];
    std::span<const uint8_t> stream(payload->data() + kCheckBytes, payload->size() - kCheckBytes);
    if (engine::Crc32(stream) != stored) return Fail(Problem::BadCheck, "the check value does not match");
    // Tells a stream that inflates past the cap from a broken one; both come back as no text.
    bool large = false;
    std::optional<std::string> text = engine::Inflate(stream, engine::kMaxJsonTextBytes, &error, &large);
    if (!text) return Fail(large ? Problem::TooLarge : Problem::Damaged, error);
    return {Problem::None, std::move(*text), {}};
}

std::string ShareCode::Message(Problem problem) {
    switch (problem) {
        case Problem::None:
            return {};
        case Problem::Empty:
            return "剪贴板中没有地图分享码";
        case Problem::NotACode:
            return "这不是地图分享码";
        case Problem::NewerVersion:
            return "分享码来自更新版本的游戏，无法读取";
        case Problem::TooLong:
        case Problem::TooLarge:
            return "分享码中的地图过大";
        case Problem::BadCharacters:
            return "分享码中有无效字符";
        case Problem::BadCheck:
            return "分享码校验失败，可能没有复制完整";
        case Problem::Damaged:
            return "分享码数据已损坏";
    }
    return {};
}

}  // namespace Core::Data
