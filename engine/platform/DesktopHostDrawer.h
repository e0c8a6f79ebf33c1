#pragma once
// Draws the desktop host's overlays (video panel, interstitial, banner, toasts) over everything
// else, as plain rectangles with simple vector icons. A toast's text goes through the text painter,
// which the app takes from the UI toolkit so that the host writes in the game's own font (this
// module has no fonts); without one a toast shows three dots. The app registers it with the render
// system:
//
//   engine::DesktopHostDrawer drawer(host.overlays(), engine::ScreenTextPainter());
//   engine::RenderSystem::Get().AddScreenDrawer(&drawer);   // and RemoveScreenDrawer before it goes
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ScreenDrawer.h"

namespace engine {

class DesktopHostOverlays;

class DesktopHostDrawer : public ScreenDrawer {
public:
    // Draws a line of text inside a box (screen pixels, origin bottom-left).
    using TextPainter = std::function<void(RenderContext&, const std::string&, Rect, Color)>;

    explicit DesktopHostDrawer(const DesktopHostOverlays& overlays, TextPainter text = {})
        : overlays_(overlays), text_(std::move(text)) {}
    // Above the game's UI.
    int ScreenDrawOrder() const override { return 1 << 20; }
    void DrawScreen(RenderContext& ctx) override;

private:
    const DesktopHostOverlays& overlays_;
    TextPainter text_;
};

}  // namespace engine
