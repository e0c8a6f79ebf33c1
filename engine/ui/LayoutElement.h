#pragma once
// LayoutElement: overrides the sizes an element reports to layout groups (priority 1, above the
// sizes images and text report by themselves). -1 leaves a size to the others; ignoreLayout takes
// the element out of its parent's layout group.
#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
    TY_TYPE(LayoutElement)
public:
    float minWidth() const override { return minWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredWidth() const override { return preferredWidth_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }
    bool ignoreLayout() const override { return ignoreLayout_; }

    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { layoutPriority_ = v; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
