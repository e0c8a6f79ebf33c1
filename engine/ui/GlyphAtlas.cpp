/*
 * Packs glyph bitmaps into one square image, left to right on shelves, and copies the changes into
 * a texture when asked. Get rasterizes a glyph once, crops it to its ink, places it and records
 * its box; texture() then sends the merged box, or the whole image after a restart. Call texture()
 * after the Gets whose glyphs are to be drawn, since new pixels reach the texture only there. A
 * restart empties the cache and raises the generation, which makes earlier AtlasGlyph values
 * invalid.
 */
#include "engine/ui/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <span>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
constexpr int kPad = 1;
constexpr int kMaxSize = 2048;  // empty pixels around each glyph so bilinear sampling never bleeds
uint64_t Key(int size, char32_t c) {
    return (static_cast<uint64_t>(size) << 32) | c;
}
}  // namespace

// Empty pixels are white with zero alpha, not black, so filtering at a glyph's edge does not
// darken its colour.
GlyphAtlas::GlyphAtlas(Font& font, int size)
    : font_(font), size_(size), image_(size, size, {255, 255, 255, 0}) {}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Clear() {
    image_.Fill({255, 255, 255, 0});
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    textureStale_ = true;
    addedLeft_ = addedTop_ = addedRight_ = addedBottom_ = 0;
    ++generation_;
}

void GlyphAtlas::MarkAdded(int x, int top, int w, int h) {
    // An empty box is replaced, not merged: its zeros would stretch the result to the image's top
    // left corner.
    if (addedRight_ <= addedLeft_) {
        addedLeft_ = x;
        addedTop_ = top;
        addedRight_ = x + w;
        addedBottom_ = top + h;
        return;
    }
    addedLeft_ = std::min(addedLeft_, x);
    addedTop_ = std::min(addedTop_, top);
    addedRight_ = std::max(addedRight_, x + w);
    addedBottom_ = std::max(addedBottom_, top + h);
}

// In an empty 1024 atlas a 20x24 glyph lands at (1, 1) and leaves shelfX_ at 22 and shelfHeight_
// at 26, so the next one starts at x 23. A shelf is as tall as its tallest glyph.
bool GlyphAtlas::Place(int w, int h, int& x, int& yTop) {
    if (w + 2 * kPad > size_ || h + 2 * kPad > size_) return false;
    if (shelfX_ + w + 2 * kPad > size_) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 2 * kPad > size_) return false;
    x = shelfX_ + kPad;
    yTop = shelfY_ + kPad;
    shelfX_ += w + 2 * kPad;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPad);
    return true;
}

AtlasGlyph GlyphAtlas::Get(int pixelSize, char32_t c) {
    uint64_t key = Key(pixelSize, c);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Rasterize may clear the map. As an argument it finishes before the insertion, so the new
    // entry survives a restart.
    return glyphs_.emplace(key, Rasterize(pixelSize, c)).first->second;
}

AtlasGlyph GlyphAtlas::Rasterize(int pixelSize, char32_t c) {
    AtlasGlyph out;
    TTF_Font* f = font_.TtfAt(pixelSize);
    if (!f) return out;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, c, SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        return out;
    }
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The surface spans the font's whole line height from the ascent line; keep only the ink.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    // The bounds start inverted, so a blank glyph leaves x1 at -1 and is not placed; ink in
    // columns 3 to 10 gives a width of 8.
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int ax = 0, ay = 0;
    bool placed = x1 >= x0 && Place(w, h, ax, ay);
    if (x1 >= x0 && !placed) {
        // Full: start afresh, twice as large up to kMaxSize (texts rebuild from the new generation).
        if (size_ < kMaxSize) {
            size_ *= 2;
            image_ = Image(size_, size_, {255, 255, 255, 0});
        }
        Clear();
        placed = Place(w, h, ax, ay);  // false only for a glyph larger than the whole atlas
    }
    if (placed) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t a = alphaAt(x0 + x, y0 + y);
                uint8_t* p = &image_.bytes()[(static_cast<size_t>(ay + y) * size_ + (ax + x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        TTF_GlyphMetrics32(f, c, &minx, &maxx, &miny, &maxy, &advance);
        // Taken after placing, because a restart may have doubled size_.
        float inv = 1.0f / static_cast<float>(size_);
        out.width = w;
        out.height = h;
        // The surface starts at the pen, or left of it when minx is negative: minx -2 with ink
        // from column 0 gives -2, minx 3 with ink from column 3 gives 3.
        out.bearingX = std::min(0, minx) + x0;
        out.top = TTF_FontAscent(f) - y0;
        // Image rows run top first; texture coordinates count from the bottom.
        out.uv = Rect{ax * inv, (size_ - ay - h) * inv, w * inv, h * inv};
        MarkAdded(ax, ay, w, h);
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return out;
}

const std::shared_ptr<Texture>& GlyphAtlas::texture() {
    const int w = addedRight_ - addedLeft_, h = addedBottom_ - addedTop_;
    if (!texture_) {
        texture_ = Texture::FromImage(image_, "glyphs:" + font_.familyName());
    } else if (textureStale_) {
        texture_->SetImage(image_);
    } else if (w > 0 && h > 0) {
        // Just the new glyphs' box, read out of the atlas image in place (its rows are size_ wide).
        const size_t start = (static_cast<size_t>(addedTop_) * size_ + addedLeft_) * 4;
        const std::span<const uint8_t> rows(image_.bytes().data() + start, image_.bytes().size() - start);
        // Texture rows count from the bottom: a box ending at image row 25 of 1024 starts at 999.
        // If the update is refused, the whole image goes instead.
        if (!texture_->UpdateRegion(addedLeft_, size_ - addedBottom_, w, h, rows, size_ * 4))
            texture_->SetImage(image_);
    }
    textureStale_ = false;
    addedLeft_ = addedTop_ = addedRight_ = addedBottom_ = 0;
    return texture_;
}

}  // namespace engine
