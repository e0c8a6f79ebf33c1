/*
 * Turns the drawing calls of one pass into SDL renderer calls, converting positions to target
 * pixels and flipping y because SDL counts rows from the top. Sprites, textured quads and filled
 * rectangles meet in DrawQuad, which tries a rect fill or image copy first and falls back to
 * triangles in Submit; DrawGeometry goes to Submit directly. Clip rectangles form a stack whose
 * top is already cut to those below it and is mirrored in the SDL renderer. The current space and
 * the clips persist between calls, so set the space before passing coordinates and pair pushes
 * with pops.
 */
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceBlit.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Multiply becomes SDL's MOD, which ignores source alpha, so a tint's alpha does not fade such a
// draw.
SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

RenderContext::RenderContext(GraphicsDevice& device, const CameraView& view, const Camera* camera)
    : device_(device), view_(view), camera_(camera) {}

// The clip is state of the SDL renderer and outlives this object, so a clip still pushed here
// would cut whatever is drawn next.
RenderContext::~RenderContext() {
    if (!clips_.empty()) SDL_RenderSetClipRect(device_.renderer(), nullptr);
}

Vector2 RenderContext::ToPixel(Vector2 p) const {
    return space_ == RenderSpace::World ? view_.WorldToPixel(p) : p;
}

Rect RenderContext::VisibleBounds() const {
    if (space_ == RenderSpace::World) return view_.VisibleWorldBounds();
    return {0, 0, float(view_.pixelWidth), float(view_.pixelHeight)};
}

void RenderContext::DrawSprite(const Sprite& sprite, const Matrix4x4& localToWorld, Color tint, bool flipX,
                               bool flipY, BlendMode blend) {
    Rect uv = sprite.uvRect();
    // A flip keeps the geometry and reverses the uv rect: x 0.25 with width 0.5 becomes x 0.75
    // with width -0.5, the same texels read from right to left. DrawQuadAsCopy recognises a
    // mirrored rect by this negative size.
    if (flipX) {
        uv.x += uv.width;
        uv.width = -uv.width;
    }
    if (flipY) {
        uv.y += uv.height;
        uv.height = -uv.height;
    }
    DrawTexturedQuad(sprite.texture().get(), localToWorld, sprite.localBounds(), uv, tint, blend);
}

void RenderContext::DrawTexturedQuad(const Texture* texture, const Matrix4x4& matrix, Rect local, Rect uv,
                                     Color tint, BlendMode blend) {
    auto at = [&](float x, float y) -> Vector2 { return matrix.MultiplyPoint(Vector3{x, y, 0}); };
    const Vector2 corners[4] = {at(local.xMin(), local.yMin()), at(local.xMax(), local.yMin()),
                                at(local.xMax(), local.yMax()), at(local.xMin(), local.yMax())};
    DrawQuad(texture, corners, uv, tint, blend);
}

