/*
 * Measures each frame how far the HUD panels and the banner reach into the screen and hands the
 * result to CameraBounds. LateUpdate rebuilds the insets from nothing, so a panel that slides away
 * or is hidden stops counting, and OnDisable puts the default insets back.
 */
#include "game/UI/Components/CameraViewInsets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/render/Screen.h"
#include "game/Core/Managers/CameraBounds.h"

namespace UI::Components {

using Core::Managers::CameraBounds;

TY_REGISTER(CameraViewInsets) {
    type.Base<engine::Behaviour>();
    type.Field("leftPanels", &CameraViewInsets::leftPanels);
    type.Field("rightPanels", &CameraViewInsets::rightPanels);
}

void CameraViewInsets::LateUpdate() {
    CameraBounds* bounds = CameraBounds::Instance();
    if (!bounds) return;
    const float width = static_cast<float>(engine::Screen::width());
    CameraBounds::ScreenInsets insets;
    for (const auto& ref : leftPanels) {
        engine::RectTransform* panel = ref.Get();
        // The panel reaching furthest wins. On a 1920 wide screen a right edge at 400 gives 400,
        // and a panel slid out to -50 gives 0.
        if (panel && panel->gameObject()->activeInHierarchy())
            insets.left = std::max(insets.left, std::clamp(panel->WorldRect().xMax(), 0.0f, width));
    }
    for (const auto& ref : rightPanels) {
        engine::RectTransform* panel = ref.Get();
        if (panel && panel->gameObject()->activeInHierarchy())
            insets.right = std::max(insets.right, std::clamp(width - panel->WorldRect().x, 0.0f, width));
    }
    if (engine::AndroidBridge* bridge = engine::AndroidBridge::Current())
        insets.bottom = static_cast<float>(bridge->bannerHeight());
    // CameraBounds is told only on a change, not every frame.
    if (!(insets == bounds->screenInsets())) bounds->SetScreenInsets(insets);
}

void CameraViewInsets::OnDisable() {
    if (CameraBounds* bounds = CameraBounds::Instance()) bounds->SetScreenInsets({});
}

}  // namespace UI::Components
