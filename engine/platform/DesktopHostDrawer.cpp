/*
 * Paints the boxes that DesktopHostOverlays lays out, asking for a new layout on each draw and
 * keeping no state of its own about what is open. Each box is filled, outlined if it is a button,
 * and then given either its text or an icon built from triangles and rectangles. Positions are in
 * screen pixels with y pointing up, which the icon shapes rely on.
 */
#include "engine/platform/DesktopHostDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/platform/DesktopHostOverlays.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

constexpr Color kIcon = Color::Hex(0xf4f4f4);
constexpr Color kOutline = Color::Hex(0xffffff, 0.35f);

// A filled polygon (convex, listed counter-clockwise) as a triangle fan.
void FillPolygon(RenderContext& ctx, const std::vector<Vector2>& points, Color color) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (Vector2 p : points) vertices.push_back({p, color, {}});
    // Four points give the triangles 0,1,2 and 0,2,3. Fewer than three points give none.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    ctx.DrawGeometry(nullptr, vertices, indices);
}

// A thick segment from a to b.
void Stroke(RenderContext& ctx, Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d{b.x - a.x, b.y - a.y};
    // The lower bound avoids dividing by zero when both ends coincide; the quad then has no area.
    float len = std::max(1e-3f, std::sqrt(d.x * d.x + d.y * d.y));
    // Half the width, at right angles to the segment. From (0,0) to (10,0) with width 4 this is
    // (0,2), so the corners are (0,-2), (10,-2), (10,2) and (0,2), counter-clockwise as
    // FillPolygon expects.
    Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
    FillPolygon(
        ctx, {{a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y}, {b.x + n.x, b.y + n.y}, {a.x + n.x, a.y + n.y}},
        color);
}

void DrawIcon(RenderContext& ctx, OverlayIcon icon, Rect box) {
    // Half the shorter side, so an icon keeps its proportions in a wide box: 60 by 20 gives 10.
    // Offsets below are fractions of this, measured from the centre.
    float s = std::min(box.width, box.height) * 0.5f;
    Vector2 c = box.center();
    // Lines stay at least two pixels thick, so small icons remain visible.
    float w = std::max(2.0f, s * 0.18f);
    switch (icon) {
        case OverlayIcon::None:
            break;
        case OverlayIcon::Play:
            FillPolygon(ctx,
                        {{c.x - s * 0.35f, c.y - s * 0.45f},
                         {c.x + s * 0.45f, c.y},
                         {c.x - s * 0.35f, c.y + s * 0.45f}},
                        kIcon);
            break;
        case OverlayIcon::Check:
            Stroke(ctx, {c.x - s * 0.4f, c.y}, {c.x - s * 0.1f, c.y - s * 0.3f}, w, kIcon);
            Stroke(ctx, {c.x - s * 0.1f, c.y - s * 0.3f}, {c.x + s * 0.45f, c.y + s * 0.35f}, w, kIcon);
            break;
        case OverlayIcon::Cross:
            Stroke(ctx, {c.x - s * 0.35f, c.y - s * 0.35f}, {c.x + s * 0.35f, c.y + s * 0.35f}, w, kIcon);
            Stroke(ctx, {c.x - s * 0.35f, c.y + s * 0.35f}, {c.x + s * 0.35f, c.y - s * 0.35f}, w, kIcon);
            break;
        case OverlayIcon::Warning:
            Stroke(ctx, {c.x, c.y - s * 0.05f}, {c.x, c.y + s * 0.45f}, w, kIcon);
            ctx.FillRect({c.x - w / 2, c.y - s * 0.4f, w, w}, kIcon);
            break;
        case OverlayIcon::Advert:
            ctx.DrawRect({c.x - s * 0.6f, c.y - s * 0.4f, s * 1.2f, s * 0.8f}, kIcon);
            FillPolygon(ctx,
                        {{c.x - s * 0.15f, c.y - s * 0.2f},
                         {c.x + s * 0.25f, c.y},
                         {c.x - s * 0.15f, c.y + s * 0.2f}},
                        kIcon);
            break;
        case OverlayIcon::Speech:
            // Three dots, where no text painter was given.
            for (int i = -1; i <= 1; ++i)
                ctx.FillRect({c.x + i * s * 0.4f - w / 2, c.y - w / 2, w, w}, kIcon);
            break;
    }
}

}  // namespace

void DesktopHostDrawer::DrawScreen(RenderContext& ctx) {
    // The context is shared with other drawing, so its space is remembered here and put back at
    // the end.
    RenderSpace previous = ctx.space();
    ctx.SetSpace(RenderSpace::Screen);
    // The boxes come back to front, so painting them in order puts the later ones on top.
    for (const OverlayBox& box : overlays_.Layout(ctx.targetWidth(), ctx.targetHeight())) {
        ctx.FillRect(box.rect, box.color);
        if (box.button != OverlayButton::None) ctx.DrawRect(box.rect, kOutline);
        // Text takes the place of the icon. Without a painter, or with an empty text, the box
        // falls back to its icon.
        if (text_ && !box.text.empty())
            text_(ctx, box.text, box.rect, kIcon);
        else
            DrawIcon(ctx, box.icon, box.rect);
    }
    ctx.SetSpace(previous);
}

}  // namespace engine
