/*
 * Supplies what concrete groups share: gathering the children, storing measured totals per axis,
 * and turning padding and alignment into positions. A group collects and measures its children,
 * hands the totals to SetLayoutInputForAxis, and later moves each child through SetChildAlongAxis.
 * The stored totals are also the sizes the group reports about itself, which lets an outer group
 * measure it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(RectOffset) {
    type.Field("left", &RectOffset::left);
    type.Field("right", &RectOffset::right);
    type.Field("top", &RectOffset::top);
    type.Field("bottom", &RectOffset::bottom);
}

TY_REGISTER(LayoutGroup) {
    type.Base<Behaviour>();
    type.Field("padding", &LayoutGroup::padding);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
    type.EnumNames<TextAnchor>("childAlignment", TextAnchorNames());
}

RectTransform* LayoutGroup::rectTransform() const {
    return GetComponent<RectTransform>();
}

// Refills children_ on each call and returns a reference to it, so a later call changes a list
// that is still held by reference.
const std::vector<RectTransform*>& LayoutGroup::CollectChildren() {
    children_.clear();
    for (Transform* t : transform()->children()) {
        GameObject* go = t->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
        children_.push_back(rt);
    }
    return children_;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
}

// Width 300, content 100 and padding 10 on both sides leave 180, so centred content starts at 10 +
// 90 = 100. When the content is too large the surplus is negative, and centred or end-aligned
// content moves back past the start padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float required = requiredSpaceWithoutPadding + static_cast<float>(PaddingOnAxis(axis));
    float surplus = available - required;
    float start = static_cast<float>(axis == 0 ? padding.left : padding.top);
    return start + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

// Passes sizeDelta back as the size, because the call puts both anchors on one edge, after which
// sizeDelta is the full size.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

}  // namespace engine
