#pragma once
// Turns a text layout into glyph quads from the font's atlas, aligned in a rectangle. Shared by
// the Text component and the debug overlay.
#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Font;

struct TextMeshSettings {
    Rect rect;  // local space of the quads
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14;    // the size the layout was made at
    int rasterSize = 14;  // pixel size of the glyph bitmaps (fontSize times the screen scale)
    int lines = -1;       // lines to show from the top (-1: all)
    Color color = Color::White();
};

// Appends the glyphs of `layout` to `mesh`. Glyphs come from the font's atlas at rasterSize (added
// there when missing).
void AppendTextMesh(Font& font, const TextLayoutResult& layout, const TextMeshSettings& settings,
                    UIMesh& mesh);

}  // namespace engine
