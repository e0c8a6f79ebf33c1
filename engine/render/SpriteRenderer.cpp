#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

TY_REGISTER(SpriteRenderer) {
    type.Base<Drawable>();
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
}

Rect SpriteRenderer::bounds() const {
    Rect out;
    GetWorldBounds(out);
    return out;
}

bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    auto s = sprite.Get();
    if (!s) {
        out = {};
        return true;  // nothing to draw: empty bounds cull it
    }
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Rect local = s->localBounds();
    const Vector3 corners[4] = {
        m.MultiplyPoint({local.xMin(), local.yMin(), 0}), m.MultiplyPoint({local.xMax(), local.yMin(), 0}),
        m.MultiplyPoint({local.xMax(), local.yMax(), 0}), m.MultiplyPoint({local.xMin(), local.yMax(), 0})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    auto s = sprite.Get();
    if (!s || color.a <= 0) return;
    ctx.DrawSprite(*s, transform()->localToWorldMatrix(), color, flipX, flipY);
}

}  // namespace engine
