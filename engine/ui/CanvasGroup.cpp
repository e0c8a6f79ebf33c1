/*
 * Answers what the groups above a component add up to. The three queries share one upward walk and
 * differ only in what they gather from each group and whether they stop early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

TY_REGISTER(CanvasGroup) {
    type.Base<Behaviour>();
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from the component's object upwards until one ignores its parents;
// stops early when `visit` returns false.
template <class F>
void ForEachGroup(const Component* component, F&& visit) {
    // A null component visits no group, so the queries return their defaults: allowed, and alpha
    // 1.
    if (!component) return;
    for (GameObject* go = component->gameObject(); go; go = go->ParentObject()) {
        for (auto& c : go->Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            // A disabled group is skipped entirely, so its ignoreParentGroups does not end the
            // walk either.
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!visit(*g)) return;
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const Component* component) {
    bool ok = true;
    // The assignment is also the return value, so the first group that forbids interaction ends
    // the walk with false.
    ForEachGroup(component, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Component* component) {
    bool ok = true;
    ForEachGroup(component, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

float CanvasGroup::AlphaOf(const Component* component) {
    float a = 1;
    ForEachGroup(component, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        a *= g.alpha;
        return true;
    });
    return a;
}

}  // namespace engine
