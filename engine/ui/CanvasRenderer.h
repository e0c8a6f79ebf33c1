#pragma once
// Draws a canvas's graphics into a screen-space render context, in draw order, clipped by their
// masks, tinted and faded. Consecutive graphics with the same texture and clip go out as one
// batch.
namespace engine {

class Canvas;
class RenderContext;

class CanvasRenderer {
public:
    static void Draw(RenderContext& ctx, const Canvas& canvas);
};

}  // namespace engine
