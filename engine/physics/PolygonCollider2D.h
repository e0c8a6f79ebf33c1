#pragma once
// A polygon collider: one simple polygon (either winding) in the object's own space. Box2D takes
// convex pieces of at most 8 corners, so other polygons are cut into such pieces; a polygon that
// cannot be cut (crossing edges, no area) is refused with an error and the collider has no shape.
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
    TY_TYPE(PolygonCollider2D)
public:
    const std::vector<Vector2>& points() const { return points_; }
    // False (with the reason logged) when the polygon cannot be used.
    bool SetPoints(const std::vector<Vector2>& points);
    // How many convex pieces the polygon was cut into (0 when refused).
    int pieceCount() const;

protected:
    void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    // Cuts points_ into pieces_ once after each change; false (logged) when refused.
    bool Decompose() const;

    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable std::vector<Vector2> decomposedPoints_;
    mutable bool decomposed_ = false;
};

}  // namespace engine
