#pragma once
// ContentSizeFitter: sizes its own rectangle to what the element reports (its layout group's or
// text's minimum or preferred size), along each axis where it is asked to, keeping the anchors.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
    TY_TYPE(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace engine
