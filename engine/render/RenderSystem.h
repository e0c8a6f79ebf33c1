#pragma once
// RenderSystem: the render phase of the frame loop. Each frame it draws every camera that draws to
// the screen (in depth order), each clearing to its background and drawing its sorted drawables,
// then the screen drawers (UI) on top. Cameras rendering into a RenderTexture go through
// RenderCamera, which draws the world only. Without a graphics device it does nothing.
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Camera;
class Drawable;
class RenderTexture;
class ScreenDrawer;

class RenderSystem : public Subsystem {
public:
    // The render system of the current runtime (created on first use).
    static RenderSystem& Get();
    static RenderSystem* TryGet();

    int Order() const override { return 0; }
    void Render() override;

    // Draws `camera`'s view of the world into `target`, or into the back buffer when target is null.
    bool RenderCamera(const Camera& camera, RenderTexture* target);

    void AddScreenDrawer(ScreenDrawer* drawer);
    void RemoveScreenDrawer(ScreenDrawer* drawer);

    // The drawables `camera` draws (active, enabled, in its culling mask), in draw order. With a
    // view, those whose bounds miss it are left out (and counted in *culled).
    std::vector<Drawable*> CollectDrawables(const Camera* camera, const CameraView* cullTo = nullptr,
                                            int* culled = nullptr);

    // Totals of the last Render().
    const RenderStats& lastFrameStats() const { return lastStats_; }
    // When false, Render() leaves the back buffer alone (headless runs that only take captures).
    bool drawToBackBuffer = true;

private:
    void DrawWorld(RenderContext& ctx, const Camera& camera);

    std::vector<ScreenDrawer*> screenDrawers_;
    RenderStats lastStats_;
};

}  // namespace engine
