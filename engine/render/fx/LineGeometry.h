#pragma once
// Triangles for a polyline of some width: two vertices per point, offset along the corner's
// bisector so that segments meet without gaps; very sharp corners are capped so they do not spike.
// Widths and colours are given as functions of the distance along the line (0 at the first point,
// 1 at the last), and so is the u texture coordinate (v runs 0..1 across).
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine {

struct LineGeometry {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Consecutive repeated points are dropped; fewer than two distinct points give no triangles.
// `loop` joins the last point back to the first.
void BuildLineGeometry(std::span<const Vector2> points, bool loop, const std::function<float(float)>& width,
                       const std::function<Color(float)>& color, LineGeometry& out);

// The longest a corner's offset may grow, in half widths.
inline constexpr float kMaxMiter = 4.0f;

}  // namespace engine
