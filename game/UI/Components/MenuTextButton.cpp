#include "game/UI/Components/MenuTextButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakCall.h"
#include "game/UI/Components/UISound.h"

namespace UI::Components {

TY_REGISTER(MenuTextButton) {
    type.Base<engine::Behaviour>();
    type.Field("button", &MenuTextButton::button);
    type.Field("text", &MenuTextButton::text);
    engine::ReflectEvent(type, "OnClickEvent", &MenuTextButton::OnClickEvent);
}

void MenuTextButton::OnEnable() {
    click_.Attach(button.Get(), engine::WeakCall(this, &MenuTextButton::OnClick));
}

void MenuTextButton::OnDisable() {
    click_.Detach();
}

void MenuTextButton::OnClick() {
    PlayClick();
    OnClickEvent.Invoke(gameObject()->name);
}

}  // namespace UI::Components
