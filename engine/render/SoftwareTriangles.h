#pragma once
// SoftwareTriangles: textured triangles prepared for SDL's software renderer, which maps texture
// coordinates unlike a GPU. It rounds each vertex's coordinate down to a whole texel and, so that
// interpolation never reads past the texture, pulls every triangle's largest texel coordinate in
// by one. Across a quad W texels wide that squeezes W texels into the room of W - 1: each texel
// is drawn 1/(W-1) of the quad wide and the last one only on the final pixel (a 2-texel texture
// shows its first texel alone; a 16-texel one is skewed by a texel).
//
// The preparation undoes that:
//   - each vertex's texel coordinate is rounded to the nearest whole texel, and the largest one of
//     each triangle is moved out by one in advance, so that SDL's pull-in lands on the true edge;
//   - the device copy of the texture has one more column and row repeating the last ones (Texture
//     makes it so on software devices): a pixel exactly on a left or top edge of a mirrored quad
//     can now reach one texel past the edge, and reads the edge's colour there;
//   - every triangle gets three vertices of its own, so SDL never merges two triangles into an
//     image copy (its copy path would read the moved-out coordinates as a wider source, and got
//     quads turned by a quarter wrong).
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class SoftwareTriangles {
public:
    // xy: pixel positions (two floats per vertex, rows counted from the top); uv: texture
    // coordinates (two per vertex, v counted from the top); rgba: four bytes per vertex; indices:
    // three per triangle (triangles naming a missing vertex are dropped). `width` x `height` is the
    // texture's own size, without the extra column and row.
    void Build(std::span<const float> xy, std::span<const float> uv, std::span<const uint8_t> rgba,
               std::span<const int> indices, int width, int height);

    // The prepared triangles: three vertices each, indices 0, 1, 2, ... in order.
    const std::vector<float>& positions() const { return xy_; }
    const std::vector<float>& texCoords() const { return uv_; }
    const std::vector<uint8_t>& colors() const { return rgba_; }
    const std::vector<int>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(indices_.size()); }

private:
    std::vector<float> xy_, uv_;
    std::vector<uint8_t> rgba_;
    std::vector<int> indices_;
};

}  // namespace engine
