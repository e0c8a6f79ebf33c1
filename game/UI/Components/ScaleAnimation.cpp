/*
 * Scales the object up on pointer down and back on pointer up or exit, measuring both from
 * originalScale. Awake records that scale, and enabling puts the object back on it. Each pointer
 * event goes through ScaleTo, which keeps its newest tween in scaleTween so that OnDisable can
 * kill it.
 */
#include "game/UI/Components/ScaleAnimation.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace UI::Components {

namespace {

// Every ease by its name, so templates can write "OutElastic".
std::vector<std::pair<std::string, engine::Ease>> EaseNames() {
    std::vector<std::pair<std::string, engine::Ease>> names;
    // The loop takes InOutBounce as the last ease; one declared after it would get no name here.
    for (int i = 0; i <= static_cast<int>(engine::Ease::InOutBounce); ++i) {
        auto ease = static_cast<engine::Ease>(i);
        names.emplace_back(engine::EaseName(ease), ease);
    }
    return names;
}

}  // namespace

TY_REGISTER(ScaleAnimation) {
    type.Base<engine::Behaviour>();
    type.Field("pressedScale", &ScaleAnimation::pressedScale);
    type.Field("duration", &ScaleAnimation::duration);
    type.Field("pressEase", &ScaleAnimation::pressEase);
    type.Field("releaseEase", &ScaleAnimation::releaseEase);
    type.EnumNames("pressEase", EaseNames());
    type.EnumNames("releaseEase", EaseNames());
}

void ScaleAnimation::Awake() {
    // This overwrites any value given to SetOriginalScale before Awake.
    originalScale = transform()->localScale();
}

void ScaleAnimation::OnEnable() {
    // A button disabled in mid-press may be left enlarged, so it is reset here.
    transform()->SetLocalScale(originalScale);
}

void ScaleAnimation::OnDisable() {
    scaleTween.Kill();
}

void ScaleAnimation::OnPointerDown(engine::PointerEventData&) {
    ScaleTo(originalScale * pressedScale, pressEase);
}

void ScaleAnimation::OnPointerUp(engine::PointerEventData&) {
    ScaleTo(originalScale, releaseEase);
}

void ScaleAnimation::OnPointerExit(engine::PointerEventData&) {
    ScaleTo(originalScale, releaseEase);
}

void ScaleAnimation::ScaleTo(engine::Vector3 target, engine::Ease ease) {
    scaleTween = engine::DOScale(transform(), target, duration).SetEase(ease).SetUpdate(true);
}

}  // namespace UI::Components
