#pragma once
// RectTransform: the layout rectangle of a UI element. It sits beside the object's Transform and
// drives its local position: the pivot of the rectangle is the Transform's origin, placed at
// `anchoredPosition` from the anchor reference point inside the parent's rectangle. Rotation and
// scale (negative mirrors) stay on the Transform. Code that moves the Transform directly (tweens,
// SetParent keeping the world pose) is read back into anchoredPosition. When an element wakes (a
// template clone, a scene object) its anchoredPosition places it: a template's "position" for a UI
// element is overridden, so templates give anchoredPosition instead.
//
// Coordinates: x right, y up, like the screen (origin bottom-left). A screen-space canvas maps its
// units to screen pixels, so world positions of UI elements are screen pixels.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Component {
    TY_TYPE(RectTransform)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    // Keeps anchoredPosition: the rectangle moves around its new pivot.
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    Vector2 size() const { return {rect().width, rect().height}; }
    // The parent's rectangle in the parent's local space (empty at the origin without a parent rect).
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen-aligned bounds of the world corners (screen pixels for a screen-space canvas).
    Rect WorldRect() const;

    // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Writes the Transform's local position from the rectangle, and updates the children whose
    // rectangles depend on this one. Runs automatically after every change.
    void Apply();

    void Awake() override { Apply(); }
    void OnTransformChanged() override;

private:
    Vector2 AnchorReference(const Rect& parent) const;
    void ApplyChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};

    Vector2 appliedLocal_{};  // the local position last written, to tell our writes from others'
    Rect propagatedRect_{};   // the rect the children were last updated for
    bool applied_ = false;
    bool applying_ = false;
};

// Conversions between screen points and rectangles of screen-space canvases.
class RectTransformUtility {
public:
    // The point in `rect`'s local space under a screen point; false when the element is scaled to
    // nothing along an axis (the point has no local position).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2* local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // Screen position of a world point of a screen-space canvas (they coincide).
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return {worldPoint.x, worldPoint.y}; }
};

}  // namespace engine
