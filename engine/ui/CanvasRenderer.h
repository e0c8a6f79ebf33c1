#pragma once
// Draws a canvas's graphics into a screen-space render context, in draw order, clipped by their
// masks, tinted and faded. Consecutive graphics with the same texture and clip go out as one
// batch. Record adds them to a draw list instead (DrawList), which the UI compares from frame to
// frame before it draws.
namespace engine {

class Canvas;
class DrawList;
class RenderContext;

class CanvasRenderer {
public:
    static void Draw(RenderContext& ctx, const Canvas& canvas);
    // Appends the canvas's graphics, in screen pixels, to `list` (Finish it once every canvas is in).
    static void Record(const Canvas& canvas, DrawList& list);
};

}  // namespace engine
