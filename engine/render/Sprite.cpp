/*
 * Builds sprites from a texture and a pixel rectangle, and derives their world bounds and texture
 * coordinates. Create is the one place that corrects the scale and border, and FromTexture goes
 * through it too.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Two opposite border widths made non-negative and, together, no wider than `size`.
void FitSides(float& a, float& b, float size) {
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    size = std::max(0.0f, size);
    // Both sides shrink by the same factor: widths 30 and 10 in a size of 20 give k = 0.5, so they
    // become 15 and 5.
    if (a + b > size) {
        const float k = size / (a + b);
        a *= k;
        b *= k;
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string spriteName, SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // size() divides by this value, so zero or a negative number is replaced by 100.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->name = std::move(spriteName);
    FitSides(border.left, border.right, std::fabs(rect.width));
    FitSides(border.bottom, border.top, std::fabs(rect.height));
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string spriteName) {
    Rect r{0, 0, texture ? float(texture->width()) : 0.0f, texture ? float(texture->height()) : 0.0f};
    // The name has to be taken before the texture is moved into Create.
    if (spriteName.empty() && texture) spriteName = texture->name;
    return Create(std::move(texture), r, {0.5f, 0.5f}, 100, std::move(spriteName));
}

Rect Sprite::localBounds() const {
    Vector2 s = size();
    // A 2 x 1 sprite with a centre pivot gives {-1, -0.5, 2, 1}.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect Sprite::uvRect() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    float w = float(texture_->width()), h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
