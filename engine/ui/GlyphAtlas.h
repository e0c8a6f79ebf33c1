#pragma once
// GlyphAtlas: glyph bitmaps of one font, rasterized once per (pixel size, character) and packed in
// rows into one texture (white, with coverage in alpha, so vertex colours tint them). When the
// texture is full it starts again, twice as large up to 2048 pixels square; `generation` tells
// text meshes to rebuild. Glyphs added between two texture() calls reach the texture as one
// rectangle update; only a restart sends the whole atlas again.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Font;
class Texture;

struct AtlasGlyph {
    Rect uv;        // in the atlas texture, origin bottom-left
    int width = 0;  // bitmap size in pixels (0 for blank glyphs such as spaces)
    int height = 0;
    int bearingX = 0;  // left edge of the bitmap from the pen position, pixels
    int top = 0;       // top edge of the bitmap above the baseline, pixels
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(Font& font, int size = 1024);
    ~GlyphAtlas();

    // The glyph at a pixel size, rasterized into the atlas if it is not there yet. Adding a glyph
    // to a full atlas clears it first (generation changes): earlier results are then stale.
    AtlasGlyph Get(int pixelSize, char32_t c);
    // The texture with every glyph rasterized so far (its pixels refreshed when glyphs were added).
    const std::shared_ptr<Texture>& texture();
    uint64_t generation() const { return generation_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    AtlasGlyph Rasterize(int pixelSize, char32_t c);
    bool Place(int w, int h, int& x, int& yTop);
    void Clear();
    void MarkAdded(int x, int top, int w, int h);

    Font& font_;
    int size_;
    Image image_;
    std::shared_ptr<Texture> texture_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    // What the texture lacks: everything (after a restart), or the box of the glyphs added since
    // it was last refreshed (image rows counted from the top; none while addedRight_ <= addedLeft_).
    bool textureStale_ = true;
    int addedLeft_ = 0, addedTop_ = 0, addedRight_ = 0, addedBottom_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace engine