void RenderContext::DrawQuad(const Texture* texture, const Vector2 (&corners)[4], Rect uv, Color tint,
                             BlendMode blend) {
    // True means the quad is dealt with, which includes the cases where there is nothing to draw.
    if (DrawQuadAsCopy(texture, corners, uv, tint, blend)) return;
    const Vertex v[4] = {{corners[0], tint, {uv.xMin(), uv.yMin()}},
                         {corners[1], tint, {uv.xMax(), uv.yMin()}},
                         {corners[2], tint, {uv.xMax(), uv.yMax()}},
                         {corners[3], tint, {uv.xMin(), uv.yMax()}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, v, kIndices, blend);
}

// A quad that is a rectangle on the target (turned, stretched or mirrored, but not sheared) is drawn
// as one image copy: SDL's software renderer copies images several times faster than it fills
// triangles. Plain colour rectangles that sit square on the target become rect fills.
bool RenderContext::DrawQuadAsCopy(const Texture* texture, const Vector2 (&corners)[4], Rect uv, Color tint,
                                   BlendMode blend) {
    const float h = float(view_.pixelHeight);
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 px = ToPixel(corners[i]);
        p[i] = {px.x, h - px.y};  // SDL's rows count from the top
    }
    const Vector2 e1 = p[1] - p[0], e2 = p[3] - p[0];  // along u, along v
    const float l1 = e1.Magnitude(), l2 = e2.Magnitude();
    // Besides skipping invisible quads, this keeps the divisions by l1 and l2 below away from
    // zero.
    if (l1 < 1e-3f || l2 < 1e-3f) return true;                            // nothing to see
    // The dot product is l1 * l2 * cos of the corner angle, so scaling the tolerance by both
    // lengths makes it independent of size: about 0.06 degrees away from a right angle is
    // accepted.
    if (std::fabs(Vector2::Dot(e1, e2)) > 1e-3f * l1 * l2) return false;  // sheared: triangles
    const Vector2 centre = p[0] + (e1 + e2) * 0.5f;
    SDL_Renderer* r = device_.renderer();
    const SDL_Color c{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};

    if (!texture) {
        bool square = std::fabs(e1.x) < 1e-3f || std::fabs(e1.y) < 1e-3f;
        if (!square) return false;
        // One edge runs along x and the other along y, in either order, so the sums pick the right
        // one even after a quarter turn: e1 = (0, -40) and e2 = (30, 0) give a 30 by 40 rectangle.
        float w = std::fabs(e1.x) + std::fabs(e2.x), hh = std::fabs(e1.y) + std::fabs(e2.y);
        SDL_FRect rect{centre.x - w / 2, centre.y - hh / 2, w, hh};
        SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &rect);
        // DrawLine sets a colour but no blend mode, so it depends on alpha blending being put back
        // here.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        stats_.drawCalls++;
        stats_.triangles += 2;
        return true;
    }

    // The source rectangle must fall on whole texture pixels.
    const float tw = float(texture->width()), th = float(texture->height());
    // Sorting the edges drops any mirroring from the source rectangle; the signs of uv.width and
    // uv.height bring it back below.
    const float u0 = std::min(uv.xMin(), uv.xMax()) * tw, u1 = std::max(uv.xMin(), uv.xMax()) * tw;
    const float v0 = std::min(uv.yMin(), uv.yMax()) * th, v1 = std::max(uv.yMin(), uv.yMax()) * th;
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    // SDL copies from an integer rectangle, so an edge at texel 10.5 would be shifted. Such quads
    // go to the triangle path, which takes fractional coordinates.
    if (!whole(u0) || !whole(u1) || !whole(v0) || !whole(v1)) return false;
    // v counts from the bottom and SDL's rows from the top: in a texture 64 high, v from 0 to 16
    // texels becomes y = 48, height 16.
    SDL_Rect src{int(std::lround(u0)), int(std::lround(th - v1)), int(std::lround(u1 - u0)),
                 int(std::lround(v1 - v0))};
    if (src.w <= 0 || src.h <= 0) return true;

    // Where the texture's right and up point on the target.
    const Vector2 right = e1 * ((uv.width < 0 ? -1.0f : 1.0f) / l1);
    const Vector2 up = e2 * ((uv.height < 0 ? -1.0f : 1.0f) / l2);
    // SDL turns clockwise on the target (y down): right = (cos a, sin a), up = (sin a, -cos a).
    double angle = std::atan2(right.y, right.x) * double(kRad2Deg);
    const float ca = std::cos(float(angle) * kDeg2Rad), sa = std::sin(float(angle) * kDeg2Rad);
    // Compares the real up with the up a pure turn would give; opposite directions mean a mirror
    // image. A left-right mirror has right = (-1, 0) and up = (0, -1), so it comes out as a turn
    // of 180 degrees plus a vertical flip.
    const bool flipV = up.x * sa - up.y * ca < 0;
    // Snaps rounding noise to exactly zero, since the tests below compare with 0 to choose the
    // plain copy.
    if (std::fabs(angle) < 1e-3) angle = 0;
    // Only alpha blending takes the direct route. When DrawTurnedDirect returns false nothing has
    // been drawn, and the SDL copy below does the work.
    if ((angle != 0 || flipV) && blend == BlendMode::Alpha) {
        const int source[4] = {src.x, src.y, src.w, src.h};
        const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
        if (DrawTurnedDirect(*texture, p, uv, source, rgba)) {
            stats_.drawCalls++;
            stats_.triangles += 2;
            return true;
        }
    }

    SDL_Texture* tex = const_cast<Texture*>(texture)->NativeHandle(device_);
    // Without a native texture the quad is dropped; returning true keeps DrawQuad from trying
    // again with triangles.
    if (!tex) return true;
    SDL_SetTextureBlendMode(tex, ToSdl(blend));
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // This is the rectangle before turning, l1 along u and l2 along v, about the quad's centre.
    // The null pivot below makes SDL turn it about that same centre.
    SDL_FRect dst{centre.x - l1 / 2, centre.y - l2 / 2, l1, l2};
    if (angle == 0 && !flipV)
        SDL_RenderCopyF(r, tex, &src, &dst);
    else
        SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    // The modulation is stored in the SDL texture, and Submit does not set it, so a tint left here
    // would colour later triangles that use this texture.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    stats_.drawCalls++;
    stats_.triangles += 2;
    return true;
}

