#pragma once
// LayoutGroup: the base of controllers that place and size their children (the active children
// with a RectTransform that do not ignore layout). It also reports the size it needs, so groups
// nest and a ContentSizeFitter can size a group to its contents.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Space kept free inside a rectangle, in canvas units.
struct RectOffset {
    TY_TYPE(RectOffset)
public:
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
    TY_TYPE(LayoutGroup)
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

    RectTransform* rectTransform() const;
    // The children this group lays out, in order.
    const std::vector<RectTransform*>& rectChildren() { return CollectChildren(); }

protected:
    const std::vector<RectTransform*>& CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    int PaddingOnAxis(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
    // 0 / 0.5 / 1 along the axis (for y: 0 = top).
    float GetAlignmentOnAxis(int axis) const;
    // Where content of `requiredSpaceWithoutPadding` starts along the axis, from the left or top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` from the left (axis 0) or top (axis 1) edge, sized `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // Places a child keeping its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    std::vector<RectTransform*> children_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
