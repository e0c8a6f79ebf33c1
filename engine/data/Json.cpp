#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// "parse error at line 3, column 7: syntax error ..." -> "syntax error ...".
std::string ParseReason(const std::string& what) {
    size_t at = what.find("parse error");
    if (at == std::string::npos) return what;
    size_t colon = what.find(": ", at);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string Location(std::string_view text, size_t byte) {
    // The library reports the count of bytes read, so the offending byte is the last one read.
    size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// One pass over the text that checks and builds: it stops at the first syntax error, duplicate key
// or nesting past kMaxJsonDepth and describes it. It follows where it is (one frame per open object
// or array) so that a problem is reported with the path of its object. Each object keeps a hash set
// of its keys, and members go in without the container searching for them again, so reading is
// linear in the size of the text (ordered_json's own insert searches every earlier member).
template <typename JsonT>
class TextReader : public nlohmann::json_sax<JsonT> {
    using Base = nlohmann::json_sax<JsonT>;

public:
    TextReader(std::string_view text, std::string_view sourceName, bool lastKeyWins)
        : text(text), source(sourceName), lastKeyWins(lastKeyWins) {}

    // The problem found, or "" when the text is valid.
    const std::string& Problem() const { return problem; }
    JsonT& Result() { return root; }

    bool null() override { return Put(JsonT(nullptr)) != nullptr; }
    bool boolean(bool v) override { return Put(JsonT(v)) != nullptr; }
    bool number_integer(typename Base::number_integer_t v) override { return Put(JsonT(v)) != nullptr; }
    bool number_unsigned(typename Base::number_unsigned_t v) override { return Put(JsonT(v)) != nullptr; }
    bool number_float(typename Base::number_float_t v, const typename Base::string_t&) override {
        return Put(JsonT(v)) != nullptr;
    }
    bool string(typename Base::string_t& v) override { return Put(JsonT(std::move(v))) != nullptr; }
    bool binary(typename Base::binary_t& v) override { return Put(JsonT::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Push(false, JsonT::object()); }
    bool start_array(std::size_t) override { return Push(true, JsonT::array()); }
    bool end_object() override { return Pop(); }
    bool end_array() override { return Pop(); }

    bool key(typename Base::string_t& key) override {
        Frame& frame = frames.back();
        frame.repeated = false;
        if (!frame.keys.insert(key).second) {
            if (lastKeyWins) {
                frame.repeated = true;
                frame.key = key;
                return true;
            }
            problem = std::string(source) + ": " + PathOfInnermost() + ": duplicate key \"" + key + "\"";
            return false;
        }
        frame.key = key;
        return true;
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) override {
        problem = std::string(source) + ":" + Location(text, byte) + ": " + ParseReason(e.what()) +
                  " (byte " + std::to_string(byte) + ")";
        return false;
    }

private:
    struct Frame {
        bool isArray;
        size_t index;
        JsonT* container;
        std::string key;
        std::unordered_set<std::string> keys;
        bool repeated = false;  // the current key was seen before in this object (lastKeyWins)
    };

    // Places a finished or just-opened value where the innermost frame expects it. A container's
    // address stays valid while it is open: its parent gets no new element until it closes.
    JsonT* Put(JsonT&& value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& f = frames.back();
        if (f.isArray) {
            ++f.index;
            auto& list = f.container->template get_ref<typename JsonT::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        auto& members = f.container->template get_ref<typename JsonT::object_t&>();
        if (f.repeated) {  // rare: search for the earlier member and replace its value
            JsonT& earlier = (*f.container)[f.key];
            earlier = std::move(value);
            return &earlier;
        }
        if constexpr (std::is_same_v<JsonT, nlohmann::ordered_json>) {
            // The key is new (checked above): append without the ordered map's linear search.
            using Storage = std::vector<std::pair<const std::string, JsonT>>;
            auto& storage = static_cast<Storage&>(members);
            storage.emplace_back(f.key, std::move(value));
            return &storage.back().second;
        } else {
            return &members.emplace(f.key, std::move(value)).first->second;
        }
    }

    bool Push(bool isArray, JsonT&& empty) {
        if (frames.size() >= kMaxJsonDepth) {
            problem = std::string(source) + ": " + PathOfInnermost(true) + ": nested deeper than " +
                      std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        JsonT* container = Put(std::move(empty));
        frames.push_back({isArray, 0, container, {}, {}, false});
        return true;
    }

    bool Pop() {
        // Members went in past the library's own insert, which (with diagnostics on) records each
        // value's parent; moving the finished container into place records them.
        JsonT& container = *frames.back().container;
        JsonT finished(std::move(container));
        container = std::move(finished);
        frames.pop_back();
        return true;
    }

    // The path of the innermost open container (or, with `withLast`, of the value inside it that
    // is being read).
    std::string PathOfInnermost(bool withLast = false) const {
        std::string path;
        size_t count = withLast ? frames.size() : frames.size() > 0 ? frames.size() - 1 : 0;
        for (size_t i = 0; i < count; ++i) {
            const Frame& f = frames[i];
            path += '/';
            // An open child of an array is its last element; the value about to be read is the next.
            path += f.isArray ? std::to_string(i + 1 < frames.size() ? f.index - 1 : f.index)
                              : JsonPointerSegment(f.key);
        }
        return path.empty() ? "(root)" : path;
    }

    std::string_view text;
    std::string_view source;
    bool lastKeyWins = false;
    std::string problem;
    JsonT root;
    std::vector<Frame> frames;
};

template <typename JsonT>
std::optional<JsonT> ParseAny(std::string_view text, std::string_view sourceName, std::string* error,
                              bool lastKeyWins = false) {
    if (text.size() > kMaxJsonTextBytes) {
        if (error)
            *error = std::string(sourceName) + ": " + std::to_string(text.size()) + " bytes, more than the " +
                     std::to_string(kMaxJsonTextBytes) + " a text may have";
        return std::nullopt;
    }
    TextReader<JsonT> reader(text, sourceName, lastKeyWins);
    if (!JsonT::sax_parse(text.begin(), text.end(), &reader) || !reader.Problem().empty()) {
        if (error)
            *error = reader.Problem().empty() ? std::string(sourceName) + ": invalid JSON" : reader.Problem();
        return std::nullopt;
    }
    return std::move(reader.Result());
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is invalid (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t Utf8SequenceLength(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0xc2 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf5 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    }
    unsigned char second = byte(i + 1);
    if (lead == 0xe0 && second < 0xa0) return 0;   // overlong
    if (lead == 0xed && second >= 0xa0) return 0;  // UTF-16 surrogate
    if (lead == 0xf0 && second < 0x90) return 0;   // overlong
    if (lead == 0xf4 && second >= 0x90) return 0;  // past U+10FFFF
    return length;
}

void AppendString(std::string& out, const std::string& s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            size_t length = Utf8SequenceLength(s, i);
            out += length ? s.substr(i, length) : "\xef\xbf\xbd";  // U+FFFD for a bad byte
            i += length ? length : 1;
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendDouble(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    auto f = static_cast<float>(d);
    if (static_cast<double>(f) == d) {
        std::string text = FormatFloat(f);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        out += text;
        return;
    }
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, result.ptr);
    if (std::string_view(buf, result.ptr).find_first_of(".e") == std::string_view::npos) out += ".0";
}

constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

// Appends the compact text of `v`. With a limit (error excerpts) it stops once `out` holds more
// than `limit` bytes or the value nests deeper than any accepted text, and says so by returning
// false; keys and strings are cut first so one huge string costs no more than the limit.
template <typename JsonT>
bool AppendValue(std::string& out, const JsonT& v, size_t limit = kUnbounded, size_t depth = 0) {
    const bool bounded = limit != kUnbounded;
    if (bounded && out.size() > limit) return false;
    if (bounded && depth > kMaxJsonDepth) {
        out += "...";
        return false;
    }
    switch (v.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                if (bounded && it.key().size() > limit)
                    AppendString(out, it.key().substr(0, limit));
                else
                    AppendString(out, it.key());
                out += ':';
                if (!AppendValue(out, it.value(), limit, depth + 1)) return false;
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += ',';
                if (!AppendValue(out, v[i], limit, depth + 1)) return false;
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::string: {
            const std::string& text = v.template get_ref<const std::string&>();
            if (bounded && text.size() > limit)
                AppendString(out, text.substr(0, limit + 1));
            else
                AppendString(out, text);
            break;
        }
        case nlohmann::json::value_t::number_float:
            AppendDouble(out, v.template get<double>());
            break;
        case nlohmann::json::value_t::binary:
            out += bounded ? std::string("(binary)") : v.dump();
            break;
        default:
            out += v.dump();
            break;  // null, booleans, integers
    }
    return out.size() <= limit;
}

}  // namespace

std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars) {
    std::string out;
    if (AppendValue(out, value, maxChars)) return out;
    size_t cut = std::min(maxChars, out.size());
    // Never split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xc0) == 0x80) --cut;
    return out.substr(0, cut) + "...";
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName,
                                        std::string* error) {
    return ParseAny<nlohmann::json>(text, sourceName, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view sourceName,
                                                       std::string* error) {
    return ParseAny<nlohmann::ordered_json>(text, sourceName, error);
}

std::optional<nlohmann::json> ParseJsonLastKeyWins(std::string_view text, std::string_view sourceName,
                                                   std::string* error) {
    return ParseAny<nlohmann::json>(text, sourceName, error, true);
}

std::optional<nlohmann::ordered_json> ParseOrderedJsonLastKeyWins(std::string_view text,
                                                                  std::string_view sourceName,
                                                                  std::string* error) {
    return ParseAny<nlohmann::ordered_json>(text, sourceName, error, true);
}

std::string FormatFloat(float value) {
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    *result.ptr = '\0';
    // JSON parsers read numbers as double; for a rare few floats (7.038531e-26 is one) the shortest text
    // rounds to a double that then rounds to the neighbouring float. The shortest text of the exact
    // double value avoids that double rounding.
    if (std::isfinite(value) && static_cast<float>(std::strtod(buf, nullptr)) != value) {
        result = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value));
    }
    return std::string(buf, result.ptr);
}

std::string JsonPointerSegment(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string DumpCompact(const nlohmann::json& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

std::string DumpCompact(const nlohmann::ordered_json& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

}  // namespace engine
