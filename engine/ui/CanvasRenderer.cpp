#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

void CanvasRenderer::Draw(RenderContext& ctx, const Canvas& canvas) {
    UIDrawList list;
    Record(canvas, list);
    list.Finish();
    list.Draw(ctx);
}

void CanvasRenderer::Record(const Canvas& canvas, UIDrawList& list) {
    UIMesh mesh;
    ForEachGraphic(canvas, [&](const GraphicVisit& v) {
        if (v.alpha <= 0) return;
        mesh.Clear();
        v.graphic->PopulateMesh(mesh);
        if (mesh.Empty()) return;
        Color tint = v.graphic->currentTint();
        tint.a *= v.alpha;
        // After PopulateMesh: text adds its glyphs to the atlas there.
        list.Add(mesh, v.graphic->transform()->localToWorldMatrix(), tint, v.graphic->mainTexture(),
                 v.clipped, v.clip);
    });
}

}  // namespace engine
