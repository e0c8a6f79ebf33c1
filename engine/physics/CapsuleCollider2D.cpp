#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

TY_REGISTER(CapsuleCollider2D) {
    type.Base<Collider2D>();
    type.Field("size", &CapsuleCollider2D::size_);
    type.Field("direction", &CapsuleCollider2D::direction_);
    type.EnumNames<CapsuleDirection2D>("direction", {{"Vertical", CapsuleDirection2D::Vertical},
                                                     {"Horizontal", CapsuleDirection2D::Horizontal}});
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider2D::BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    // Work in the scaled frame so that the ends stay round under an uneven scale.
    float sx = std::max(toBody.ScaleX(), 1e-6f), sy = std::max(toBody.ScaleY(), 1e-6f);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? std::fabs(size_.x) * sx : std::fabs(size_.y) * sy;  // scaled width
    float along = vertical ? std::fabs(size_.y) * sy : std::fabs(size_.x) * sx;   // scaled length
    float radius = std::min(across, along) * 0.5f;
    float half = along * 0.5f - radius;  // half the straight part
    Vector2 o = offset();
    // Back to the collider's own space: divide by the axis scale.
    Vector2 end = vertical ? Vector2{0, half / sy} : Vector2{half / sx, 0};
    Vector2 side = vertical ? Vector2{radius / sx, 0} : Vector2{0, radius / sy};
    for (float s : {1.0f, -1.0f}) {
        ShapePiece circle;
        circle.circle = true;
        circle.center = toBody.Apply(o + end * s);
        circle.radius = radius;
        out.push_back(circle);
        if (half <= 1e-4f) break;  // no straight part: a single circle
    }
    if (half <= 1e-4f) return;
    ShapePiece box;
    box.points = {toBody.Apply(o + end + side), toBody.Apply(o + end - side), toBody.Apply(o - end - side),
                  toBody.Apply(o - end + side)};
    out.push_back(std::move(box));
}

}  // namespace engine
