#pragma once
// A box collider: size and offset in the object's own space (scaled, turned and mirrored with it).
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
    TY_TYPE(BoxCollider2D)
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
