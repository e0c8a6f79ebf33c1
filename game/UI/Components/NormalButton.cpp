/*
 * Turns a tap into the click sound followed by OnClickEvent, which carries the GameObject's name,
 * and lets other code such as ToolBar change the icon.
 */
#include "game/UI/Components/NormalButton.h"

#include "engine/core/GameObject.h"
#include "game/UI/Components/UISound.h"

namespace UI::Components {

TY_REGISTER(NormalButton) {
    type.Base<engine::Behaviour>();
    type.Field("button", &NormalButton::button);
    type.Field("icon", &NormalButton::icon);
    engine::ReflectEvent(type, "OnClickEvent", &NormalButton::OnClickEvent);
}

void NormalButton::OnClick() {
    PlayClick();
    OnClickEvent.Invoke(gameObject()->name);
}

void NormalButton::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    // Without an icon image the call does nothing.
    if (engine::UIImage* image = icon.Get()) image->SetSprite(std::move(sprite));
}

}  // namespace UI::Components
