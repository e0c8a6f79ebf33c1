#pragma once
// JSON text in and out over nlohmann-json. Include only from sources that read or write JSON: this
// header brings in the whole library. Use ordered_json where member order is part of a format
// (plain json sorts keys); JsonReader (engine/data/JsonReader.h) reads typed members with checks.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Limits on outside text. A deeper nesting or a longer text is refused with an error before any of
// it is built: no shipped file comes near them, and they keep a hostile text from exhausting the
// stack of a reader that walks values recursively, or the memory.
inline constexpr size_t kMaxJsonDepth = 64;
inline constexpr size_t kMaxJsonTextBytes = size_t{8} << 20;

// Parses strict JSON (no comments, no trailing commas). Duplicate keys in one object are an error
// (the library would silently keep the last). On failure returns nullopt and sets *error to
// "<sourceName>:<line>:<column>: <reason> (byte <n>)", "<sourceName>: <path>: duplicate key ...",
// "<sourceName>: <path>: nested deeper than 64 levels" or "<sourceName>: <n> bytes, more than ...".
// Linear in the length of the text.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName,
                                        std::string* error = nullptr);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view sourceName,
                                                       std::string* error = nullptr);

// The same, for hand-written tables read leniently: a repeated key in one object is no error, the
// later member replaces the earlier one (in the ordered form it keeps the earlier one's place).
std::optional<nlohmann::json> ParseJsonLastKeyWins(std::string_view text, std::string_view sourceName,
                                                   std::string* error = nullptr);
std::optional<nlohmann::ordered_json> ParseOrderedJsonLastKeyWins(std::string_view text,
                                                                  std::string_view sourceName,
                                                                  std::string* error = nullptr);

// The shortest decimal text that reads back to exactly the same 32-bit float ("-9.8", "0.1",
// "1e-07", "3"), both with strtof and through a double as JSON parsers read it (for the few floats
// where those differ, a longer text that satisfies both). Non-finite values give "nan", "inf" or
// "-inf" (not JSON; DumpCompact writes null).
std::string FormatFloat(float value);

// One member name as a segment of a JSON pointer (RFC 6901): "~" becomes "~0" and "/" "~1".
std::string JsonPointerSegment(const std::string& key);

// Compact JSON (no spaces), keys in the container's order. A number whose double is exactly a
// 32-bit float is written as FormatFloat of that float, so a float member stored as -9.8f comes
// out "-9.8" (not -9.800000190734863) and reads back to the same float; it keeps a ".0" when integral
// so it reads back as a floating-point number. Other doubles use their shortest round-trip text.
// Non-finite numbers become null; invalid UTF-8 in strings is replaced by U+FFFD.
std::string DumpCompact(const nlohmann::json& value);
std::string DumpCompact(const nlohmann::ordered_json& value);

// A short excerpt of a value for error messages: its compact text, cut after `maxChars` characters
// with "..." appended. It walks no more of the value than it prints (and no deeper than
// kMaxJsonDepth), so a huge or deeply nested bad value costs no more than a small one.
std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars = 40);

}  // namespace engine
