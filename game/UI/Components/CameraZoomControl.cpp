/*
 * Turns a handle's position on its track into an orthographic size and back. Awake finds the
 * references, and Start measures the track and places the handle from the camera. After that
 * OnDrag writes the camera size, while LateUpdate moves the handle when the size or the track
 * height changed elsewhere. shownSize_ ties the two directions together: it holds the size the
 * handle was last placed for.
 */
#include "game/UI/Components/CameraZoomControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "game/Utils/GameLogger.h"

namespace UI::Components {

using engine::Mathf::Clamp01;

TY_REGISTER(CameraZoomControl) {
    type.Base<engine::Behaviour>();
    type.Field("trackRect", &CameraZoomControl::trackRect);
    type.Field("minSize", &CameraZoomControl::minSize);
    type.Field("defaultSize", &CameraZoomControl::defaultSize);
    type.Field("maxSize", &CameraZoomControl::maxSize);
    type.Field("topIsClose", &CameraZoomControl::topIsClose);
}

void CameraZoomControl::Awake() {
    handleRect = gameObject()->GetComponent<engine::RectTransform>();
    targetCamera = engine::Camera::main();
    if (!targetCamera) Utils::GameLogger::Error("CameraZoomControl: Missing Main Camera!");
    if (!trackRect) {
        // Without a track set in the scene, the handle's parent serves as the track.
        engine::RectTransform* own = handleRect.Get();
        trackRect = own ? own->parentRectTransform() : nullptr;
        if (!trackRect) Utils::GameLogger::Error("CameraZoomControl: Missing Track RectTransform!");
    }
}

void CameraZoomControl::Start() {
    if (!trackRect) return;
    // The heights come from layout, so it is brought up to date before they are measured.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(trackRect.Get());
    Measure();
    UpdateHandleFromCamera();
}

// Callers check trackRect first. movableRange is zero or negative when the handle fills or exceeds
// the track, so its users test for a positive range.
void CameraZoomControl::Measure() {
    trackHeight = trackRect->rect().height;
    handleHeight = handleRect ? handleRect->rect().height : 0;
    movableRange = trackHeight - handleHeight;
}

// With sizes 4, 6, 8 and topIsClose, ratio 0.75 gives a = 0.5 and 6 + 0.5 * (4 - 6) = 5, and ratio
// 0.25 gives b = 0.5 and 8 + 0.5 * (6 - 8) = 7.
float CameraZoomControl::SizeForRatio(float r) const {
    const float d = defaultSize;
    const float a = Clamp01((r - 0.5f) * 2);
    const float b = Clamp01(2 * r);
    const float nearEnd = topIsClose ? minSize : maxSize;  // the size at the top
    const float farEnd = topIsClose ? maxSize : minSize;   // the size at the bottom
    return r >= 0.5f ? d + a * (nearEnd - d) : farEnd + b * (d - farEnd);
}

// The inverse of SizeForRatio: size 5 gives 0.5 + 0.5 * (-1 / -2) = 0.75. Sizes outside the limits
// clamp to an end of the track, and a half whose limit equals defaultSize returns a fixed ratio
// instead of dividing by zero.
float CameraZoomControl::RatioForSize(float s) const {
    const float d = defaultSize;
    if (topIsClose) {
        if (s <= d) return minSize == d ? 0.5f : 0.5f + 0.5f * Clamp01((s - d) / (minSize - d));
        return maxSize == d ? 0.0f : 0.5f * Clamp01((s - maxSize) / (d - maxSize));
    }
    if (s <= d) return minSize == d ? 0.0f : 0.5f * Clamp01((s - minSize) / (d - minSize));
    return maxSize == d ? 0.5f : 0.5f + 0.5f * Clamp01((s - d) / (maxSize - d));
}

float CameraZoomControl::RatioForOffset(float offset) const {
    if (!(movableRange > 0)) return 0.5f;
    return Clamp01(offset / movableRange);
}

void CameraZoomControl::LateUpdate() {
    // Something else zoomed the camera (the mouse wheel): the handle follows.
    engine::Camera* cam = targetCamera.Get();
    // The track changed size (the HUD made room for a banner): measure again and replace the handle.
    if (engine::RectTransform* track = trackRect.Get(); track && track->rect().height != trackHeight) {
        Measure();
        UpdateHandleFromCamera();
        return;
    }
    // An exact comparison is enough, because OnDrag and UpdateHandleFromCamera store the very
    // value they used. A drag therefore does not trigger a second placement here.
    if (cam && cam->orthographicSize != shownSize_) UpdateHandleFromCamera();
}

void CameraZoomControl::UpdateHandleFromCamera() {
    engine::Camera* cam = targetCamera.Get();
    engine::RectTransform* track = trackRect.Get();
    engine::RectTransform* handle = handleRect.Get();
    if (!cam || !track || !handle) return;
    shownSize_ = cam->orthographicSize;
    const float r = movableRange > 0 ? RatioForSize(cam->orthographicSize) : 0.5f;
    // The handle's centre travels from half a handle above the track's bottom. With yMin -150,
    // track 300 and handle 60 the range is 240, so ratio 0.75 gives -150 + 30 + 180 = 60.
    const float y = track->rect().yMin() + handleHeight / 2 + r * std::max(movableRange, 0.0f);
    handle->SetAnchoredPosition({handle->anchoredPosition().x, y});
}

void CameraZoomControl::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the handle follows the finger from the first pixel
}

void CameraZoomControl::OnDrag(engine::PointerEventData& eventData) {
    engine::Camera* cam = targetCamera.Get();
    engine::RectTransform* track = trackRect.Get();
    engine::RectTransform* handle = handleRect.Get();
    if (!cam || !track || !handle) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(track, eventData.position, &local))
        return;
    const engine::Rect r = track->rect();
    const float low = r.yMin() + handleHeight / 2;
    const float high = r.yMax() - handleHeight / 2;
    // Keeps the whole handle on the track however far the finger goes. With no travel it rests in
    // the middle, and RatioForOffset then yields defaultSize.
    const float y = high > low ? engine::Mathf::Clamp(local.y, low, high) : (low + high) / 2;
    handle->SetAnchoredPosition({handle->anchoredPosition().x, y});
    cam->orthographicSize = SizeForRatio(RatioForOffset(y - low));
    shownSize_ = cam->orthographicSize;
}

}  // namespace UI::Components
