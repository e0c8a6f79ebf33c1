/*
 * Turns pointer positions into a clamped value and shows it by moving the anchors of the fill and
 * the handle. Presses and drags pass MayDrag and reach UpdateDrag, which converts the pointer to a
 * 0..1 fraction of the track and hands it to SetNormalizedValue, then Set, where clamping, drawing
 * and notification happen. OnPointerDown has to come before OnDrag, because it stores the offset_
 * that later drags subtract. OnEnable and Update redraw too, so direct changes to the public
 * fields show up.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(Slider) {
    type.Base<Selectable>();
    type.Field("fillRect", &Slider::fillRect);
    type.Field("handleRect", &Slider::handleRect);
    type.Field("direction", &Slider::direction);
    type.EnumNames<SliderDirection>("direction", {{"LeftToRight", SliderDirection::LeftToRight},
                                                  {"RightToLeft", SliderDirection::RightToLeft},
                                                  {"BottomToTop", SliderDirection::BottomToTop},
                                                  {"TopToBottom", SliderDirection::TopToBottom}});
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Field("value", &Slider::value_);
    ReflectEvent(type, "onValueChanged", &Slider::onValueChanged);
}

namespace {
// Returns a reference, so callers can write one component and leave the cross axis as it was.
float& AxisOf(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // The bounds are sorted because minValue may be the larger one, and std::clamp is undefined
    // when its low bound exceeds its high bound.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const {
    return ClampValue(value_);
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(minValue, maxValue, t));
}

// The new value is stored and drawn before listeners run, so a handler that reads value() sees it.
// The comparison uses the clamped number: at 1 in a 0..1 range, SetValue(3) raises no event.
void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(nv, gameObject()->name);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits and the registered value_ field can be written without going through Set, so the
    // stored value is brought into range here, without an event.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

// At t = 0.25 the fill's anchors span 0 to 0.25 and the handle's both sit at 0.25; when reversed,
// the fill spans 0.75 to 1 and the handle sits at 0.75.
void Slider::UpdateVisuals() {
    int a = axis();
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin = fill->anchorMin(), amax = fill->anchorMax();
        AxisOf(amin, a) = reversed() ? 1 - t : 0;
        AxisOf(amax, a) = reversed() ? 1 : t;
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        float at = reversed() ? 1 - t : t;
        AxisOf(amin, a) = at;
        AxisOf(amax, a) = at;
        handle->SetAnchors(amin, amax);
    }
}

bool Slider::MayDrag() const {
    return IsActiveAndEnabled() && IsInteractable();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag()) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, or the offset of an earlier handle grab would shift a press
    // on the bare track.
    offset_ = {};
    RectTransform* handle = handleRect.Get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, &local)) {
        offset_ = local;  // grabbed the handle: keep where it was taken
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag()) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    // The area the value maps onto: the handle's parent, else the fill's parent.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRectTransform();
    if (!area) return;
    int a = axis();
    Rect r = area->rect();
    float size = a == 0 ? r.width : r.height;
    // Guards the division below; a collapsed track leaves the value alone.
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, &local)) return;
    // Measured from the area's low edge. With r.x = -100, width 200, pointer at -40 and grab
    // offset 10, pos is 50 and t is 0.25.
    float pos = AxisOf(local, a) - (a == 0 ? r.x : r.y) - AxisOf(offset_, a);
    float t = std::clamp(pos / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace engine
