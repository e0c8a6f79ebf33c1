#pragma once
// The triangles a UI graphic draws, in its RectTransform's local space. The canvas maps them to
// screen pixels with the element's world matrix (so rotation and negative scale apply) and
// multiplies their colours by the graphic's tint and the canvas groups' alpha.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine {

struct UIMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    // An axis-aligned quad covering `rect` with the `uv` part of the texture.
    void AddQuad(Rect rect, Rect uv, Color color) {
        int base = static_cast<int>(vertices.size());
        vertices.push_back({{rect.xMin(), rect.yMin()}, color, {uv.xMin(), uv.yMin()}});
        vertices.push_back({{rect.xMin(), rect.yMax()}, color, {uv.xMin(), uv.yMax()}});
        vertices.push_back({{rect.xMax(), rect.yMax()}, color, {uv.xMax(), uv.yMax()}});
        vertices.push_back({{rect.xMax(), rect.yMin()}, color, {uv.xMax(), uv.yMin()}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
};

}  // namespace engine
