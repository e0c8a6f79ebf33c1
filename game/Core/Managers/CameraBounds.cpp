#include "game/Core/Managers/CameraBounds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Core::Managers {

using engine::Vector2;
using engine::Vector3;

TY_REGISTER(CameraBounds) {
    type.Base<engine::Behaviour>();
    type.Field("minPosition", &CameraBounds::minPosition);
    type.Field("maxPosition", &CameraBounds::maxPosition);
    type.Field("cam", &CameraBounds::cam);
    // After the camera's movers (panning, zoom), which run in the default order.
    type.Order(100);
}

namespace {

float ClampAxis(float value, float low, float high) {
    if (low > high) return (low + high) / 2;  // the view is wider than the map: its centre
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

void CameraBounds::Start() {
    mapMinX = minPosition.x;
    mapMaxX = maxPosition.x;
    mapMinY = minPosition.y;
    mapMaxY = maxPosition.y;
    ResolveCamera();
}

engine::Camera* CameraBounds::ResolveCamera() {
    if (!cam) {
        if (auto* own = GetComponent<engine::Camera>())
            cam = own;
        else if (auto* main = engine::Camera::main())
            cam = main;
    }
    return cam.Get();
}

void CameraBounds::LateUpdate() {
    engine::Camera* camera = ResolveCamera();
    if (!camera) return;
    camHeight = camera->orthographicSize;
    camWidth = camHeight * camera->aspect();
    engine::Transform* t = camera->transform();
    Vector3 p = t->position();
    Vector2 clamped = Clamp({p.x, p.y}, camWidth, camHeight, {mapMinX, mapMinY}, {mapMaxX, mapMaxY});
    if (clamped.x != p.x || clamped.y != p.y) t->SetPosition({clamped.x, clamped.y, p.z});
}

Vector2 CameraBounds::Clamp(Vector2 position, float halfWidth, float halfHeight, Vector2 min, Vector2 max) {
    // Each end is shifted by the half view; the centre of an inverted range is the map's centre.
    return {ClampAxis(position.x, min.x + halfWidth, max.x - halfWidth),
            ClampAxis(position.y, min.y + halfHeight, max.y - halfHeight)};
}

CameraBounds::WorldBounds CameraBounds::GetWorldBounds() const {
    return {{(mapMinX + mapMaxX) / 2, (mapMinY + mapMaxY) / 2, 0},
            {(mapMaxX - mapMinX) / 2, (mapMaxY - mapMinY) / 2, 0}};
}

}  // namespace Core::Managers