bool RenderContext::DrawTurnedDirect(const Texture& texture, const Vector2 (&pixels)[4], Rect uv,
                                     const int (&source)[4], const uint8_t (&tint)[4]) {
    // The blit reads the texture's pixels from its Image, so a texture that holds none there has
    // to go through SDL.
    if (texture.image().Empty()) return false;
    SDL_Surface* s = device_.DirectBackBuffer();
    if (!s) return false;
    PixelTarget target;
    target.pixels = static_cast<uint32_t*>(s->pixels);
    // SDL gives the pitch in bytes, while the target counts 32-bit pixels.
    target.pitch = s->pitch / 4;
    target.width = s->w;
    target.height = s->h;
    int clip[4] = {0, 0, s->w, s->h};
    if (!clips_.empty()) ClipPixels(clip);
    // Keeps the clip inside the surface, and bounding the far edges by the near ones keeps its
    // extent from going negative. On a surface 800 wide, x = -50 with width 200 becomes 0 to 150.
    target.clipX0 = std::clamp(clip[0], 0, s->w);
    target.clipY0 = std::clamp(clip[1], 0, s->h);
    target.clipX1 = std::clamp(clip[0] + clip[2], target.clipX0, s->w);
    target.clipY1 = std::clamp(clip[1] + clip[3], target.clipY0, s->h);

    TurnedCopy copy;
    copy.x = source[0];
    copy.y = source[1];
    copy.width = source[2];
    copy.height = source[3];
    const float tw = float(texture.width()), th = float(texture.height());
    auto image = [&](float u, float v) { return Vector2{u * tw, (1 - v) * th}; };
    // Three corners fix the whole mapping. Both arrays must keep the same order, bottom-left,
    // bottom-right, top-left, which is why corner 3 goes into slot 2.
    copy.target[0] = pixels[0];
    copy.target[1] = pixels[1];
    copy.target[2] = pixels[3];
    copy.image[0] = image(uv.xMin(), uv.yMin());
    copy.image[1] = image(uv.xMax(), uv.yMin());
    copy.image[2] = image(uv.xMin(), uv.yMax());
    std::copy(std::begin(tint), std::end(tint), copy.tint);
    copy.bilinear = texture.filterMode == FilterMode::Bilinear;
    BlitTurned(target, texture.image(), copy);
    return true;
}

void RenderContext::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode blend) {
    Submit(texture, vertices, indices, blend);
}

void RenderContext::Submit(const Texture* texture, std::span<const Vertex> vertices,
                           std::span<const int> indices, BlendMode blend) {
    // Fewer than three indices make no triangle, so the call ends before any state or statistic
    // changes.
    if (vertices.empty() || indices.size() < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        // Uploading is a cache fill, not a change of what the texture is.
        tex = const_cast<Texture*>(texture)->NativeHandle(device_);
        if (!tex) return;  // released or failed: draw nothing rather than a plain block
        SDL_SetTextureBlendMode(tex, ToSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(device_.renderer(), ToSdl(blend));
    }
    const size_t n = vertices.size();
    // The scratch buffers are members so that their memory is reused from one draw to the next.
    scratchXY_.resize(n * 2);
    scratchUV_.resize(n * 2);
    scratchColor_.resize(n * 4);
    const float h = float(view_.pixelHeight);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        Vector2 p = ToPixel(v.position);
        scratchXY_[i * 2] = p.x;
        scratchXY_[i * 2 + 1] = h - p.y;  // SDL counts rows from the top
        scratchUV_[i * 2] = v.uv.x;
        scratchUV_[i * 2 + 1] = 1.0f - v.uv.y;
        scratchColor_[i * 4] = Channel(v.color.r);
        scratchColor_[i * 4 + 1] = Channel(v.color.g);
        scratchColor_[i * 4 + 2] = Channel(v.color.b);
        scratchColor_[i * 4 + 3] = Channel(v.color.a);
    }
    if (tex && device_.software()) {
        // SDL's software rasterizer maps texture coordinates its own way (see SoftwareTriangles).
        software_.Build(scratchXY_, scratchUV_, scratchColor_, indices, texture->width(), texture->height());
        // The prepared list has as many indices as vertices, so vertexCount() serves for both
        // counts. It replaces the caller's indices, while the statistics below still count the
        // caller's triangles.
        SDL_RenderGeometryRaw(device_.renderer(), tex, software_.positions().data(), int(sizeof(float) * 2),
                              reinterpret_cast<const SDL_Color*>(software_.colors().data()),
                              int(sizeof(SDL_Color)), software_.texCoords().data(), int(sizeof(float) * 2),
                              software_.vertexCount(), software_.indices().data(), software_.vertexCount(),
                              int(sizeof(int)));
    } else {
        SDL_RenderGeometryRaw(device_.renderer(), tex, scratchXY_.data(), int(sizeof(float) * 2),
                              reinterpret_cast<const SDL_Color*>(scratchColor_.data()),
                              int(sizeof(SDL_Color)), scratchUV_.data(), int(sizeof(float) * 2), int(n),
                              indices.data(), int(indices.size()), int(sizeof(int)));
    }
    // Only the untextured path changed the renderer's own blend mode; with a texture the mode was
    // set on the texture.
    if (!texture) SDL_SetRenderDrawBlendMode(device_.renderer(), SDL_BLENDMODE_BLEND);
    stats_.drawCalls++;
    stats_.triangles += int(indices.size() / 3);
}

