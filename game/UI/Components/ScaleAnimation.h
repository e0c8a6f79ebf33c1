#pragma once
// Press feedback for a button: it grows to pressedScale × its resting scale while pressed and
// springs back when released or left. The tweens run on real time. The resting scale keeps any
// mirroring (a slot facing left rests at (-1, 1, 1) and grows to (-1.2, 1.2, 1.2)).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"

namespace UI::Components {

class ScaleAnimation : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
    TY_TYPE(ScaleAnimation)
public:
    float pressedScale = 1.2f;
    float duration = 0.1f;
    engine::Ease pressEase = engine::Ease::OutQuad;
    engine::Ease releaseEase = engine::Ease::OutElastic;
    engine::Vector3 originalScale{1, 1, 1};
    engine::Tween scaleTween;

    void SetOriginalScale(engine::Vector3 scale) { originalScale = scale; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void ScaleTo(engine::Vector3 target, engine::Ease ease);
};

}  // namespace UI::Components
