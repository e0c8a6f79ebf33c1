#pragma once
// Button: raises onClick when clicked (pressed and released over it, see EventSystem) while it is
// interactable. Listeners: persistent calls from templates and scenes, and run-time listeners.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    TY_TYPE(Button)
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code (keyboard shortcuts, tests), with the same checks as a pointer click.
    void Press();
};

}  // namespace engine
