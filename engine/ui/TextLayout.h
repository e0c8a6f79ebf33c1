#pragma once
// Text layout: splits a string into lines for a width and places each character on its line, in
// the units of the font's pixel size. Lines break at '\n', after spaces, and on either side of
// Chinese, Japanese and Korean characters (which have no spaces), but never before closing
// punctuation (，。！？」…) or after opening punctuation (「（…); a word longer than the line is
// broken between characters. Spaces at the end of a line hang past the width and do not count.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct TextLine {
    int start = 0;  // first character index
    int end = 0;    // one past the last (the '\n' that ended it is not included)
    float width = 0;
};

struct TextLayoutResult {
    std::vector<char32_t> chars;
    std::vector<float> x;  // pen position of each character from its line's start
    std::vector<TextLine> lines;
    float lineHeight = 0;  // baseline to baseline
    float ascent = 0;
    float width = 0;   // widest line
    float height = 0;  // lines * lineHeight
};

class TextLayout {
public:
    // wrapWidth <= 0 or wrap false: lines break only at '\n'.
    static TextLayoutResult Layout(Font& font, int size, std::string_view utf8, bool wrap, float wrapWidth,
                                   float lineSpacing = 1);
    // UTF-8 to code points; invalid bytes become U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view utf8);

    static bool IsCjk(char32_t c);
    static bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
    // Whether a line may break between `before` and `after`.
    static bool CanBreakBetween(char32_t before, char32_t after);
};

}  // namespace engine
