/*
 * Gives a UI element its rectangle, its hit test and a tint that fades over time. CrossFadeColor
 * stores the two end colours, a start time and a duration, and currentTint works out the colour on
 * each read, so no per-frame update is needed.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

TY_REGISTER(Graphic) {
    type.Base<Behaviour>();
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

namespace {
double Now(bool realtime) {
    return realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}
}  // namespace

Color Graphic::currentTint() const {
    if (fadeDuration_ <= 0) return fadeTo_;
    // 0.05 s into a 0.2 s fade, t is 0.25: a quarter of the way.
    float t = static_cast<float>((Now(fadeRealtime_) - fadeStart_) / fadeDuration_);
    if (t >= 1) return fadeTo_;
    return Color::Lerp(fadeFrom_, fadeTo_, std::max(0.0f, t));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    Color now = currentTint();
    if (target == fadeTo_ && now == fadeTo_) return;
    // Starting from the tint shown now lets an interrupted fade turn round without a jump.
    fadeFrom_ = now;
    fadeTo_ = target;
    fadeRealtime_ = ignoreTimeScale;
    fadeStart_ = Now(ignoreTimeScale);
    fadeDuration_ = std::max(0.0f, duration);
}

}  // namespace engine
