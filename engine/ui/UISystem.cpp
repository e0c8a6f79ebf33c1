/*
 * Keeps the list of canvases and takes them through each frame: UpdateCanvases fits and lays them
 * out, then DrawScreen records and presents them. Both ask RootCanvases, so they share one filter
 * and one order. The list also decides whether this object is a screen drawer: the first canvas
 * adds it and the last one to leave removes it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

UISystem& UISystem::Get() {
    return Runtime::Current().GetOrCreateSubsystem<UISystem>();
}

UISystem* UISystem::TryGet() {
    // Gives null when there is no runtime or no UI system yet, where Get would create the system.
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSubsystem<UISystem>() : nullptr;
}

void UISystem::DrawScreen(RenderContext& ctx) {
    drawn_.Begin();
    for (Canvas* canvas : RootCanvases()) CanvasRenderer::Record(*canvas, drawn_.list());
    ctx.SetSpace(RenderSpace::Screen);
    drawn_.Present(ctx, cacheOnSoftwareRenderer);
}

// The UI draws while it has canvases. Canvases leave before the subsystems go at tear-down, so
// the render system is never left holding this drawer.
void UISystem::Register(Canvas* canvas) {
    for (auto& c : canvases_)
        if (c.Get() == canvas) return;
    if (canvases_.empty()) RenderSystem::Get().AddScreenDrawer(this);
    canvases_.emplace_back(canvas);
}

void UISystem::Unregister(Canvas* canvas) {
    // References that have gone empty are dropped as well, so they cannot keep the list from
    // counting as empty below.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == canvas; }),
                    canvases_.end());
    if (canvases_.empty())
        if (RenderSystem* rs = RenderSystem::TryGet()) rs->RemoveScreenDrawer(this);
}

std::vector<Canvas*> UISystem::RootCanvases() {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->isRootCanvas())
            out.push_back(canvas);
    // A lower sortingOrder is drawn first. On a tie the canvas with the higher enable sequence
    // comes later and so lies on top.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSequence() < b->enableSequence();
    });
    return out;
}

void UISystem::UpdateCanvases() {
    for (Canvas* canvas : RootCanvases()) {
        // The root's rectangle has to be current before the layout of its tree is worked out from
        // it.
        canvas->UpdateRect();
        LayoutRebuilder::RebuildTree(canvas->rectTransform());
    }
}

}  // namespace engine
