/*
 * Keeps a polygon together with the convex pieces cut from it and hands those pieces to the
 * collider base as shapes. SetPoints cuts first and stores only on success, so a refused polygon
 * leaves the old shape in place. Points that arrive by another way, such as the registered field,
 * are cut when the pieces are next needed.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/b2_settings.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

TY_REGISTER(PolygonCollider2D) {
    type.Base<Collider2D>();
    type.Field("points", &PolygonCollider2D::points_);
}

bool PolygonCollider2D::Decompose() const {
    // The cache is checked by comparing the points themselves. A refused polygon is remembered
    // with no pieces, so its error is logged once and not on every call.
    if (decomposed_ && decomposedPoints_ == points_) return !pieces_.empty();
    decomposed_ = true;
    decomposedPoints_ = points_;
    pieces_.clear();
    std::string error;
    if (!ConvexDecompose(points_, b2_maxPolygonVertices, pieces_, &error)) {
        pieces_.clear();
        Log::Error("PolygonCollider2D on '" + GetName() + "': " + error);
        return false;
    }
    return true;
}

bool PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
    std::vector<std::vector<Vector2>> pieces;
    std::string error;
    if (!ConvexDecompose(points, b2_maxPolygonVertices, pieces, &error)) {
        Log::Error("PolygonCollider2D on '" + GetName() + "': points refused: " + error);
        return false;
    }
    points_ = points;
    decomposedPoints_ = points;
    pieces_ = std::move(pieces);
    decomposed_ = true;
    ShapeChanged();
    return true;
}

int PolygonCollider2D::pieceCount() const {
    Decompose();
    return static_cast<int>(pieces_.size());
}

void PolygonCollider2D::BuildPieces(const Affine2& toBody, std::vector<ShapePiece>& out) const {
    if (!Decompose()) return;
    Vector2 o = offset();
    for (const auto& piece : pieces_) {
        ShapePiece p;
        // The offset is added in the object's own space, before the change to body space, so it
        // turns and scales with the object.
        for (Vector2 v : piece) p.points.push_back(toBody.Apply(v + o));
        out.push_back(std::move(p));
    }
}

}  // namespace engine
