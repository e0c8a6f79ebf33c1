/*
 * Reduces the answers of an object's enabled layout elements to one number per size, falling back
 * to 0 when none has an opinion. The size getters choose the property by axis and share the search
 * in Property, while IgnoresLayout scans the same component list for a veto.
 */
#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {

// The winning answer among the object's layout elements: highest priority, then largest value;
// negative answers abstain.
template <class F>
float Property(const RectTransform* rect, float fallback, F&& get) {
    if (!rect) return fallback;
    float result = fallback;
    int best = INT_MIN;
    for (auto& c : rect->gameObject()->Components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->IsActiveAndEnabled()) continue;
        float v = get(*e);
        // Skipped before priorities are compared, so an abstaining element can't block a lower
        // one: -1 at priority 1 and 80 at priority 0 give 80.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > best) {
            best = p;
            result = v;
        } else if (p == best && v > result) {
            result = v;
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Property(rect, 0, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.preferredWidth(); })
                           : Property(rect, 0, [](const ILayoutElement& e) { return e.preferredHeight(); });
    // The two sizes may come from different components and disagree: min 120 with preferred 80
    // gives 120. Groups interpolate and clamp from min up to preferred, which relies on this
    // order.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Property(rect, 0, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

// A null rect counts as ignored, and a single enabled ignorer that says yes is enough.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (auto& c : rect->gameObject()->Components()) {
        auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get());
        if (ig && c->IsActiveAndEnabled() && ig->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
