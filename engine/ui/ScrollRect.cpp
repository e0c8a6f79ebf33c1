/*
 * Moves a content rectangle inside a viewport by drag, wheel, leftover velocity or a normalised
 * position set from code. Both rectangles are measured in the viewport's space, and OffsetFor
 * tells how far the content must move back to leave no gap at an edge. The drag and wheel handlers
 * write the position at once; LateUpdate then runs the spring and inertia, measures velocity while
 * a drag lasts, and reports changes through onValueChanged. OnDrag needs OnBeginDrag first, which
 * records the start it measures from.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(ScrollRect) {
    type.Base<Behaviour>();
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.EnumNames<ScrollMovementType>("movementType", {{"Unrestricted", ScrollMovementType::Unrestricted},
                                                        {"Elastic", ScrollMovementType::Elastic},
                                                        {"Clamped", ScrollMovementType::Clamped}});
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
    type.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    ReflectEvent(type, "onValueChanged", &ScrollRect::onValueChanged);
}

namespace {

float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Resistance of an elastic pull: grows towards viewSize however far the pointer goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return overStretching;
    // With a view of 100, a pull of 100 gives (1 - 1/1.55) * 100, about 35, and a pull of 1000
    // about 85, so the result stays below the view size.
    float s = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -s : s;
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below valid when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot: stop at the target
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::ComputeBounds(Bounds& view, Bounds& contentB) const {
    RectTransform* vr = viewRect();
    RectTransform* c = content.Get();
    // Cleared first, so the early returns leave empty bounds at the origin rather than old values.
    view = {};
    contentB = {};
    if (!vr) return;
    Rect r = vr->rect();
    view = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
    if (!c) return;
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space takes in the content's own scale and rotation; the loop below then
    // builds the upright box around the four converted corners.
    Matrix4x4 toView = vr->transform()->worldToLocalMatrix();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi = -lo;
    for (auto& corner : corners) {
        Vector3 p = toView.MultiplyPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f, pivot = c->pivot();
    Vector2 viewSize = view.size();
    for (int a = 0; a < 2; ++a) {
        float excess = At(viewSize, a) - At(size, a);
        if (excess > 0) {
            // Widens the box while keeping the edge on the pivot's side in place. With a view of
            // 0..100 and content at 40..100 with pivot 1, the excess is 40, the centre moves from
            // 70 to 50, and the box becomes 0..100: no gap to correct.
            At(center, a) -= excess * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewSize, a);
        }
    }
    contentB = {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::OffsetFor(const Bounds& view, const Bounds& c, Vector2 delta) const {
    Vector2 offset{};
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    Vector2 lo = c.min, hi = c.max;
    if (horizontal) {
        lo.x += delta.x;
        hi.x += delta.x;
        // A negative minOffset is a gap at the left, a positive maxOffset one at the right. For a
        // view of 0..100 and content at 20..220, minOffset is -20, which is the move that closes
        // the gap. The 0.001 tolerance keeps rounding errors from counting as gaps.
        float minOffset = view.min.x - lo.x, maxOffset = view.max.x - hi.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        lo.y += delta.y;
        hi.y += delta.y;
        float minOffset = view.min.y - lo.y, maxOffset = view.max.y - hi.y;
        // Vertical lists rest against their top edge.
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Bounds view, c;
    ComputeBounds(view, c);
    return OffsetFor(view, c, delta);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    // LateUpdate compares the stored bounds right after calling this, so they must match the new
    // position.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    // From where the pointer went down, so the content stays under the finger (the drag only
    // begins after the pointer has moved a little).
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.pressPosition,
                                                             &pointerStartLocalCursor_);
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !IsActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, &local))
        return;
    UpdateBounds();
    // Measured from the start of the drag and not added up per event, so resistance applied
    // earlier does not build up and the content returns with the pointer.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = OffsetFor(viewBounds_, contentBounds_, position - content->anchoredPosition());
    // Puts the content fully back at the edge; for Elastic, the loop below then gives part of the
    // pull back. Pulled 20 past the edge of a view 100 wide, it ends up about 9.9 past it.
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        Vector2 viewSize = viewBounds_.size();
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(viewSize, a));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // A vertical-only list scrolls with either wheel axis; wheel away from the user shows what is above.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vector2 position = content->anchoredPosition() + Vector2{delta.x, -delta.y} * scrollSensitivity;
    // Elastic may pass the edge here, and LateUpdate springs it back when no drag is running.
    if (movementType == ScrollMovementType::Clamped)
        position += OffsetFor(viewBounds_, contentBounds_, position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = OffsetFor(viewBounds_, contentBounds_, {});
    // Content being dragged is left to OnDrag; the spring and inertia would pull against the
    // pointer.
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Chosen per axis: one axis can spring back while the other still glides.
            if (movementType == ScrollMovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                At(position, a) =
                    SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia) {
                // Raising to the power dt makes the slowdown independent of frame rate: at 0.135,
                // a speed of 100 falls to about 37 after half a second. Speeds under 1 are cut to
                // zero, as decay alone would only creep towards it.
                At(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        if (movementType == ScrollMovementType::Clamped)
            position += OffsetFor(viewBounds_, contentBounds_, position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends over several frames so that one jerky frame does not set the speed of the
        // release. At dt = 0.02 the new value weighs 0.2; from 0.1 up it replaces the old one.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // The first pass after enabling has nothing to compare with, so it only records. The
        // previous values are stored after the listeners run, so a position one of them sets
        // through SetNormalizedPosition is not reported again.
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition(), gameObject()->name);
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
    }
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    hasPrev_ = false;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, c;
    ComputeBounds(view, c);
    float hidden = At(c.size(), axis) - At(view.size(), axis);
    // Content smaller than the viewport was widened by ComputeBounds, so nothing is hidden and the
    // division below would be by zero. The answer is then one end or the other.
    if (hidden <= 0) return At(view.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
    return (At(view.min, axis) - At(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // The inverse of NormalizedPosition. With a view of 0..100 and content 300 long, 200 is
    // hidden, so 0.25 puts the content's lower edge at -50. The value is not limited to 0..1.
    float targetMin = At(viewBounds_.min, axis) - value * hidden;
    Vector2 pos = c->anchoredPosition();
    float moved = At(pos, axis) + targetMin - At(contentBounds_.min, axis);
    if (std::fabs(moved - At(pos, axis)) > 0.01f) {
        At(pos, axis) = moved;
        // Written directly rather than through SetContentAnchoredPosition, so it also moves an
        // axis that is locked for the user.
        c->SetAnchoredPosition(pos);
        // Otherwise inertia would carry the content away from the position just set.
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
