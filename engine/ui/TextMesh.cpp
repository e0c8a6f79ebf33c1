/*
 * Places each glyph of the shown lines as a quad, going from layout units to raster pixels and
 * back so that edges land on the pixel grid.
 */
#include "engine/ui/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

void AppendTextMesh(Font& font, const TextLayoutResult& l, const TextMeshSettings& s, UIMesh& mesh) {
    const Rect& r = s.rect;
    int total = static_cast<int>(l.lines.size());
    int lines = s.lines < 0 ? total : std::min(s.lines, total);
    // Raster pixels per layout unit: 21 over 14 gives 1.5. The maxima keep the ratio positive and
    // the divisions valid.
    float k = static_cast<float>(std::max(1, s.rasterSize)) / static_cast<float>(std::max(1, s.fontSize));
    float shown = static_cast<float>(lines) * l.lineHeight;
    // Y grows upwards. With height 100, 40 shown and middle alignment, the block starts 30 below
    // the top edge.
    float top = r.yMax() - (r.height - shown) * VerticalAlignment(s.alignment);
    float halign = HorizontalAlignment(s.alignment);
    GlyphAtlas& atlas = font.atlas();
    // Glyphs sit on the raster pixel grid of the local space, so unscaled text is crisp.
    auto snap = [k](float v) { return std::round(v * k) / k; };
    for (int j = 0; j < lines; ++j) {
        const TextLine& line = l.lines[j];
        float baseline = snap(top - static_cast<float>(j) * l.lineHeight - l.ascent);
        float lineX = snap(r.x + (r.width - line.width) * halign);
        for (int i = line.start; i < line.end; ++i) {
            AtlasGlyph g = atlas.Get(s.rasterSize, l.chars[i]);
            // Glyphs without a bitmap need no quad; their advance is already in l.x.
            if (g.width == 0) continue;
            // The bearing is added after snapping because it is already a whole number of raster
            // pixels.
            float x0 = lineX + snap(l.x[i]) + static_cast<float>(g.bearingX) / k;
            float y1 = baseline + static_cast<float>(g.top) / k;
            float w = static_cast<float>(g.width) / k, h = static_cast<float>(g.height) / k;
            mesh.AddQuad(Rect{x0, y1 - h, w, h}, g.uv, s.color);
        }
    }
}

}  // namespace engine
