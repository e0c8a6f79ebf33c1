/*
 * Invokes onClick with the game object's name, for pointer clicks and Press calls alike, while the
 * button is enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

TY_REGISTER(Button) {
    type.Base<Selectable>();
    ReflectEvent(type, "onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke(gameObject()->name);
}

}  // namespace engine
