#pragma once
// Font: a TrueType face opened with SDL_ttf, at any number of pixel sizes. It answers glyph and
// line metrics (cached per size) for text layout, and owns the glyph atlas that text is drawn
// from. The UI's default font is a face with Chinese and Latin glyphs found through fontconfig
// (WenQuanYi Micro Hei or Noto Sans CJK SC, Debian packages fonts-wqy-microhei / fonts-noto-cjk).
//
// Asset kind "font": an AssetRef<Font> key is a fontconfig pattern ("WenQuanYi Micro Hei") or a
// font file under content/ ("fonts/Title.ttf"); an empty key means the default font.
#include <memory>
#include <string>

struct _TTF_Font;  // SDL_ttf's font (TTF_Font)

namespace engine {

class GlyphAtlas;

struct FontLineMetrics {
    int ascent = 0;    // baseline to the top of the tallest glyphs, pixels
    int descent = 0;   // baseline to the bottom (negative)
    int height = 0;    // ascent - descent
    int lineSkip = 0;  // recommended baseline-to-baseline distance
};

struct GlyphMetrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int advance = 0;
    bool present = false;  // the face has this character
};

class Font {
public:
    static constexpr const char* kAssetKind = "font";

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens a font file (faceIndex selects a face of a .ttc collection). Null with *error naming
    // the file on failure.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0,
                                      std::string* error = nullptr);
    // The best match for a fontconfig pattern (e.g. "WenQuanYi Micro Hei", "sans:lang=zh-cn").
    static std::shared_ptr<Font> Find(const std::string& pattern, std::string* error = nullptr);
    // The default UI font (shared). Null when no face with Chinese glyphs is installed; *error
    // then says which package to install.
    static std::shared_ptr<Font> Default(std::string* error = nullptr);

    const std::string& path() const;
    int faceIndex() const;
    std::string familyName() const;

    FontLineMetrics LineMetrics(int size);
    const GlyphMetrics& Glyph(int size, char32_t c);
    int Kerning(int size, char32_t previous, char32_t c);
    bool HasGlyph(char32_t c);

    // The atlas glyph bitmaps of this font are packed into (created on first use).
    GlyphAtlas& atlas();

    // Backend: the SDL_ttf font at a pixel size (opened on first use; null on failure).
    ::_TTF_Font* TtfAt(int size);

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
