#pragma once
// ScreenDrawer: something that draws over the world in screen space after every camera has drawn
// (the UI canvases, debug overlays). Drawers are called in ascending ScreenDrawOrder with the
// context in RenderSpace::Screen. They are part of what the window shows, never part of a camera's
// render into a target, so screenshots show the world only.
//
// Register with RenderSystem::AddScreenDrawer (e.g. in OnEnable) and remove before the drawer goes
// away (e.g. in OnDisable).
namespace engine {

class RenderContext;

class ScreenDrawer {
public:
    virtual ~ScreenDrawer() = default;
    virtual int ScreenDrawOrder() const { return 0; }
    virtual void DrawScreen(RenderContext& ctx) = 0;
};

}  // namespace engine
