/*
 * Produces one circle piece whose center goes through the full body map while its radius is only
 * scaled, so it stays round.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

TY_REGISTER(CircleCollider2D) {
    type.Base<Collider2D>();
    type.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    ShapePiece piece;
    piece.circle = true;
    piece.center = toBody.Apply(offset());
    // A negative radius counts as its absolute value.
    piece.radius = std::fabs(radius_) * toBody.MaxScale();
    out.push_back(piece);
}

}  // namespace engine
