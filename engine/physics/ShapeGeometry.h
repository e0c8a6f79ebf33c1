#pragma once
// Geometry shared by the colliders: the 2D affine map from a collider's own space into its body's
// space (scale and mirroring included), the convex pieces a collider is made of, and the convex
// decomposition of simple polygons.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// p' = c0 * p.x + c1 * p.y + t
struct Affine2 {
    Vector2 c0{1, 0};
    Vector2 c1{0, 1};
    Vector2 t{};

    Vector2 Apply(Vector2 p) const { return c0 * p.x + c1 * p.y + t; }
    Vector2 ApplyVector(Vector2 v) const { return c0 * v.x + c1 * v.y; }
    float Determinant() const { return c0.x * c1.y - c1.x * c0.y; }
    float ScaleX() const { return c0.Magnitude(); }
    float ScaleY() const { return c1.Magnitude(); }
    // The larger axis scale: how a circle's radius grows.
    float MaxScale() const;
    bool NearlyEquals(const Affine2& o, float eps = 1e-5f) const;
};

// One convex piece in body space: a circle, or a convex polygon of 3 to 8 vertices.
struct ShapePiece {
    bool circle = false;
    Vector2 center;  // circles
    float radius = 0;
    std::vector<Vector2> points;  // polygons, in any winding
};

// Cuts a simple polygon (no self-crossings, either winding, at least 3 points) into convex pieces
// of at most `maxVertices` each. Returns false with *error when the polygon cannot be cut (too few
// points, zero area, crossing edges).
bool ConvexDecompose(const std::vector<Vector2>& polygon, int maxVertices,
                     std::vector<std::vector<Vector2>>& out, std::string* error = nullptr);

// Signed area (positive when counter-clockwise).
float SignedArea(const std::vector<Vector2>& polygon);
bool IsConvex(const std::vector<Vector2>& polygon);

}  // namespace engine
