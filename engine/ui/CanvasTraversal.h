#pragma once
// Walks a canvas's tree in draw order (depth first, children in order, later on top), carrying
// what the canvas groups and masks above each graphic say. Drawing and pointer raycasts both go
// through it, so what a pointer hits is exactly what is drawn where it points.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

struct GraphicVisit {
    Graphic* graphic = nullptr;
    float alpha = 1;             // product of the canvas groups' alpha
    bool blocksRaycasts = true;  // every canvas group above lets raycasts hit
    bool clipped = false;        // under a RectMask2D
    Rect clip;                   // the intersected mask rectangles, screen pixels
};

// Calls `visit` for every active and enabled graphic under `canvas`, in draw order.
void ForEachGraphic(const Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit);

// True when `p` is inside a clip rectangle (an empty one contains nothing).
bool ClipContains(const Rect& clip, Vector2 p);
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace engine
