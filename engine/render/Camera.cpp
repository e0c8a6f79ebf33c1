/*
 * Keeps the shared list of enabled cameras and turns a camera's pose into a CameraView, which does
 * the coordinate maths. OnEnable and OnDisable maintain the list, allCameras filters and sorts a
 * copy of it, and main chooses from that result. Point conversions build a new view on each call,
 * so they follow the current transform, shake and target size. Drawing itself is handed to
 * RenderSystem.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace engine {

TY_REGISTER(Camera) {
    type.Base<Behaviour>();
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("clearBackground", &Camera::clearBackground);
    type.Field("depth", &Camera::depth);
    type.Field("cullingMask", &Camera::cullingMask);
}

namespace {
// Enabled cameras in the order they were enabled: looked up often (screen points, taps), so kept
// apart instead of searched for among all components.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() {
    RenderSystem::Get();
    Enabled().emplace_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    // References that have become null are swept out along with this camera.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Ref<Camera>& c) { return !c || c.Get() == this; }),
               list.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    for (const Ref<Camera>& c : Enabled())
        if (Camera* cam = c.Get(); cam && cam->IsActiveAndEnabled()) cams.push_back(cam);
    // The stable sort keeps cameras of equal depth in the order they were enabled, which also
    // settles which one main falls back to.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

Camera* Camera::main() {
    std::vector<Camera*> cams = allCameras();
    // The list is in depth order, so among several tagged cameras the one with the lowest depth
    // wins.
    for (Camera* c : cams)
        if (c->gameObject()->tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}
float Camera::aspect() const {
    // A target of zero height counts as one pixel high, which avoids dividing by zero.
    return float(pixelWidth()) / float(std::max(1, pixelHeight()));
}

CameraView Camera::ViewFor(int width, int height) const {
    CameraView v;
    Vector3 p = transform()->position();
    v.center = Vector2{p.x + shakeOffset.x, p.y + shakeOffset.y};
    v.rotation = transform()->eulerAngles().z + shakeOffset.z;
    v.orthographicSize = orthographicSize;
    // At least one pixel each way: a height of 0 would make pixelsPerUnit zero, and PixelToWorld
    // divides by it.
    v.pixelWidth = std::max(1, width);
    v.pixelHeight = std::max(1, height);
    return v;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector2 w = View().PixelToWorld({screen.x, screen.y});
    return {w.x, w.y, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector2 s = View().WorldToPixel({world.x, world.y});
    return {s.x, s.y, 0};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), 0};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // Viewport fractions become pixels first: x = 0.5 on a target 800 wide is pixel 400.
    return ScreenToWorldPoint({viewport.x * pixelWidth(), viewport.y * pixelHeight(), 0});
}

bool Camera::Render(RenderTexture& target) const {
    return RenderSystem::Get().RenderCamera(*this, &target);
}

Image Camera::RenderToImage(int width, int height) const {
    // The target lives only until the return, so the drawn picture survives only in the image read
    // back from it.
    RenderTexture target(width, height);
    if (!Render(target)) return Image();
    return target.ReadPixels();
}

}  // namespace engine
