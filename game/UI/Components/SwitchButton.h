#pragma once
// An on/off switch: a tap plays Click, flips the state, shows the matching icon and tells OnSwitch.
// It starts on. SetSelected changes the state silently; ClearSelection turns it off and always
// reports. When a background image is set it is also tinted by state, so switches that share one
// icon for both states still show which one they are in.
#include "engine/core/AssetRef.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"
#include "game/UI/Components/ToggleButton.h"

namespace UI::Components {

class SwitchButton : public ToggleButton {
    TY_TYPE(SwitchButton)
public:
    engine::AssetRef<engine::Sprite> onSprite;
    engine::AssetRef<engine::Sprite> offSprite;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UIImage> background;
    engine::Color onColor = engine::Color::Hex(0xFF9F1C);
    engine::Color offColor{1, 1, 1, 0.92f};
    engine::UIEvent<bool> OnSwitch;
    bool isOn = true;

    bool IsOn() const { return isOn; }
    void SetSelected(bool on) { SetState(on); }

    void Awake() override;

protected:
    bool& State() override { return isOn; }
    void ShowState() override;
    engine::UIEvent<bool>& Changed() override { return OnSwitch; }
};

}  // namespace UI::Components
