#pragma once
// The shared part of a row (HorizontalLayoutGroup) or column (VerticalLayoutGroup) of children with spacing.
// With childControlWidth/Height the group sets the children's sizes from their layout sizes (min, then
// preferred as space allows, then flexible shares of what is left); without it, children keep their
// own size and are only placed. childForceExpand counts every child as flexible, so the children
// fill the group.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    TY_TYPE(HorizontalOrVerticalLayoutGroup)
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
