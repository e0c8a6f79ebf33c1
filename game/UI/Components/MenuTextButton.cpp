/*
 * Answers a tap with the click sound and then OnClickEvent, which carries the GameObject's name so
 * one listener can tell several buttons apart.
 */
#include "game/UI/Components/MenuTextButton.h"

#include "engine/core/GameObject.h"
#include "game/UI/Components/UISound.h"

namespace UI::Components {

TY_REGISTER(MenuTextButton) {
    type.Base<engine::Behaviour>();
    type.Field("button", &MenuTextButton::button);
    type.Field("text", &MenuTextButton::text);
    engine::ReflectEvent(type, "OnClickEvent", &MenuTextButton::OnClickEvent);
}

void MenuTextButton::OnClick() {
    PlayClick();
    OnClickEvent.Invoke(gameObject()->name);
}

}  // namespace UI::Components
