/*
 * Corrects the camera once per frame in LateUpdate: it applies a pending framing, works out which
 * part of the view the interface leaves open, clamps the centre of that part to the map and moves
 * the camera by the same amount. Start copies the map corners and the camera's height, and the
 * later calculations use those copies. Insets are in screen pixels, everything else in world
 * units, and OpenPart converts between them.
 */
#include "game/Core/Managers/CameraBounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Core::Managers {

using engine::Vector2;
using engine::Vector3;

TY_REGISTER(CameraBounds) {
    type.Base<engine::Behaviour>();
    type.Field("minPosition", &CameraBounds::minPosition);
    type.Field("maxPosition", &CameraBounds::maxPosition);
    type.Field("cam", &CameraBounds::cam);
    type.Field("frameMinSize", &CameraBounds::frameMinSize);
    type.Field("frameMaxSize", &CameraBounds::frameMaxSize);
    // After the camera's movers (panning, zoom), which run in the default order.
    type.Order(100);
}

namespace {

float ClampAxis(float value, float low, float high) {
    // With a map from -20 to 20, a half view of 8 allows -12 to 12, so 15 becomes 12. A half view
    // of 25 gives the inverted range 5 to -5, whose middle is 0.
    if (low > high) return (low + high) / 2;  // the view is wider than the map: its centre
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

void CameraBounds::Awake() {
    // A later instance is left alone but not registered.
    if (!instance) instance = this;
}

void CameraBounds::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void CameraBounds::Start() {
    mapMinX = minPosition.x;
    mapMaxX = maxPosition.x;
    mapMinY = minPosition.y;
    mapMaxY = maxPosition.y;
    if (engine::Camera* camera = ResolveCamera()) {
        startY_ = camera->transform()->position().y;
        hasStartY_ = true;
    }
}

CameraBounds::OpenView CameraBounds::OpenPart(float halfWidth, float halfHeight) const {
    const float h = static_cast<float>(engine::Screen::height());
    const float w = static_cast<float>(engine::Screen::width());
    OpenView v{{0, 0}, halfWidth, halfHeight};
    if (h <= 0 || w <= 0) return v;
    // World units per screen pixel, across and up.
    const float kx = 2 * halfWidth / w, ky = 2 * halfHeight / h;
    // On a screen 1000 pixels wide with halfWidth 10, a pixel is 0.02 units. Insets of 200 left
    // and 100 right leave -6 to 8 open: centre 1, half width 7.
    v.center = {(insets_.left - insets_.right) * kx / 2, (insets_.bottom - insets_.top) * ky / 2};
    v.halfWidth = std::max(0.0f, halfWidth - (insets_.left + insets_.right) * kx / 2);
    v.halfHeight = std::max(0.0f, halfHeight - (insets_.bottom + insets_.top) * ky / 2);
    return v;
}

float CameraBounds::FramingSize(float aspect) const {
    const float w = static_cast<float>(engine::Screen::width());
    const float openShare = w > 0 ? (w - insets_.left - insets_.right) / w : 0;
    if (openShare <= 0 || aspect <= 0) return frameMaxSize;
    // The open part is openShare of the view's width, 2 x size x aspect.
    const float size = (mapMaxX - mapMinX) / (2 * aspect * openShare);
    // A map 20 wide at aspect 2 with three quarters open needs 6.67, inside the default 4 to 8.
    // The inner min keeps the lower limit from exceeding the upper one, which std::clamp requires.
    return std::clamp(size, std::min(frameMinSize, frameMaxSize), frameMaxSize);
}

CameraBounds::OpenView CameraBounds::CurrentOpenView() const {
    // Reads cam without searching for one, so the result is all zeros until cam is set or
    // ResolveCamera has found a camera.
    engine::Camera* camera = cam.Get();
    if (!camera) return {};
    const float h = camera->orthographicSize;
    OpenView v = OpenPart(h * camera->aspect(), h);
    engine::Vector3 p = camera->transform()->position();
    v.center = {p.x + v.center.x, p.y + v.center.y};
    return v;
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
    // The zoom is set before the view's sizes are read, so the open part below is measured at the
    // new size.
    if (frameMap_) camera->orthographicSize = FramingSize(camera->aspect());
    camHeight = camera->orthographicSize;
    camWidth = camHeight * camera->aspect();
    engine::Transform* t = camera->transform();
    Vector3 p = t->position();
    const OpenView open = OpenPart(camWidth, camHeight);
    Vector2 centre{p.x + open.center.x, p.y + open.center.y};
    if (frameMap_) {
        // Cleared only once a camera was found, so a request made without one waits for a later
        // frame.
        frameMap_ = false;
        centre.x = (mapMinX + mapMaxX) / 2;
        // The offset is added because it is subtracted again after clamping; the camera itself
        // then lands on startY_ unless the clamp moves it.
        if (hasStartY_) centre.y = startY_ + open.center.y;
    }
    Vector2 clamped = Clamp(centre, open.halfWidth, open.halfHeight, {mapMinX, mapMinY}, {mapMaxX, mapMaxY});
    clamped = {clamped.x - open.center.x, clamped.y - open.center.y};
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
