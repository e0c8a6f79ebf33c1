/*
 * Compares the frame just recorded with the last one, then draws its triangles, captures them or
 * replays the capture. With caching possible and the capture working, a new frame shown three
 * times and then changed goes Direct, Captured, Cached, Direct.
 */
#include "engine/render/RepeatedDraw.h"

#include <utility>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderContext.h"

namespace engine {

void RepeatedDraw::Present(RenderContext& ctx, bool allowCache) {
    frame_.Finish();
    GraphicsDevice& device = ctx.device();
    const int space = static_cast<int>(ctx.space());
    const bool repeated = frame_ == previous_ && ctx.view() == previousView_ && space == previousSpace_;
    const bool cacheable = allowCache && device.software() && LayerCache::DrawingToBackBuffer(device);
    if (!cacheable || !repeated) {
        // Dropping the picture makes a later repeat capture afresh instead of showing an older
        // frame.
        cache_.Invalidate();
        frame_.Draw(ctx);
        lastPath_ = Path::Direct;
    } else if (cache_.Holds(device)) {
        cache_.Draw(device, ctx.mutableStats());
        lastPath_ = Path::Cached;
    } else if (cache_.BeginCapture(device)) {
        frame_.Draw(ctx);
        if (cache_.EndCapture(device)) {
            cache_.Draw(device, ctx.mutableStats());
            lastPath_ = Path::Captured;
        } else {
            frame_.Draw(ctx);  // the picture went to the target only
            lastPath_ = Path::Direct;
        }
    } else {
        frame_.Draw(ctx);
        lastPath_ = Path::Direct;
    }
    // Swapping keeps this frame for the next comparison without a copy; list() then holds older
    // triangles until Begin clears them.
    std::swap(frame_, previous_);
    previousView_ = ctx.view();
    previousSpace_ = space;
}

}  // namespace engine
