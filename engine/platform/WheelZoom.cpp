/*
 * Scales an orthographic camera by the frame's wheel movement, then shifts it so that the world
 * point under the cursor stays where it was.
 */
#include "engine/platform/WheelZoom.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace engine {

TY_REGISTER(WheelZoom) {
    type.Base<Behaviour>();
    type.Field("minSize", &WheelZoom::minSize);
    type.Field("maxSize", &WheelZoom::maxSize);
    type.Field("stepPerNotch", &WheelZoom::stepPerNotch);
    type.Field("aboutCursor", &WheelZoom::aboutCursor);
}

void WheelZoom::LateUpdate() {
    float notches = Input::mouseScrollDelta().y;
    Camera* cam = GetComponent<Camera>();
    if (notches == 0 || !cam || Input::IsScrollConsumed()) return;
    Vector2 cursor = Input::mousePosition();
    Vector3 before = cam->ScreenToWorldPoint(cursor);
    // With a step of 0.1, one notch gives 0.9 and two give 0.81, while minus one gives about 1.11,
    // so opposite notches cancel out unless a size limit cuts in.
    float factor = std::pow(1.0f - Mathf::Clamp(stepPerNotch, 0.01f, 0.9f), notches);
    cam->orthographicSize = Mathf::Clamp(cam->orthographicSize * factor, minSize, maxSize);
    if (!aboutCursor) return;
    Vector3 after = cam->ScreenToWorldPoint(cursor);
    transform()->Translate(Vector3{before.x - after.x, before.y - after.y, 0});
}

}  // namespace engine
