#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

// A first pass over the text that builds nothing: it stops at the first syntax error or duplicate
// key and describes it. It follows where it is (one frame per open object or array) so that a
// duplicate key is reported with the path of its object.
class TextCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    TextCheck(std::string_view text, std::string_view sourceName) : text(text), source(sourceName) {}

    // The problem found, or "" when the text is valid.
    const std::string& Problem() const { return problem; }

    bool null() override { return ElementDone(); }
    bool boolean(bool) override { return ElementDone(); }
    bool number_integer(number_integer_t) override { return ElementDone(); }
    bool number_unsigned(number_unsigned_t) override { return ElementDone(); }
    bool number_float(number_float_t, const string_t&) override { return ElementDone(); }
    bool string(string_t&) override { return ElementDone(); }
    bool binary(binary_t&) override { return ElementDone(); }
    bool start_object(std::size_t) override { return Push(false); }
    bool start_array(std::size_t) override { return Push(true); }
    bool end_object() override { return Pop(); }
    bool end_array() override { return Pop(); }

    bool key(string_t& key) override {
        Frame& frame = frames.back();
        for (const std::string& seen : frame.keys) {
            if (seen != key) continue;
            problem = std::string(source) + ": " + PathOfInnermost() + ": duplicate key \"" + key + "\"";
            return false;
        }
        frame.keys.push_back(key);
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
        std::string key;
        std::vector<std::string> keys;
    };

    bool Push(bool isArray) {
        frames.push_back({isArray, 0, {}, {}});
        return true;
    }

    bool Pop() {
        frames.pop_back();
        return ElementDone();
    }

    bool ElementDone() {
        if (!frames.empty() && frames.back().isArray) ++frames.back().index;
        return true;
    }

    std::string PathOfInnermost() const {
        std::string path;
        for (size_t i = 0; i + 1 < frames.size(); ++i) {
            const Frame& f = frames[i];
            path += '/';
            path += f.isArray ? std::to_string(f.index) : JsonPointerSegment(f.key);
        }
        return path.empty() ? "(root)" : path;
    }

    std::string_view text;
    std::string_view source;
    std::string problem;
    std::vector<Frame> frames;
};

template <typename JsonT>
std::optional<JsonT> ParseAny(std::string_view text, std::string_view sourceName, std::string* error) {
    TextCheck check(text, sourceName);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &check) || !check.Problem().empty()) {
        if (error)
            *error = check.Problem().empty() ? std::string(sourceName) + ": invalid JSON" : check.Problem();
        return std::nullopt;
    }
    // The text is known to be valid: this parse does not fail.
    return JsonT::parse(text.begin(), text.end(), nullptr, false);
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

template <typename JsonT>
void AppendValue(std::string& out, const JsonT& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                AppendString(out, it.key());
                out += ':';
                AppendValue(out, it.value());
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += ',';
                AppendValue(out, v[i]);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::string:
            AppendString(out, v.template get_ref<const std::string&>());
            break;
        case nlohmann::json::value_t::number_float:
            AppendDouble(out, v.template get<double>());
            break;
        default:
            out += v.dump();
            break;  // null, booleans, integers, binary
    }
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view sourceName,
                                        std::string* error) {
    return ParseAny<nlohmann::json>(text, sourceName, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view sourceName,
                                                       std::string* error) {
    return ParseAny<nlohmann::ordered_json>(text, sourceName, error);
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
