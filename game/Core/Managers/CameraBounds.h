#pragma once
// Keeps the camera's view inside the map's rectangle after every frame, so panning and zooming
// earlier in the frame can never show what lies beyond the map. A view wider (or taller) than the
// map is pinned to the map's centre on that axis.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Core::Managers {

class CameraBounds : public engine::Behaviour {
    TY_TYPE(CameraBounds)
public:
    // A box by its centre and half sizes (z is 0).
    struct WorldBounds {
        engine::Vector3 center;
        engine::Vector3 extents;
    };

    engine::Vector2 minPosition{-20, -10};  // lower-left corner of the map, world units
    engine::Vector2 maxPosition{20, 10};    // upper-right corner
    // The camera kept inside; the camera on this object, else the main camera, when unset.
    engine::Ref<engine::Camera> cam;
    float camHeight = 0;  // half height of the view
    float camWidth = 0;   // half width of the view
    float mapMinX = 0, mapMaxX = 0, mapMinY = 0, mapMaxY = 0;

    void Start() override;
    void LateUpdate() override;

    WorldBounds GetWorldBounds() const;

    // The camera position that keeps a view of half sizes (halfWidth, halfHeight) inside the
    // rectangle; `position` when it already is.
    static engine::Vector2 Clamp(engine::Vector2 position, float halfWidth, float halfHeight,
                                 engine::Vector2 min, engine::Vector2 max);

private:
    engine::Camera* ResolveCamera();
};

}  // namespace Core::Managers
