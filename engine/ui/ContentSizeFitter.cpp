/*
 * Resizes the object's own rectangle to its reported minimum or preferred size. Both layout
 * callbacks end in Fit, with axis 0 for width and 1 for height, so each axis follows its own mode
 * and can be fitted alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(ContentSizeFitter) {
    type.Base<Behaviour>();
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    type.EnumNames<FitMode>("horizontalFit", {{"Unconstrained", FitMode::Unconstrained},
                                              {"MinSize", FitMode::MinSize},
                                              {"PreferredSize", FitMode::PreferredSize}});
    type.Field("verticalFit", &ContentSizeFitter::verticalFit);
    type.EnumNames<FitMode>("verticalFit", {{"Unconstrained", FitMode::Unconstrained},
                                            {"MinSize", FitMode::MinSize},
                                            {"PreferredSize", FitMode::PreferredSize}});
}

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    // An unconstrained axis keeps the size it has; without a RectTransform there is nothing to
    // size.
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    // With MinSize and a reported minimum of 120 on axis 0, the width becomes 120.
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace engine
