#pragma once
// LayerCache: a screen-space layer (the UI) kept as a picture, for software renderers: drawing a
// full-screen UI of textured triangles every frame costs far more there than putting back the
// pixels it gave. BeginCapture points the renderer at an offscreen target cleared to transparent;
// what is drawn until EndCapture lands there instead of the back buffer. EndCapture reads the
// target back and splits it into tiles (LayerTiles); Draw then blends the picture over whatever the
// back buffer holds, as drawing the layer there would have. Where the back buffer's pixels can be
// written directly, Draw copies the picture's opaque stretches and blends its translucent ones
// there itself (with SDL's arithmetic, so the pixels are the same), skipping every clear pixel.
// The cache knows nothing of what was drawn: its owner decides when the picture is stale and
// captures again.
#include <cstdint>
#include <vector>

#include "engine/render/LayerTiles.h"

struct SDL_Texture;

namespace engine {

class GraphicsDevice;
struct RenderStats;

class LayerCache {
public:
    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Whether a finished picture made on `device` at its current size is held.
    bool Holds(const GraphicsDevice& device) const;
    // Sends drawing into the cleared offscreen target. False (nothing changed) when the device
    // cannot draw into one.
    bool BeginCapture(GraphicsDevice& device);
    // Back to the back buffer; the picture drawn since BeginCapture is kept. False when it could
    // not be read back (the cache then holds nothing).
    bool EndCapture(GraphicsDevice& device);
    // Blends the held picture over the back buffer.
    void Draw(GraphicsDevice& device, RenderStats& stats) const;
    // Whether the renderer draws into the back buffer now (not into a render texture).
    static bool DrawingToBackBuffer(GraphicsDevice& device);
    // Forgets the picture (the device textures stay for the next capture).
    void Invalidate() { held_ = false; }

    // The parts of the picture Draw puts back.
    const std::vector<LayerRun>& runs() const { return runs_; }

    // One row's stretch of the picture that is not clear: copied when opaque, blended otherwise.
    struct Span {
        int y = 0, x0 = 0, x1 = 0;
        bool opaque = false;
    };
    // What Draw writes straight into a software back buffer's pixels, row by row.
    const std::vector<Span>& spans() const { return spans_; }

    // Side of the square tiles the picture is split into, in pixels.
    static constexpr int kTile = 32;

private:
    bool Prepare(GraphicsDevice& device);
    void Drop();
    void FindSpans();
    // Puts the picture back into the back buffer's pixels; false when the device cannot.
    bool DrawDirect(GraphicsDevice& device, RenderStats& stats) const;

    SDL_Texture* target_ = nullptr;   // drawn into
    SDL_Texture* picture_ = nullptr;  // the straight-colour copy that is drawn
    uint64_t device_ = 0;
    int width_ = 0, height_ = 0;
    bool held_ = false;
    std::vector<uint32_t> pixels_;
    std::vector<LayerRun> runs_;
    std::vector<Span> spans_;
};

}  // namespace engine
