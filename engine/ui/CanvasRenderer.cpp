/*
 * Turns the graphics of one canvas into screen-space triangles. Record walks the canvas, lets each
 * graphic fill a reused scratch mesh, then bakes its transform, tint and fade into the copied
 * vertices. Draw runs Record into a local list and finishes that list before it goes to the
 * context.
 */
#include "engine/ui/CanvasRenderer.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void CanvasRenderer::Draw(RenderContext& ctx, const Canvas& canvas) {
    DrawList list;
    Record(canvas, list);
    list.Finish();
    ctx.SetSpace(RenderSpace::Screen);
    list.Draw(ctx);
}

void CanvasRenderer::Record(const Canvas& canvas, DrawList& list) {
    UIMesh mesh;
    std::vector<Vertex> screen;
    ForEachGraphic(canvas, [&](const GraphicVisit& v) {
        // Skipping here also avoids building a mesh that could not be seen.
        if (v.alpha <= 0) return;
        mesh.Clear();
        v.graphic->PopulateMesh(mesh);
        if (mesh.Empty()) return;
        Color tint = v.graphic->currentTint();
        // Group fade touches alpha alone: tint alpha 0.5 under groups totalling 0.5 gives 0.25.
        tint.a *= v.alpha;
        const Matrix4x4& m = v.graphic->transform()->localToWorldMatrix();
        screen.clear();
        for (const Vertex& src : mesh.vertices) {
            Vector3 p = m.MultiplyPoint(Vector3{src.position.x, src.position.y, 0});
            screen.push_back(Vertex{{p.x, p.y}, Multiply(src.color, tint), src.uv});
        }
        // After PopulateMesh: text adds its glyphs to the atlas there.
        list.Add(v.graphic->mainTexture(), screen, mesh.indices, v.clipped, v.clip);
    });
}

}  // namespace engine
