/*
 * Draws the switch from isOn, first in Awake so a state set by the template shows before any tap,
 * then each time the state is set.
 */
#include "game/UI/Components/SwitchButton.h"

namespace UI::Components {

TY_REGISTER(SwitchButton) {
    type.Base<engine::Behaviour>();
    type.Field("button", &SwitchButton::button);
    type.Field("onSprite", &SwitchButton::onSprite);
    type.Field("offSprite", &SwitchButton::offSprite);
    type.Field("icon", &SwitchButton::icon);
    type.Field("background", &SwitchButton::background);
    type.Field("onColor", &SwitchButton::onColor);
    type.Field("offColor", &SwitchButton::offColor);
    type.Field("isOn", &SwitchButton::isOn);
}

void SwitchButton::Awake() {
    ShowState();
}

void SwitchButton::ShowState() {
    if (engine::UIImage* image = icon.Get()) {
        auto sprite = isOn ? onSprite.Get() : offSprite.Get();
        // With no sprite for this state the icon keeps its current one; the background tint below
        // still changes.
        if (sprite) image->SetSprite(sprite);
    }
    if (engine::UIImage* bg = background.Get()) bg->color = isOn ? onColor : offColor;
}

}  // namespace UI::Components
