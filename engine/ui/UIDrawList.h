#pragma once
// UIDrawList: everything the canvases draw in one frame, recorded before it is drawn: screen-space
// triangles with their colours (tint and group alpha already applied), gathered into batches of
// one texture and one clip rectangle. Two lists that compare equal draw the same pixels, so the
// UI can tell from the list alone whether the picture it cached last frame still holds, whatever
// changed an element (a moved rectangle, a colour, a text, a sprite, a swapped texture's pixels,
// an element shown, hidden or reordered).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Texture;
struct UIMesh;

class UIDrawList {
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
    // A graphic's mesh (in its local space) mapped by `localToScreen` and tinted by `tint`,
    // joining the last batch when texture and clip agree.
    void Add(const UIMesh& mesh, const Matrix4x4& localToScreen, Color tint, const Texture* texture,
             bool clipped, const Rect& clip);
    // Notes the textures' current pixels (after every mesh is in: text adds glyphs while it builds).
    void Finish();
    // Draws the batches in order into `ctx` (screen space).
    void Draw(RenderContext& ctx) const;

    bool empty() const { return batches_.empty(); }
    const std::vector<Batch>& batches() const { return batches_; }
    bool operator==(const UIDrawList& other) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
};

}  // namespace engine
