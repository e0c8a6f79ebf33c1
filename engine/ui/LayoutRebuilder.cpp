/*
 * Runs a layout pass over a subtree in four sweeps: width inputs, width placement, height inputs,
 * height placement. CollectActive makes one parent-first list that the input sweeps walk backwards
 * and the placement sweeps walk forwards. That order matters, since a parent is measured from its
 * children's results while a child is placed from its parent's final size.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// An inactive object ends the walk there, so its active descendants are left out too.
void CollectActive(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->activeSelf()) return;
    out.push_back(go);
    for (size_t i = 0, n = go->ChildCount(); i < n; ++i) CollectActive(go->ChildObject(i), out);
}

template <class I, class F>
void ForEach(GameObject* go, F&& f) {
    for (auto& c : go->Components()) {
        auto* i = dynamic_cast<I*>(c.get());
        if (i && c->IsActiveAndEnabled()) f(*i);
    }
}

// Self-sizing controllers of an object run before the ones that place its children.
template <class F>
void ForEachController(GameObject* go, F&& f) {
    // Two loops are needed because a group on the same object reads that object's rect to place
    // its children, so the fitter has to settle it first, whatever the component order.
    for (auto& c : go->Components())
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get()); s && c->IsActiveAndEnabled()) f(*s);
    for (auto& c : go->Components()) {
        auto* ctl = dynamic_cast<ILayoutController*>(c.get());
        if (ctl && !dynamic_cast<ILayoutSelfController*>(c.get()) && c->IsActiveAndEnabled()) f(*ctl);
    }
}

}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform* root) {
    // Also catches an inactive ancestor above root, which the activeSelf test in CollectActive
    // would not see.
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    std::vector<GameObject*> order;  // parents before children
    CollectActive(root->gameObject(), order);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        ForEach<ILayoutElement>(*it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    for (GameObject* go : order) ForEachController(go, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        ForEach<ILayoutElement>(*it, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    for (GameObject* go : order) ForEachController(go, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
