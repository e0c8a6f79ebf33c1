#pragma once
// Sprite: a rectangle of a texture with a pivot and a scale from pixels to world units. Shipped
// sprites come from content/sprites/sprites.json through Assets ("sprite" kind, key = sprite name);
// sprites made at run time come from textures.
//
// Conventions: `rect` is in texture pixels with the origin at the texture's bottom-left; `pivot` is
// a fraction of the rect from its bottom-left ((0.5, 0.5) = centre); a sprite is rect.size / ppu
// world units large and is drawn with its pivot at its transform's origin. A nine-slice `border`
// marks the edges that keep their size when the sprite is stretched (UI panels and buttons).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Widths of a nine-slice border in texture pixels, measured in from each side of the sprite's
// rect. The corners keep their size when the sprite is stretched, the edges stretch along their
// side only, and the middle stretches both ways.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    static constexpr const char* kAssetKind = "sprite";

    // A border that does not fit is made to: negative widths become 0, and two opposite widths
    // that add up to more than the rect shrink in proportion until they meet.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          std::string name = {}, SpriteBorder border = {});
    // The whole texture, centre pivot, 100 pixels per unit.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The nine-slice border in texture pixels (zero for a sprite that is not sliced). Shipped
    // sprites give it at their authoring size; it grows with the raster scale, like the texture
    // and the pixels per unit, so it covers the same part of the picture at any density.
    SpriteBorder border() const { return border_; }
    // World size (rect size / pixels per unit).
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The local rectangle the sprite covers, in world units, with the pivot at (0, 0).
    Rect localBounds() const;
    // The rect as texture coordinates in [0, 1], origin bottom-left (what RenderContext takes).
    Rect uvRect() const;

    std::string name;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

}  // namespace engine
