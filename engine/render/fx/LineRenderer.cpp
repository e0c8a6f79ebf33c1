/*
 * Draws a coloured line through a list of points. The stored positions are first brought to flat
 * world-space points, which both the geometry and the bounds start from. Drawing builds triangles
 * into a scratch buffer, remaps their texture coordinates when there is a sprite, and submits
 * them.
 */
#include "engine/render/fx/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {
// Exact at both ends, so the last point gets exactly the end width and colour.
float Mix(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
}  // namespace

TY_REGISTER(LineRenderer) {
    type.Base<Drawable>();
    type.Field("positions", &LineRenderer::positions);
    type.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    type.Field("loop", &LineRenderer::loop);
    type.Field("startWidth", &LineRenderer::startWidth);
    type.Field("endWidth", &LineRenderer::endWidth);
    type.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    type.Field("startColor", &LineRenderer::startColor);
    type.Field("endColor", &LineRenderer::endColor);
    type.Field("sprite", &LineRenderer::sprite);
}

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    Vector3 fill = positions.empty() ? Vector3{} : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

// An index outside the list is ignored and does not grow it, so SetPositionCount has to come
// first. GetPosition answers such an index with a zero vector.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}

void LineRenderer::SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
}

std::vector<Vector2> LineRenderer::WorldPoints() const {
    std::vector<Vector2> out;
    out.reserve(positions.size());
    if (useWorldSpace) {
        for (const Vector3& p : positions) out.emplace_back(p.x, p.y);
    } else {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        for (const Vector3& p : positions) out.push_back(m.MultiplyPoint(p));
    }
    return out;
}

void LineRenderer::BuildGeometry(LineGeometry& out) const {
    std::vector<Vector2> pts = WorldPoints();
    // The multiplier is applied here and the transform's scale is not, since the points are
    // already in world space.
    const float s = startWidth * widthMultiplier, e = endWidth * widthMultiplier;
    const Color c0 = startColor, c1 = endColor;
    BuildLineGeometry(
        pts, loop, [s, e](float t) { return Mix(s, e, t); }, [c0, c1](float t) { return Mix(c0, c1, t); },
        out);
}

void LineRenderer::Draw(RenderContext& ctx) {
    // Alpha is blended linearly between the ends, so if neither end is above zero no point between
    // them is either.
    if (positions.size() < 2 || (startColor.a <= 0 && endColor.a <= 0)) return;
    BuildGeometry(scratch_);
    if (scratch_.indices.empty()) return;
    std::shared_ptr<Sprite> s = sprite.Get();
    if (s) {
        // Map the line's u/v onto the sprite's part of its texture.
        Rect uv = s->uvRect();
        // The line's v is flipped: with uv.y 0.5 and height 0.25, v = 0 lands on 0.75 and v = 1 on
        // 0.5. The scratch vertices are rebuilt on each draw, so the remapping does not pile up.
        for (Vertex& v : scratch_.vertices)
            v.uv = {uv.x + v.uv.x * uv.width, uv.y + (1 - v.uv.y) * uv.height};
    }
    ctx.DrawGeometry(s ? s->texture().get() : nullptr, scratch_.vertices, scratch_.indices);
}

bool LineRenderer::GetWorldBounds(Rect& out) const {
    std::vector<Vector2> pts = WorldPoints();
    if (pts.empty()) {
        out = {};
        return true;
    }
    // A corner may reach kMaxMiter half widths from its point, so a width of 0.1 pads by 0.2 on
    // each side.
    float pad = std::max(startWidth, endWidth) * std::fabs(widthMultiplier) * kMaxMiter * 0.5f;
    Rect r = Rect::Enclosing(pts);
    out = {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
    return true;
}

}  // namespace engine
