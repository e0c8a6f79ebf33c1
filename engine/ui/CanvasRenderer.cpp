#include "engine/ui/CanvasRenderer.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Batcher {
public:
    explicit Batcher(RenderContext& ctx) : ctx_(ctx) {}
    ~Batcher() {
        Flush();
        if (clipPushed_) ctx_.PopClipRect();
    }

    void Add(const GraphicVisit& v, const UIMesh& mesh, const Texture* texture) {
        bool clipChanged = v.clipped != clipped_ || (v.clipped && !(v.clip == clip_));
        if (texture != texture_ || clipChanged) Flush();
        if (clipChanged) {
            if (clipPushed_) ctx_.PopClipRect();
            clipPushed_ = v.clipped;
            if (v.clipped) ctx_.PushClipRect(v.clip);
            clipped_ = v.clipped;
            clip_ = v.clip;
        }
        texture_ = texture;
        const Matrix4x4& m = v.graphic->transform()->localToWorldMatrix();
        Color tint = v.graphic->currentTint();
        tint.a *= v.alpha;
        int base = static_cast<int>(vertices_.size());
        for (const Vertex& src : mesh.vertices) {
            Vector3 p = m.MultiplyPoint(Vector3{src.position.x, src.position.y, 0});
            vertices_.push_back(Vertex{{p.x, p.y}, Multiply(src.color, tint), src.uv});
        }
        for (int i : mesh.indices) indices_.push_back(base + i);
    }

    void Flush() {
        if (!indices_.empty()) ctx_.DrawGeometry(texture_, vertices_, indices_);
        vertices_.clear();
        indices_.clear();
    }

private:
    RenderContext& ctx_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    const Texture* texture_ = nullptr;
    bool clipped_ = false, clipPushed_ = false;
    Rect clip_;
};

}  // namespace

void CanvasRenderer::Draw(RenderContext& ctx, const Canvas& canvas) {
    ctx.SetSpace(RenderSpace::Screen);
    Batcher batch(ctx);
    UIMesh mesh;
    ForEachGraphic(canvas, [&](const GraphicVisit& v) {
        if (v.alpha <= 0) return;
        mesh.Clear();
        v.graphic->PopulateMesh(mesh);
        if (mesh.Empty()) return;
        // After PopulateMesh: text adds its glyphs to the atlas there.
        batch.Add(v, mesh, v.graphic->mainTexture());
    });
}

}  // namespace engine
