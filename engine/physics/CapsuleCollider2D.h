#pragma once
// A capsule collider: a box with round ends, `size` across its bounding box. Vertical capsules
// have their round ends at the top and bottom. Made of two circles and a box.
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
    TY_TYPE(CapsuleCollider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D direction);

protected:
    void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
