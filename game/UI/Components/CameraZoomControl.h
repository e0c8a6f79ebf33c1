#pragma once
// A vertical zoom slider on its handle: dragging the handle along its track sets the main camera's
// orthographic size at once, in two linear halves around defaultSize (with topIsClose: top =
// minSize, middle = defaultSize, bottom = maxSize). The handle is placed from the camera on the first
// frame, and again whenever the camera's size or the track's height changes. A handle as tall as its
// track has no travel: the ratio then stays at the middle instead of dividing by zero.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

class CameraZoomControl : public engine::Behaviour,
                          public engine::IDragHandler,
                          public engine::IInitializePotentialDragHandler {
    TY_TYPE(CameraZoomControl)
public:
    engine::Ref<engine::RectTransform> trackRect;
    float minSize = 4;
    float defaultSize = 6;
    float maxSize = 8;
    bool topIsClose = true;
    engine::Ref<engine::RectTransform> handleRect;
    engine::Ref<engine::Camera> targetCamera;
    float trackHeight = 0;
    float handleHeight = 0;
    float movableRange = 0;

    // The camera size for a handle ratio (0 = bottom, 1 = top), and the ratio that shows a size.
    float SizeForRatio(float ratio) const;
    float RatioForSize(float size) const;
    // The ratio of a handle y (track space) above the lowest handle y; 0.5 without travel.
    float RatioForOffset(float offsetAboveLowest) const;

    void UpdateHandleFromCamera();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

private:
    void Measure();
    float shownSize_ = -1;  // the camera size the handle shows
};

}  // namespace UI::Components
