/*
 * Lays out a string and appends its glyph quads to the mesh being drawn, redoing each stage only
 * when its inputs differ from a stored key. PopulateMesh asks layout() for the lines, compares a
 * MeshKey, and calls BuildMesh when it no longer matches. Drawing and preferredHeight share one
 * layout cache, while preferredWidth has its own because it measures without wrapping. The layout
 * is made in fontSize units, whereas the glyph bitmaps use RasterSize, which follows the canvas
 * scale.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"

namespace engine {

TY_REGISTER(Text) {
    type.Base<Graphic>();
    type.Field("text", &Text::text_);
    type.Field("font", &Text::font);
    type.Field("fontSize", &Text::fontSize);
    type.Field("lineSpacing", &Text::lineSpacing);
    type.Field("alignment", &Text::alignment);
    type.EnumNames<TextAnchor>("alignment", TextAnchorNames());
    type.Field("horizontalOverflow", &Text::horizontalOverflow);
    type.EnumNames<HorizontalWrapMode>("horizontalOverflow", {{"Wrap", HorizontalWrapMode::Wrap},
                                                              {"Overflow", HorizontalWrapMode::Overflow}});
    type.Field("verticalOverflow", &Text::verticalOverflow);
    type.EnumNames<VerticalWrapMode>("verticalOverflow", {{"Truncate", VerticalWrapMode::Truncate},
                                                          {"Overflow", VerticalWrapMode::Overflow}});
}

std::shared_ptr<Font> Text::activeFont() const {
    if (!font.key.empty() || !font.Empty()) {
        if (auto f = font.Get()) return f;
        // One flag serves all Text objects, so only the first font that fails to load is named in
        // the log.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Error("[Text] font '" + font.key + "' could not be loaded; using the default font");
        }
    }
    std::string error;
    auto f = Font::Default(&error);
    if (!f) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Error("[Text] " + error);
        }
    }
    return f;
}

// Returns a reference into `cache`, which the next call with the same cache and a different key
// overwrites.
const TextLayoutResult& Text::LayoutFor(bool wrap, float width, LayoutKey& key,
                                        TextLayoutResult& cache) const {
    auto f = activeFont();
    // Width counts as 0 when not wrapping, so resizing the rectangle does not force a new layout
    // of unwrapped text.
    LayoutKey want{text_, f.get(), fontSize, wrap, wrap ? width : 0, lineSpacing};
    if (!(want == key)) {
        key = want;
        cache = f ? TextLayout::Layout(*f, fontSize, text_, wrap, width, lineSpacing) : TextLayoutResult{};
    }
    return cache;
}

const TextLayoutResult& Text::layout() {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    return LayoutFor(horizontalOverflow == HorizontalWrapMode::Wrap, width, drawKey_, drawLayout_);
}

// Kept apart from the draw cache: sharing one would make the wrapped and unwrapped layouts evict
// each other every time both are asked for.
float Text::preferredWidth() const {
    return LayoutFor(false, 0, preferredKey_, preferredLayout_).width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    return LayoutFor(horizontalOverflow == HorizontalWrapMode::Wrap, width, drawKey_, drawLayout_).height;
}

int Text::visibleLineCount() {
    const TextLayoutResult& l = layout();
    int n = static_cast<int>(l.lines.size());
    if (verticalOverflow == VerticalWrapMode::Overflow || l.lineHeight <= 0) return n;
    RectTransform* rt = rectTransform();
    float h = rt ? rt->rect().height : 0;
    // The small addend keeps a line that fits exactly from being lost to float rounding. A height
    // of 50 with 20-unit lines gives 2; a height of 60 gives 3.
    return std::min(n, static_cast<int>(std::floor(h / l.lineHeight + 0.001f)));
}

int Text::RasterSize() const {
    Canvas* c = canvas();
    float scale = c ? c->rootCanvas()->scaleFactor() : 1.0f;
    // Font size 14 at scale 1.5 gives 21. Past the 400 limit the quads keep their size, since
    // AppendTextMesh divides by the raster ratio, but the bitmaps are stretched.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 400);
}

const Texture* Text::mainTexture() const {
    auto f = activeFont();
    return f ? f->atlas().texture().get() : nullptr;
}

void Text::PopulateMesh(UIMesh& mesh) {
    auto f = activeFont();
    RectTransform* rt = rectTransform();
    if (!f || !rt || text_.empty()) return;
    const TextLayoutResult& l = layout();
    int raster = RasterSize();
    GlyphAtlas& atlas = f->atlas();
    // Read after layout() has run, because that call refreshes drawKey_. The atlas generation is
    // part of the key since a restarted atlas invalidates the stored glyph coordinates.
    MeshKey want{drawKey_, rt->rect(), raster, atlas.generation(), alignment, verticalOverflow};
    if (!meshValid_ || !(want == meshKey_)) {
        BuildMesh(*f, l, raster);
        // A full atlas restarts while glyphs are added; build once more against the new one.
        if (atlas.generation() != want.atlasGeneration) {
            want.atlasGeneration = atlas.generation();
            BuildMesh(*f, l, raster);
        }
        meshKey_ = want;
        meshValid_ = true;
    }
    size_t base = mesh.vertices.size();
    for (Vertex v : mesh_.vertices) {
        // The colour is applied to each copy, which is why it is absent from MeshKey: a colour
        // change needs no rebuild.
        v.color = color;
        mesh.vertices.push_back(v);
    }
    // Cached indices count from 0, so they are shifted past the vertices already in the target
    // mesh.
    for (int i : mesh_.indices) mesh.indices.push_back(static_cast<int>(base) + i);
}

void Text::BuildMesh(Font& f, const TextLayoutResult& l, int rasterSize) {
    mesh_.Clear();
    TextMeshSettings settings;
    settings.rect = rectTransform()->rect();
    settings.alignment = alignment;
    settings.fontSize = fontSize;
    settings.rasterSize = rasterSize;
    settings.lines = visibleLineCount();
    AppendTextMesh(f, l, settings, mesh_);
}

}  // namespace engine
