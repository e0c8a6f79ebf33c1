#pragma once
// ScrollRect: drags its content rectangle inside a viewport (put a RectMask2D on the viewport to
// clip). Elastic lets the content be pulled past its edges with growing resistance and springs it
// back (elasticity is the spring's smoothing time); Clamped stops at the edges; Unrestricted does
// neither. After a drag the content keeps moving (inertia), slowing by decelerationRate per
// second. Time is real time, so lists scroll while the game is paused.
//
// The content must be a child of the viewport. Positions are normalised as 0 = left / bottom and
// 1 = right / top of the scrollable range.
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    TY_TYPE(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 40;     // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnDisable() override;

    // How far the content must move (in its parent's units) to sit inside the viewport after
    // moving by `delta`; zero when Unrestricted.
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect() const;
    // The viewport's rectangle and the content's bounds in the viewport's space; content smaller
    // than the viewport counts as viewport-sized (around its pivot), so it rests at its pivot side.
    void ComputeBounds(Bounds& view, Bounds& content) const;
    void UpdateBounds() { ComputeBounds(viewBounds_, contentBounds_); }
    Vector2 OffsetFor(const Bounds& view, const Bounds& content, Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Vector2 velocity_{};
    Vector2 pointerStartLocalCursor_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    Bounds viewBounds_{}, contentBounds_{}, prevViewBounds_{}, prevContentBounds_{};
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
