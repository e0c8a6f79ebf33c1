/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position on
 * the Transform. Setters store their value and call Apply, which writes the Transform and, if the
 * rectangle changed, applies the children again, because they are placed from the parent's rect.
 * In the other direction, OnTransformChanged converts a position written directly to the Transform
 * back into an anchored position. The applying_ flag keeps the two directions from triggering each
 * other, and appliedLocal_ is what outside moves are detected against.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

TY_REGISTER(RectTransform) {
    type.Base<Component>();
    type.Field("anchorMin", &RectTransform::anchorMin_);
    type.Field("anchorMax", &RectTransform::anchorMax_);
    type.Field("pivot", &RectTransform::pivot_);
    type.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    type.Field("sizeDelta", &RectTransform::sizeDelta_);
}

namespace {
// Returns a reference so that callers can assign to the chosen component as well as read it.
float& Axis(Vector2& v, RectAxis a) {
    return a == RectAxis::Horizontal ? v.x : v.y;
}
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

// Finds the point that anchoredPosition_ is measured from, at the pivot's fraction between the two
// anchors in the parent's local space. A parent rect from x -100 with width 200, anchors 0 and 1
// and pivot 0.5 give -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    Vector2 pmin{parent.x, parent.y};
    Vector2 psize{parent.width, parent.height};
    Vector2 amin = pmin + Mul(psize, anchorMin_);
    Vector2 amax = pmin + Mul(psize, anchorMax_);
    return amin + Mul(amax - amin, pivot_);
}

// The anchors' share of the parent plus sizeDelta: a parent 200 wide, anchors 0.25 to 0.75 and
// sizeDelta 10 give 110. The origin is the pivot, so pivot 0.5 puts x at -55. Nothing is cached;
// each call recomputes the chain of parent rects.
Rect RectTransform::rect() const {
    Rect parent = parentRect();
    Vector2 size = Mul(Vector2{parent.width, parent.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Apply();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Before the first Apply an equal value still goes through, so that the Transform gets its
    // position even when the stored value is unchanged.
    if (v == anchoredPosition_ && applied_) return;
    anchoredPosition_ = v;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Apply();
}

// Moves the lower-left corner while the upper-right one stays: with pivot 0.5, a shift of 10 takes
// 10 off sizeDelta and moves the position by 5, leaving offsetMax as it was.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vector2::One() - pivot_);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect parent = parentRect();
    Vector2 psize{parent.width, parent.height};
    Vector2 sd = sizeDelta_;
    // Solves rect() for sizeDelta: size 150 in a parent 200 wide with anchors 0 and 1 needs -50.
    Axis(sd, axis) = size - Axis(psize, axis) * (Axis(anchorMax_, axis) - Axis(anchorMin_, axis));
    SetSizeDelta(sd);
}

// Puts both anchors of this axis on the edge, so inset and size hold when the parent is resized;
// the other axis is untouched. Since y grows upwards, insets from the top or right are negated:
// top inset 20, size 50 and pivot 0.5 give -20 - 25 = -45.
void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    RectAxis axis =
        (edge == RectEdge::Top || edge == RectEdge::Bottom) ? RectAxis::Vertical : RectAxis::Horizontal;
    bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Axis(anchorMin_, axis) = anchor;
    Axis(anchorMax_, axis) = anchor;
    Axis(sizeDelta_, axis) = size;
    float p = Axis(pivot_, axis);
    Axis(anchoredPosition_, axis) = fromEnd ? -inset - size * (1 - p) : inset + size * p;
    Apply();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = Vector3{r.xMin(), r.yMin(), 0};
    corners[1] = Vector3{r.xMin(), r.yMax(), 0};
    corners[2] = Vector3{r.xMax(), r.yMax(), 0};
    corners[3] = Vector3{r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

// Encloses the four transformed corners, so a rotated element yields a rectangle larger than
// itself.
Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    const Vector2 corners[4] = {c[0], c[1], c[2], c[3]};
    return Rect::Enclosing(corners);
}

void RectTransform::Apply() {
    // While the flag is set, a change notice caused by the write below returns at once instead of
    // being taken for an outside move.
    if (applying_) return;
    applying_ = true;
    Transform* t = transform();
    Vector2 local = AnchorReference(parentRect()) + anchoredPosition_;
    Vector3 lp = t->localPosition();
    appliedLocal_ = local;
    applied_ = true;
    if (lp.x != local.x || lp.y != local.y) t->SetLocalPosition(Vector3{local.x, local.y, lp.z});
    applying_ = false;
    ApplyChildren();
}

void RectTransform::ApplyChildren() {
    Rect r = rect();
    // The rect is relative to the pivot, so merely moving an element leaves it equal and the
    // children are not visited. A new size or pivot does reach them, and each child repeats the
    // test for its own.
    if (r == propagatedRect_) return;
    propagatedRect_ = r;
    for (Transform* child : transform()->children())
        if (auto* crt = child->gameObject()->GetComponent<RectTransform>()) crt->Apply();
}

void RectTransform::OnTransformChanged() {
    if (applying_) return;
    Vector3 lp = transform()->localPosition();
    if (applied_ && (lp.x != appliedLocal_.x || lp.y != appliedLocal_.y)) {
        // Moved by code (a tween, SetParent keeping the world pose): the new place is the truth.
        anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(parentRect());
        appliedLocal_ = {lp.x, lp.y};
        ApplyChildren();
        return;
    }
    // An ancestor changed, or the parent did (SetParent keeping local values): re-place.
    Apply();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2* local) {
    if (!rect) return false;
    const Matrix4x4& m = rect->transform()->localToWorldMatrix();
    // The screen looks down z: solve the x/y rows of the map for a point on the rect's plane
    // (z = 0 locally), which also holds for elements turned about x or y.
    float a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
    float det = m.Determinant2();
    // Near zero the rectangle is edge-on or scaled flat, so no single local point matches; the
    // output is left unwritten.
    if (std::fabs(det) < 1e-12f) return false;
    // Removes the translation, then applies the inverse of the 2x2 part: with scale 2 and
    // translation 100, screen x 140 becomes 40 and then local 20.
    float sx = screenPoint.x - m.m[3][0], sy = screenPoint.y - m.m[3][1];
    Vector2 p{(d * sx - b * sy) / det, (a * sy - c * sx) / det};
    if (local) *local = Vector2{p.x, p.y};
    return true;
}

// Tests in local space, so a rotated rectangle is matched by its real outline and not by its
// WorldRect bounds.
bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, &local)) return false;
    return rect->rect().Contains(local);
}

}  // namespace engine
