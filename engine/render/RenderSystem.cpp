/*
 * Renders a frame in layers: cameras with a target texture first, then the cameras that draw to
 * the back buffer, then the screen drawers on top. That order lets the later passes show textures
 * drawn in the same frame. A camera pass gathers the drawables that its layer mask and view let
 * through and draws them through a RenderContext of its own. Render clears lastStats_ at the
 * start, and the passes add their counts to it.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenDrawer.h"

namespace engine {

namespace {
// Touching edges count as overlap, so bounds of zero width or height on the border of the view are
// still drawn.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}
uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Accumulate(RenderStats& total, const RenderStats& s) {
    total.drawCalls += s.drawCalls;
    total.triangles += s.triangles;
    total.culled += s.culled;
}
}  // namespace

// Creates the subsystem on first use, whereas TryGet returns null when there is no runtime or no
// render system yet.
RenderSystem& RenderSystem::Get() {
    return Runtime::Current().GetOrCreateSubsystem<RenderSystem>();
}

RenderSystem* RenderSystem::TryGet() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetSubsystem<RenderSystem>() : nullptr;
}

// Adding a drawer twice has no effect, so it draws once per frame and one removal is enough.
void RenderSystem::AddScreenDrawer(ScreenDrawer* drawer) {
    if (std::find(screenDrawers_.begin(), screenDrawers_.end(), drawer) == screenDrawers_.end())
        screenDrawers_.push_back(drawer);
}

void RenderSystem::RemoveScreenDrawer(ScreenDrawer* drawer) {
    screenDrawers_.erase(std::remove(screenDrawers_.begin(), screenDrawers_.end(), drawer),
                         screenDrawers_.end());
}

std::vector<Drawable*> RenderSystem::CollectDrawables(const Camera* camera, const CameraView* cullTo,
                                                      int* culled) {
    Rect visible = cullTo ? cullTo->VisibleWorldBounds() : Rect{};
    // Without a camera, drawables of all layers pass.
    const uint32_t mask = camera ? uint32_t(camera->cullingMask) : ~0u;
    return CollectInDrawOrder([&](const Drawable& d) {
        // Masking with 31 keeps the shift within 32 bits. Layer 3 tests bit value 8.
        if (!(mask & (1u << (d.gameObject()->GetLayer() & 31)))) return false;
        Rect b;
        // A drawable that reports no bounds is never culled, because nothing shows that it is off
        // the target.
        if (cullTo && d.GetWorldBounds(b) && !Overlaps(b, visible)) {
            if (culled) ++*culled;
            return false;
        }
        return true;
    });
}

void RenderSystem::DrawWorld(RenderContext& ctx, const Camera& camera) {
    std::vector<Drawable*> list = CollectDrawables(&camera, &ctx.view(), &ctx.mutableStats().culled);
    for (Drawable* d : list) {
        // Set again for each drawable, since the one before may have switched the shared context
        // to screen space.
        ctx.SetSpace(RenderSpace::World);
        d->Draw(ctx);
    }
}

bool RenderSystem::RenderCamera(const Camera& camera, RenderTexture* target) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return false;
    SDL_Renderer* r = device->renderer();
    SDL_Texture* native = nullptr;
    if (target) {
        native = target->NativeHandle(*device);
        // Both failures return before the render target is switched.
        if (!native) return false;
    }
    SDL_SetRenderTarget(r, native);
    int w = target ? target->width() : device->width();
    int h = target ? target->height() : device->height();
    if (camera.clearBackground) {
        const Color& c = camera.backgroundColor;
        SDL_SetRenderDrawColor(r, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_RenderClear(r);
    }
    {
        // The inner scope destroys the context, and with it any clip still set, while this
        // camera's target is still bound.
        RenderContext ctx(*device, camera.ViewFor(w, h), &camera);
        DrawWorld(ctx, camera);
        Accumulate(lastStats_, ctx.stats());
    }
    SDL_SetRenderTarget(r, nullptr);
    return true;
}

void RenderSystem::Render() {
    lastStats_ = {};
    GraphicsDevice* device = GraphicsDevice::Current();
    if (!device) return;
    std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* c : cameras)
        if (c->targetTexture) RenderCamera(*c, c->targetTexture.get());
    if (!drawToBackBuffer) return;

    SDL_Renderer* r = device->renderer();
    SDL_SetRenderTarget(r, nullptr);
    bool any = false;
    for (Camera* c : cameras)
        if (!c->targetTexture) {
            // Only the first back-buffer camera needs this: its pass would otherwise draw over
            // undefined contents. Later cameras that do not clear are meant to lie over the
            // earlier ones.
            if (!any && !c->clearBackground) {
                SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
                SDL_RenderClear(r);
            }
            RenderCamera(*c, nullptr);
            any = true;
        }
    // With no back-buffer camera the screen is still cleared, so the drawers do not paint over old
    // contents.
    if (!any) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }

    // Sorting a copy lets drawers add or remove entries while drawing; one added now waits for the
    // next frame. The stable sort keeps drawers of equal order in the order they were added.
    std::vector<ScreenDrawer*> drawers = screenDrawers_;
    std::stable_sort(drawers.begin(), drawers.end(), [](ScreenDrawer* a, ScreenDrawer* b) {
        return a->ScreenDrawOrder() < b->ScreenDrawOrder();
    });
    CameraView screen;
    screen.pixelWidth = device->width();
    screen.pixelHeight = device->height();
    screen.orthographicSize = screen.pixelHeight * 0.5f;  // one unit per pixel, for completeness
    screen.center = {screen.pixelWidth * 0.5f, screen.pixelHeight * 0.5f};
    // All drawers share this context, so a clip that one leaves pushed would also cut the next.
    RenderContext ctx(*device, screen, Camera::main());
    for (ScreenDrawer* d : drawers) {
        // A drawer removed by an earlier one this frame is skipped.
        if (std::find(screenDrawers_.begin(), screenDrawers_.end(), d) == screenDrawers_.end()) continue;
        ctx.SetSpace(RenderSpace::Screen);
        d->DrawScreen(ctx);
    }
    Accumulate(lastStats_, ctx.stats());
}

}  // namespace engine
