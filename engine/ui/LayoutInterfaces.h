#pragma once
// The interfaces of the layout system. An ILayoutElement reports the sizes it wants (a negative
// value means "no opinion": another element on the object, or the default, decides); when several
// elements on one object answer, the highest layoutPriority wins, and within one priority the largest
// value. An ILayoutController places and sizes rectangles (layout groups place their children,
// fitters their own object). The layout pass runs each frame before drawing, and on demand through
// LayoutRebuilder::ForceRebuildLayoutImmediate: first widths (bottom-up inputs, then top-down
// placement), then heights, so that heights may depend on the widths just set (wrapped text).
namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own object (fitters); it runs before the other controllers there.
class ILayoutSelfController : public ILayoutController {};

// An element that layout groups leave out when it says so.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
