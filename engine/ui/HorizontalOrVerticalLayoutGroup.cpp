/*
 * Measures and places children in one line, for rows and columns alike; the axis and isVertical
 * arguments select the case. CalcAlongAxis adds up or maximises the children's sizes and stores
 * the totals, and SetChildrenAlongAxis reads those totals back to share out the real space, so
 * measuring an axis has to come before placing on it. Both take their numbers from GetChildSizes,
 * which keeps measured and placed sizes in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(HorizontalOrVerticalLayoutGroup) {
    type.Base<LayoutGroup>();
    type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    type.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    type.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    type.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    type.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// A child whose size is not controlled gives its sizeDelta as both min and preferred, so its slot
// can't shrink below it. Force expand still lifts its flexible share to at least 1, which then
// grows the slot around the child and not the child itself.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const auto& children = CollectChildren();
    float pad = static_cast<float>(PaddingOnAxis(axis));
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // True when the axis runs across the line: axis 1 of a row or axis 0 of a column. Children lie
    // side by side there, so the largest one decides the total instead of the sum.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing per child, but n children have n - 1 gaps: widths 50 and 30 with
    // padding 20 and spacing 10 give 20 + 60 + 40 - 10 = 110. An empty group keeps just its
    // padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    // Copied, because reversing through the returned reference would reorder children_ itself.
    std::vector<RectTransform*> children = CollectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    RectTransform* self = rectTransform();
    if (!self) return;
    float size = axis == 0 ? self->rect().width : self->rect().height;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);

    if (alongOtherAxis) {
        float inner = size - static_cast<float>(PaddingOnAxis(axis));
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, control, expand, min, preferred, flexible);
            // With inner 180, min 50 and preferred 100, an inflexible child gets 100 and a
            // flexible one gets all 180.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child the whole run is shifted by the alignment; otherwise the surplus
        // is split by weight, so 100 spare over a total of 2 gives 50 per unit. Padding is taken
        // off the first argument because GetStartOffset adds it again.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - static_cast<float>(PaddingOnAxis(axis)));
        else
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Stays 0 up to the total minimum and reaches 1 at the total preferred size: min 100,
    // preferred 200 and size 150 give 0.5. The test below avoids a division by zero when both
    // totals are equal.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, control, expand, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child smaller
        // than its slot doesn't pull the next one closer.
        pos += childSize + spacing;
    }
}

}  // namespace engine