void RenderContext::FillRect(Rect rect, Color color) {
    const Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                {rect.xMax(), rect.yMin()},
                                {rect.xMax(), rect.yMax()},
                                {rect.xMin(), rect.yMax()}};
    DrawQuad(nullptr, corners, {0, 0, 1, 1}, color);
}

void RenderContext::DrawRect(Rect rect, Color color) {
    DrawLine({rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()}, color);
    DrawLine({rect.xMax(), rect.yMin()}, {rect.xMax(), rect.yMax()}, color);
    DrawLine({rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}, color);
    DrawLine({rect.xMin(), rect.yMax()}, {rect.xMin(), rect.yMin()}, color);
}

void RenderContext::DrawLine(Vector2 a, Vector2 b, Color color) {
    SDL_Renderer* r = device_.renderer();
    Vector2 pa = ToPixel(a), pb = ToPixel(b);
    const float h = float(view_.pixelHeight);
    SDL_SetRenderDrawColor(r, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderDrawLineF(r, pa.x, h - pa.y, pb.x, h - pb.y);
    stats_.drawCalls++;
}

// Each entry is stored already cut to the one below it, so popping only has to reapply the new
// top. Rectangles that do not meet get size zero, not a negative one: 0 to 100 against 120 to 150
// gives x0 = 120, x1 = 100 and width 0.
void RenderContext::PushClipRect(Rect pixels) {
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(outer.xMin(), pixels.xMin()), y0 = std::max(outer.yMin(), pixels.yMin());
        float x1 = std::min(outer.xMax(), pixels.xMax()), y1 = std::min(outer.yMax(), pixels.yMax());
        pixels = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(pixels);
    ApplyClip();
}

// An extra pop on an empty stack changes nothing and leaves the target unclipped.
void RenderContext::PopClipRect() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    SDL_Renderer* r = device_.renderer();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    int c[4];
    ClipPixels(c);
    SDL_Rect rect{c[0], c[1], c[2], c[3]};
    if (rect.w == 0 || rect.h == 0) rect = {-1, -1, 1, 1};  // nothing visible (an empty SDL clip means none)
    SDL_RenderSetClipRect(r, &rect);
}

// Needs a non-empty stack, which both callers check first. Edges are rounded rather than sizes, so
// clips that share an edge meet without a gap or overlap. On a target 600 high, y from 100 to 250
// gives top 350, bottom 500 and height 150.
void RenderContext::ClipPixels(int (&rect)[4]) const {
    const Rect& c = clips_.back();
    int x0 = int(std::lround(c.xMin())), x1 = int(std::lround(c.xMax()));
    int top = int(std::lround(view_.pixelHeight - c.yMax())),
        bottom = int(std::lround(view_.pixelHeight - c.yMin()));
    rect[0] = x0;
    rect[1] = top;
    rect[2] = std::max(0, x1 - x0);
    rect[3] = std::max(0, bottom - top);
}

}  // namespace engine
