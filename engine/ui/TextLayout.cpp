/*
 * Decodes UTF-8 into code points, splits them into lines and gives each character a pen position.
 * Layout makes two passes: the first walks the characters with a running pen and picks the line
 * ranges, and the second has PlaceLine fill in positions and widths. Both passes measure through
 * Measurer, so wrapping and placement agree on advances and kerning. Character indices run over
 * the whole string, and x is parallel to chars.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

std::vector<char32_t> TextLayout::DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E4 B8 AD starts as 0x4, becomes 0x138, then
            // 0x4E2D.
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid too.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the next possible lead. C0 80, an
            // overlong zero, yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x9FFF) ||
           (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

namespace {

bool IsCloser(char32_t c) {
    static constexpr std::u32string_view kClosers =
        U"!),.:;?]}%\u00BB\u2019\u201D\u2026\u2025\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017"
        U"\u3019\u301B\u30FC\u3005\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF05";
    return kClosers.find(c) != std::u32string_view::npos;
}

bool IsOpener(char32_t c) {
    static constexpr std::u32string_view kOpeners =
        U"([{$"
        U"\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301A\uFF08\uFF3B\uFF5B\uFFE5";
    return kOpeners.find(c) != std::u32string_view::npos;
}

}  // namespace

bool TextLayout::CanBreakBetween(char32_t before, char32_t after) {
    // Tested before the space rule, so a closing mark stays with the text before it even when a
    // space separates them.
    if (IsCloser(after) || IsOpener(before)) return false;
    if (IsSpace(before)) return true;
    return IsCjk(before) || IsCjk(after);
}

namespace {

struct Measurer {
    Font& font;
    int size;
    float Advance(char32_t c) const {
        // A tab is a fixed four spaces wide, not a jump to a tab stop.
        if (c == '\t') return 4.0f * static_cast<float>(font.Glyph(size, ' ').advance);
        return static_cast<float>(font.Glyph(size, c).advance);
    }
    float Kern(char32_t a, char32_t b) const { return static_cast<float>(font.Kerning(size, a, b)); }
};

// Places the characters of [start, end) and returns the line's width without trailing spaces.
float PlaceLine(const Measurer& m, const std::vector<char32_t>& chars, int start, int end,
                std::vector<float>& x) {
    // `pen` covers everything placed, while `inked` stops after the last character that is not a
    // space, so trailing spaces still get positions but add no width.
    float pen = 0, inked = 0;
    for (int i = start; i < end; ++i) {
        if (i > start) pen += m.Kern(chars[i - 1], chars[i]);
        x[i] = pen;
        pen += m.Advance(chars[i]);
        if (!TextLayout::IsSpace(chars[i])) inked = pen;
    }
    return inked;
}

}  // namespace

TextLayoutResult TextLayout::Layout(Font& font, int size, std::string_view utf8, bool wrap, float wrapWidth,
                                    float lineSpacing) {
    TextLayoutResult r;
    size = std::max(1, size);
    FontLineMetrics lm = font.LineMetrics(size);
    r.lineHeight = static_cast<float>(lm.lineSkip) * lineSpacing;
    r.ascent = static_cast<float>(lm.ascent);
    r.chars = DecodeUtf8(utf8);
    const auto& chars = r.chars;
    int n = static_cast<int>(chars.size());
    r.x.assign(chars.size(), 0);
    // Empty text has no lines and zero height, yet lineHeight and ascent are already set.
    if (n == 0) return r;
    Measurer m{font, size};
    bool wrapping = wrap && wrapWidth > 0;
    constexpr float kSlack = 0.01f;  // a line exactly as wide as the box still fits

    int lineStart = 0, lastBreak = -1;
    float pen = 0;
    auto pushLine = [&](int start, int end) { r.lines.push_back(TextLine{start, end, 0}); };
    for (int i = 0; i < n; ++i) {
        char32_t c = chars[i];
        if (c == '\n') {
            pushLine(lineStart, i);
            // The newline belongs to neither line, and its x stays 0.
            lineStart = i + 1;
            lastBreak = -1;
            pen = 0;
            continue;
        }
        if (i > lineStart && CanBreakBetween(chars[i - 1], c)) lastBreak = i;
        float adv = m.Advance(c) + (i > lineStart ? m.Kern(chars[i - 1], c) : 0);
        // Spaces never trigger a wrap, and i > lineStart guarantees at least one character per
        // line, however narrow the box.
        if (wrapping && !IsSpace(c) && i > lineStart && pen + adv > wrapWidth + kSlack) {
            // With advances of 10, no kerning and width 50, "aaa bbb" overflows at index 5. The
            // break recorded at 4 gives lines [0,4) and [4,7), each 30 wide. Without a recorded
            // break, the word is cut at i.
            int breakAt = lastBreak > lineStart ? lastBreak : i;
            pushLine(lineStart, breakAt);
            lineStart = breakAt;
            lastBreak = -1;
            // Carry the part after the break over to the new line.
            pen = 0;
            for (int k = lineStart; k < i; ++k) {
                if (k > lineStart && CanBreakBetween(chars[k - 1], chars[k])) lastBreak = k;
                pen += m.Advance(chars[k]) + (k > lineStart ? m.Kern(chars[k - 1], chars[k]) : 0);
            }
            if (i > lineStart && CanBreakBetween(chars[i - 1], c)) lastBreak = i;
            adv = m.Advance(c) + (i > lineStart ? m.Kern(chars[i - 1], c) : 0);
        }
        pen += adv;
    }
    // Runs even when nothing is left, so text ending in a newline gets an empty last line that
    // counts towards the height.
    pushLine(lineStart, n);

    for (TextLine& line : r.lines) {
        line.width = PlaceLine(m, chars, line.start, line.end, r.x);
        r.width = std::max(r.width, line.width);
    }
    r.height = static_cast<float>(r.lines.size()) * r.lineHeight;
    return r;
}

}  // namespace engine
