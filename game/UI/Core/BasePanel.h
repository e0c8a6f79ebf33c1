#pragma once
// A panel shown and hidden through the canvas group on its own object (added when missing, so the
// panel always has one). Show and Hide end in OnShow / OnHide for derived panels.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace UI::Core {

class BasePanel : public engine::Behaviour {
    TY_TYPE(BasePanel)
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Activates the object, alpha 1, blocks pointers.
    virtual void Show();
    // Alpha 0, lets pointers through, deactivates the object.
    virtual void Hide();

    void Awake() override;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}

private:
    engine::CanvasGroup* Group();
};

}  // namespace UI::Core
