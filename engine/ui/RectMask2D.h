#pragma once
// RectMask2D: clips every element below it to its own rectangle (the screen-aligned bounds of its
// corners); nested masks intersect. Clipped-away parts are neither drawn nor hit by pointers (a
// scroll view's viewport carries one).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectMask2D : public Behaviour {
    TY_TYPE(RectMask2D)
public:
    // The clip rectangle in screen pixels.
    Rect ClipRect() const;
};

}  // namespace engine
