#pragma once
// RepeatedDraw: what one drawer draws into the back buffer, kept as a picture (LayerCache) on a
// software renderer while it repeats. Each frame the drawer records its triangles into list()
// and calls Present. A frame whose list (or view) differs from the last one draws directly, so an
// animation costs what it did; the first frame that repeats its predecessor captures the picture,
// and later repeats only put it back. The list holds everything that reaches the pixels, so
// nothing the drawer shows has to report its changes. Passes into a render texture (captures,
// screenshots) always draw directly.
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/LayerCache.h"

namespace engine {

class RenderContext;

class RepeatedDraw {
public:
    enum class Path { Direct, Captured, Cached };

    // The list to record this frame's triangles into (cleared by Begin).
    DrawList& list() { return frame_; }
    void Begin() { frame_.Clear(); }
    // Draws what was recorded since Begin into `ctx`; `allowCache` false draws directly.
    void Present(RenderContext& ctx, bool allowCache = true);
    // How the last Present reached the target.
    Path lastPath() const { return lastPath_; }

private:
    DrawList frame_, previous_;
    CameraView previousView_;
    int previousSpace_ = -1;
    LayerCache cache_;
    Path lastPath_ = Path::Direct;
};

}  // namespace engine
