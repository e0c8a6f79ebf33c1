#pragma once
// Tells the camera bounds which parts of the screen the HUD covers, so the open part of the view
// (where the player sees the world) is the part framed on a map and kept inside it: from the left
// edge to the right edge of the left panels as they are now (the catalogue slides), from the left
// edge of the right panels to the screen's right edge, and the advert banner at the bottom.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace UI::Components {

class CameraViewInsets : public engine::Behaviour {
    TY_TYPE(CameraViewInsets)
public:
    std::vector<engine::Ref<engine::RectTransform>> leftPanels;
    std::vector<engine::Ref<engine::RectTransform>> rightPanels;

    // Before the camera bounds clamp in the same frame.
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace UI::Components
