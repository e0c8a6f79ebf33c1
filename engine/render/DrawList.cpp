/*
 * Records triangles into shared vertex and index arrays, with batches marking the ranges that
 * share a texture and clip. A list is cleared, filled through Add, then closed with Finish, which
 * stamps each batch with its texture's state. After that it can be compared with another list or
 * replayed by Draw.
 */
#include "engine/render/DrawList.h"

#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Vertices compare by their bytes: exact, and fast over thousands of them.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "Vertex has no padding");
template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    // The empty check keeps memcmp from being handed the null pointer that an empty vector's
    // data() may return.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                   bool clipped, const Rect& clip) {
    // Vertices that come without indices are dropped too.
    if (indices.empty()) return;
    Batch* last = batches_.empty() ? nullptr : &batches_.back();
    if (!last || last->texture != texture || last->clipped != clipped || (clipped && !(last->clip == clip))) {
        Batch b;
        b.texture = texture;
        b.clipped = clipped;
        // An unclipped batch stores a blank rectangle, so a clip the caller passed but did not use
        // cannot make two lists differ.
        b.clip = clipped ? clip : Rect{};
        b.firstVertex = static_cast<int>(vertices_.size());
        b.firstIndex = static_cast<int>(indices_.size());
        batches_.push_back(b);
        last = &batches_.back();
    }
    // Rebases the indices onto the batch: if it starts at vertex 100 and the array holds 104,
    // incoming index 0 is stored as 4.
    const int base = static_cast<int>(vertices_.size()) - last->firstVertex;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i : indices) indices_.push_back(base + i);
    last->vertexCount = static_cast<int>(vertices_.size()) - last->firstVertex;
    last->indexCount = static_cast<int>(indices_.size()) - last->firstIndex;
}

void DrawList::Finish() {
    for (Batch& b : batches_) {
        // The version and filter take part in batch equality, so a list with the same geometry
        // still differs once its texture's pixels or filter have changed.
        b.textureVersion = b.texture ? b.texture->contentVersion() : 0;
        b.filter = b.texture ? static_cast<int>(b.texture->filterMode) : 0;
    }
}

void DrawList::Draw(RenderContext& ctx) const {
    bool clipPushed = false;
    const Batch* previous = nullptr;
    for (const Batch& b : batches_) {
        // A clip stays pushed across neighbouring batches that share it. The old one is popped
        // before the next is pushed, so at most one of this list's clips is active.
        const bool clipChanged =
            !previous || b.clipped != previous->clipped || (b.clipped && !(b.clip == previous->clip));
        if (clipChanged) {
            if (clipPushed) ctx.PopClipRect();
            clipPushed = b.clipped;
            if (b.clipped) ctx.PushClipRect(b.clip);
        }
        ctx.DrawGeometry(
            b.texture,
            std::span<const Vertex>(vertices_).subspan(size_t(b.firstVertex), size_t(b.vertexCount)),
            std::span<const int>(indices_).subspan(size_t(b.firstIndex), size_t(b.indexCount)));
        previous = &b;
    }
    if (clipPushed) ctx.PopClipRect();
}

bool DrawList::operator==(const DrawList& other) const {
    return batches_ == other.batches_ && SameBytes(indices_, other.indices_) &&
           SameBytes(vertices_, other.vertices_);
}

}  // namespace engine
