/*
 * Recurses through a canvas's objects and hands each live graphic to a callback with the fade,
 * raycast and clip state that applies to it. WalkState is passed by value, so what one branch adds
 * never reaches its siblings.
 */
#include "engine/ui/CanvasTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

bool ClipContains(const Rect& clip, Vector2 p) {
    if (clip.width <= 0 || clip.height <= 0) return false;
    // The far edges are excluded, so two clips that share an edge do not both contain a point on
    // it.
    return p.x >= clip.xMin() && p.x < clip.xMax() && p.y >= clip.yMin() && p.y < clip.yMax();
}

Rect IntersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Disjoint spans such as 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp turns that into
    // width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

void Visit(const GameObject* go, WalkState state, const std::function<void(const GraphicVisit&)>& visit) {
    if (!go->activeSelf()) return;
    // Groups and masks are folded in first, so their order among the object's components does not
    // affect its graphics. Ignoring parent groups resets alpha and raycasts but keeps the
    // inherited clip.
    for (auto& c : go->Components()) {
        if (auto* g = ComponentCast<CanvasGroup>(c.get()); g && g->IsActiveAndEnabled()) {
            state.alpha = g->ignoreParentGroups ? g->alpha : state.alpha * g->alpha;
            state.blocksRaycasts =
                g->ignoreParentGroups ? g->blocksRaycasts : state.blocksRaycasts && g->blocksRaycasts;
        } else if (auto* m = ComponentCast<RectMask2D>(c.get()); m && m->IsActiveAndEnabled()) {
            Rect r = m->ClipRect();
            state.clip = state.clipped ? IntersectRects(state.clip, r) : r;
            state.clipped = true;
        }
    }
    for (auto& c : go->Components()) {
        auto* g = ComponentCast<Graphic>(c.get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        visit(GraphicVisit{g, state.alpha, state.blocksRaycasts, state.clipped, state.clip});
    }
    for (size_t i = 0, n = go->ChildCount(); i < n; ++i) Visit(go->ChildObject(i), state, visit);
}

}  // namespace

void ForEachGraphic(const Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit) {
    const GameObject* root = canvas.gameObject();
    if (!root->activeInHierarchy()) return;
    Visit(root, WalkState{}, visit);
}

}  // namespace engine
