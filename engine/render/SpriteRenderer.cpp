/*
 * Measures and draws a sprite through its object's world matrix, looking both up on every call, so
 * a changed sprite or transform needs no notification here.
 */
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
    out = transform()->localToWorldMatrix().MultiplyRect(s->localBounds());
    return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    auto s = sprite.Get();
    // A negative alpha is skipped like zero; the bounds ignore colour, so a fully faded sprite
    // still reports its full box.
    if (!s || color.a <= 0) return;
    ctx.DrawSprite(*s, transform()->localToWorldMatrix(), color, flipX, flipY);
}

}  // namespace engine
