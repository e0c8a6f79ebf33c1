/*
 * Turns a size and an offset into one four-cornered piece in body space; a new size reaches the
 * live fixtures through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

TY_REGISTER(BoxCollider2D) {
    type.Base<Collider2D>();
    type.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    // Half extents use the absolute size, so (-2, 1) gives hx 1 and hy 0.5.
    float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    Vector2 o = offset();
    ShapePiece piece;
    piece.points = {toBody.Apply(o + Vector2{-hx, -hy}), toBody.Apply(o + Vector2{hx, -hy}),
                    toBody.Apply(o + Vector2{hx, hy}), toBody.Apply(o + Vector2{-hx, hy})};
    out.push_back(std::move(piece));
}

}  // namespace engine
