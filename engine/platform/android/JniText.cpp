/*
 * Converts text between UTF-8 and UTF-16 one code point at a time and moves the UTF-16 units
 * across JNI. Text bound for Java is decoded by DecodeUtf8 and split into surrogate pairs where
 * needed. Text from Java is copied out in one go, its pairs are joined, and each code point is
 * encoded by AppendUtf8. Malformed input turns into the replacement character on both paths, so
 * the two converters need no error result.
 */
#include "engine/platform/android/JniText.h"

#include <vector>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i. A malformed sequence yields U+FFFD for its
// longest valid start, and decoding resumes at the first byte that cannot continue it (the
// practice Unicode recommends), so overlong forms and encoded surrogates never decode.
char32_t DecodeUtf8(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms and bytes from 0xF5 up would pass U+10FFFF, so
    // they end in the last branch together with stray continuation bytes.
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // encode a surrogate.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }
    // The shifted mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or
    // three further bytes.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char first = k == 0 ? lo : 0x80, last = k == 0 ? hi : 0xBF;
        // The offending byte is not consumed: E2 82 41 gives one U+FFFD, and the next call decodes
        // 'A'.
        if (i >= text.size() || byte(i) < first || byte(i) > last) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = DecodeUtf8(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The pre-increment consumes the low half, so the loop does not meet it again as a
            // lone surrogate.
            u = 0x10000 + ((u - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;  // a lone surrogate
        }
        AppendUtf8(out, u);
    }
    return out;
}

jstring NewJavaString(JNIEnv* env, const std::string& text) {
    std::u16string units = Utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed explicitly, so NUL characters inside the text are kept.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::optional<std::string> ReadJavaString(JNIEnv* env, jstring text, size_t maxUnits) {
    if (!text) return std::string();
    jsize length = env->GetStringLength(text);
    // Checked before the buffer is allocated. The limit counts units, so an emoji stored as a
    // surrogate pair uses up two.
    if (length < 0 || static_cast<size_t>(length) > maxUnits) return std::nullopt;
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

}  // namespace engine
