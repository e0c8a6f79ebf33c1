#pragma once
// Slider: a value in [minValue, maxValue] set by pressing or dragging along its track. The fill
// rectangle stretches from the start to the value and the handle sits at the value (both by their
// anchors, inside their parents). Pressing on the handle keeps the grab offset, so the handle does
// not jump; pressing elsewhere moves the value to the pointer.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    TY_TYPE(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const;
    // Clamps (and rounds for wholeNumbers); raises onValueChanged when the value changed.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void Update() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag() const;
    int axis() const;
    bool reversed() const;

    float value_ = 0;
    Vector2 offset_{};
};

}  // namespace engine
