#pragma once
// Draws the desktop host's overlays (video panel, interstitial, banner, toasts) over everything
// else, as plain rectangles with simple vector icons. The app registers it with the render system:
//
//   engine::DesktopHostDrawer drawer(host);
//   engine::RenderSystem::Get().AddScreenDrawer(&drawer);   // and RemoveScreenDrawer before it goes
#include "engine/render/ScreenDrawer.h"

namespace engine {

class DesktopHostOverlays;

class DesktopHostDrawer : public ScreenDrawer {
public:
    explicit DesktopHostDrawer(const DesktopHostOverlays& overlays) : overlays_(overlays) {}
    // Above the game's UI.
    int ScreenDrawOrder() const override { return 1 << 20; }
    void DrawScreen(RenderContext& ctx) override;

private:
    const DesktopHostOverlays& overlays_;
};

}  // namespace engine
