/*
 * Fits a line of text to a box by lowering its size, turns the layout into a mesh and draws it
 * with the font's atlas texture, clipped to the box. DrawScreenText picks the font and size and
 * switches the context to screen space around DrawTextLayout, which can also be called alone with
 * a ready layout in whatever space is current.
 */
#include "engine/ui/ScreenText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIMesh.h"

namespace engine {

namespace {

constexpr int kMinPixelSize = 10;

}  // namespace

bool DrawScreenText(RenderContext& ctx, std::string_view text, Rect box, int pixelSize, Color color,
                    TextAnchor alignment) {
    if (text.empty() || box.width <= 0 || box.height <= 0) return false;
    std::shared_ptr<Font> font = Font::Default();
    if (!font) return false;
    int size = std::max(kMinPixelSize, pixelSize);
    TextLayoutResult layout = TextLayout::Layout(*font, size, text, false, 0);
    if (layout.width > box.width && size > kMinPixelSize) {
        size = std::max(kMinPixelSize, static_cast<int>(std::floor(size * box.width / layout.width)));
        layout = TextLayout::Layout(*font, size, text, false, 0);
    }
    RenderSpace previous = ctx.space();
    ctx.SetSpace(RenderSpace::Screen);
    bool drawn = DrawTextLayout(ctx, *font, layout, box, alignment, size, color);
    ctx.SetSpace(previous);
    return drawn;
}

bool DrawTextLayout(RenderContext& ctx, Font& font, const TextLayoutResult& layout, Rect rect,
                    TextAnchor alignment, int pixelSize, Color color) {
    UIMesh mesh;
    TextMeshSettings settings;
    settings.rect = rect;
    settings.alignment = alignment;
    settings.fontSize = settings.rasterSize = pixelSize;
    settings.color = color;
    AppendTextMesh(font, layout, settings, mesh);
    if (mesh.vertices.empty()) return false;
    ctx.PushClipRect(rect);
    ctx.DrawGeometry(font.atlas().texture().get(), mesh.vertices, mesh.indices);
    ctx.PopClipRect();
    return true;
}

std::function<void(RenderContext&, const std::string&, Rect, Color)> ScreenTextPainter() {
    return [](RenderContext& ctx, const std::string& text, Rect box, Color color) {
        // A box 48 high asks for 24 pixels; one 16 high asks for 8, which DrawScreenText raises to
        // 10.
        DrawScreenText(ctx, text, box, static_cast<int>(std::lround(box.height * 0.5f)), color);
    };
}

}  // namespace engine
