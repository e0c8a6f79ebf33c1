#pragma once
// LineRenderer: a polyline of a given width, in world space or in its object's local space, with
// widths and colours blending from the start to the end (ropes, laser beams, aiming guides).
// Widths are world units whatever the transform's scale. With a sprite, its texture is stretched
// along the line.
#include <memory>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/render/fx/LineGeometry.h"

namespace engine {

class LineRenderer : public Drawable {
    TY_TYPE(LineRenderer)
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    bool loop = false;          // join the last point back to the first
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    AssetRef<Sprite> sprite;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);

    // The points as drawn, in world space.
    std::vector<Vector2> WorldPoints() const;
    // The triangles the line draws (world space).
    void BuildGeometry(LineGeometry& out) const;

    void Draw(RenderContext& ctx) override;
    bool GetWorldBounds(Rect& bounds) const override;

private:
    LineGeometry scratch_;
};

}  // namespace engine
