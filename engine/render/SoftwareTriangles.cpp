#include "engine/render/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Whole texel coordinates of one axis of a triangle, each in [0, size], the largest moved out by
// one when they differ (SDL pulls exactly those back in).
void TexelCoords(const float (&t)[3], int size, float (&out)[3]) {
    float s[3];
    for (int e = 0; e < 3; ++e) s[e] = std::round(std::clamp(t[e], 0.0f, 1.0f) * float(size));
    const float hi = std::max({s[0], s[1], s[2]}), lo = std::min({s[0], s[1], s[2]});
    for (int e = 0; e < 3; ++e) {
        float texel = s[e] + (s[e] == hi && hi > lo ? 1.0f : 0.0f);
        // SDL multiplies by the padded size (size + 1) and truncates: aim at the texel's middle
        // so rounding cannot drop it, except at the far edge, where uv must not pass 1.
        const float padded = float(size + 1);
        out[e] = texel >= padded ? 1.0f : (texel + 0.5f) / padded;
    }
}

}  // namespace

void SoftwareTriangles::Build(std::span<const float> xy, std::span<const float> uv,
                              std::span<const uint8_t> rgba, std::span<const int> indices, int width,
                              int height) {
    xy_.clear();
    uv_.clear();
    rgba_.clear();
    indices_.clear();
    const size_t n = std::min({xy.size() / 2, uv.size() / 2, rgba.size() / 4});
    if (width <= 0 || height <= 0) return;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int k[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::any_of(k, k + 3, [&](int i) { return i < 0 || size_t(i) >= n; })) continue;
        float u[3], v[3], su[3], sv[3];
        for (int e = 0; e < 3; ++e) {
            u[e] = uv[size_t(k[e]) * 2];
            v[e] = uv[size_t(k[e]) * 2 + 1];
        }
        TexelCoords(u, width, su);
        TexelCoords(v, height, sv);
        for (int e = 0; e < 3; ++e) {
            const size_t i = size_t(k[e]);
            xy_.insert(xy_.end(), {xy[i * 2], xy[i * 2 + 1]});
            uv_.insert(uv_.end(), {su[e], sv[e]});
            rgba_.insert(rgba_.end(), rgba.begin() + long(i * 4), rgba.begin() + long(i * 4 + 4));
            indices_.push_back(int(indices_.size()));
        }
    }
}

}  // namespace engine
