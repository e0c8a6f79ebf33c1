#pragma once
// RenderContext: what a Drawable (and the UI, and effects) draws with during one render pass into
// one target (the screen or a RenderTexture). It offers a few primitives in the current space:
//
//   RenderSpace::World   coordinates in world units, projected by the pass's camera (orthographic:
//                        a 3D world matrix is applied and z dropped, so a turn about x or y
//                        foreshortens and a negative scale mirrors).
//   RenderSpace::Screen  target pixels, origin bottom-left, y up (the same as Input and Screen).
//                        Clip rects are pixel rectangles in this space. Camera renders into targets
//                        never run screen-space drawers, so screenshots show only the world.
//
// Texture coordinates (uv) are in [0, 1] with (0, 0) at the texture's bottom-left. Colours tint
// (multiply) the texture; alpha fades. A null texture draws the colour alone.
//
// Typical use in a Drawable:
//   void Draw(RenderContext& ctx) override {
//       ctx.DrawSprite(*sprite, transform()->localToWorldMatrix(), color);
//   }
// Particles, lines, tile maps and flip-book frames build vertex lists and call DrawGeometry.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Math3D.h"
#include "engine/render/CameraView.h"
#include "engine/render/SoftwareTriangles.h"

namespace engine {

class Camera;
class GraphicsDevice;
class Sprite;
class Texture;

enum class RenderSpace { World, Screen };
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// One vertex of DrawGeometry: position in the current space, colour, texture coordinate.
struct Vertex {
    Vector2 position;
    Color color = Color::White();
    Vector2 uv;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;  // drawables skipped because their bounds were off-target
};

class RenderContext {
public:
    RenderContext(GraphicsDevice& device, const CameraView& view, const Camera* camera = nullptr);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    GraphicsDevice& device() const { return device_; }
    // The camera of this pass (null for a screen-only pass) and its world-to-pixel mapping.
    const Camera* camera() const { return camera_; }
    const CameraView& view() const { return view_; }
    int targetWidth() const { return view_.pixelWidth; }
    int targetHeight() const { return view_.pixelHeight; }

    RenderSpace space() const { return space_; }
    void SetSpace(RenderSpace space) { space_ = space; }
    // A point of the current space in target pixels (origin bottom-left).
    Vector2 ToPixel(Vector2 p) const;
    // Visible area in the current space (world bounds, or the target's pixel rect), for culling.
    Rect VisibleBounds() const;

    // A sprite with its pivot at the origin of `localToWorld` (a transform's world matrix).
    void DrawSprite(const Sprite& sprite, const Matrix4x4& localToWorld, Color tint = Color::White(),
                    bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Alpha);
    // A rectangle `local` of a local space mapped by `matrix` into the current space, textured
    // with the `uv` part of `texture` (or plain colour when texture is null).
    void DrawTexturedQuad(const Texture* texture, const Matrix4x4& matrix, Rect local, Rect uv,
                          Color tint = Color::White(), BlendMode blend = BlendMode::Alpha);
    // A quad from four corners in the current space: bottom-left, bottom-right, top-right, top-left
    // of the uv rect.
    void DrawQuad(const Texture* texture, const Vector2 (&corners)[4], Rect uv, Color tint = Color::White(),
                  BlendMode blend = BlendMode::Alpha);
    // Indexed triangles (three indices per triangle) with per-vertex colour.
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend = BlendMode::Alpha);

    // Debug and UI helpers in the current space.
    void FillRect(Rect rect, Color color);
    void DrawRect(Rect rect, Color color);             // 1-pixel outline
    void DrawLine(Vector2 a, Vector2 b, Color color);  // 1 pixel wide

    // Clipping to pixel rectangles (screen space, origin bottom-left); nested clips intersect.
    void PushClipRect(Rect pixels);
    void PopClipRect();

    const RenderStats& stats() const { return stats_; }
    RenderStats& mutableStats() { return stats_; }

private:
    void ApplyClip();
    bool DrawQuadAsCopy(const Texture* texture, const Vector2 (&corners)[4], Rect uv, Color tint,
                        BlendMode blend);
    // A turned or mirrored copy drawn straight into a software back buffer's pixels; false when
    // the device cannot take it (SDL then draws it).
    bool DrawTurnedDirect(const Texture& texture, const Vector2 (&pixels)[4], Rect uv, const int (&source)[4],
                          const uint8_t (&tint)[4]);
    // The current clip in target pixels, rows from the top: x, y, width, height.
    void ClipPixels(int (&rect)[4]) const;
    void Submit(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                BlendMode blend);

    GraphicsDevice& device_;
    CameraView view_;
    const Camera* camera_;
    RenderSpace space_ = RenderSpace::World;
    std::vector<Rect> clips_;
    std::vector<float> scratchXY_;
    std::vector<uint8_t> scratchColor_;  // RGBA per vertex
    std::vector<float> scratchUV_;
    SoftwareTriangles software_;  // textured triangles prepared for SDL's software renderer
    RenderStats stats_;
};

}  // namespace engine
