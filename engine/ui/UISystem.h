#pragma once
// UISystem: the UI's place in the frame loop. It keeps the enabled canvases and, in the render
// phase before anything draws, fits the root canvases to the screen and lays out their elements,
// then draws them over the world (as one screen drawer, in the same order pointers hit them).
//
// On a software renderer the UI is kept as a picture (RepeatedDraw): each frame the canvases are
// recorded into a draw list, and while the list stays as it was the picture is put back instead
// of drawing the triangles again. A frame whose list differs from the last one draws directly (an
// animation costs no more than before); the first frame that repeats its predecessor captures.
// The list holds everything that reaches the screen, so no element has to report its changes.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/render/RepeatedDraw.h"
#include "engine/render/ScreenDrawer.h"

namespace engine {

class Canvas;
class EventSystem;

class UISystem : public Subsystem, public ScreenDrawer {
public:
    static UISystem& Get();
    static UISystem* TryGet();

    // Before the render system draws.
    int Order() const override { return -100; }
    void Render() override { UpdateCanvases(); }
    // Draws every root canvas, back to front (called by the render system after the world).
    void DrawScreen(RenderContext& ctx) override;

    // Fits every root canvas to the screen and lays out its tree.
    void UpdateCanvases();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled root canvases, back to front.
    std::vector<Canvas*> RootCanvases();
    uint64_t NextSequence() { return ++sequence_; }

    // The event system that handles pointers (the last one enabled).
    Ref<EventSystem> currentEventSystem;

    // Whether a software renderer keeps the UI as a picture between frames that draw the same.
    bool cacheOnSoftwareRenderer = true;
    // How the last frame's UI reached the screen.
    using FramePath = RepeatedDraw::Path;
    FramePath lastFramePath() const { return drawn_.lastPath(); }

private:
    std::vector<Ref<Canvas>> canvases_;
    uint64_t sequence_ = 0;
    RepeatedDraw drawn_;
};

}  // namespace engine
