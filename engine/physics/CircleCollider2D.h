#pragma once
// A circle collider. Under an uneven scale the radius follows the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
    TY_TYPE(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
