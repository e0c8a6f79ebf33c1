#pragma once
// DrawList: triangles recorded before they are drawn, gathered into batches of one texture and
// one clip rectangle, in the space of the pass that draws them. Two lists that compare equal draw
// the same pixels in the same view, so a drawer can tell from its list alone whether what it drew
// last frame still holds, whatever changed (a moved or recoloured element, a swapped sprite, the
// pixels of a texture, something shown, hidden or reordered).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Texture;

class DrawList {
public:
    struct Batch {
        const Texture* texture = nullptr;
        uint64_t textureVersion = 0;  // the texture's pixels when the list was finished
        int filter = 0;
        bool clipped = false;
        Rect clip;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;  // indices count from the batch's first vertex
        bool operator==(const Batch&) const = default;
    };

    void Clear();
    // Triangles (indices into `vertices`), joining the last batch when texture and clip agree.
    void Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
             bool clipped = false, const Rect& clip = {});
    // Notes the textures' current pixels (once every batch is in: text adds glyphs while it builds).
    void Finish();
    // Draws the batches in order into `ctx` (in its current space).
    void Draw(RenderContext& ctx) const;

    bool empty() const { return batches_.empty(); }
    const std::vector<Batch>& batches() const { return batches_; }
    bool operator==(const DrawList& other) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
