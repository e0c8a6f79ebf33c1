#pragma once
// UISystem: the UI's place in the frame loop. It keeps the enabled canvases and, in the render
// phase before anything draws, fits the root canvases to the screen and lays out their elements,
// then draws them over the world (as one screen drawer, in the same order pointers hit them).
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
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

private:
    std::vector<Ref<Canvas>> canvases_;
    uint64_t sequence_ = 0;
};

}  // namespace engine
