/*
 * Switches a panel's visibility, pointer blocking and active state together, with Show and Hide
 * both going through Group for the canvas group.
 */
#include "game/UI/Core/BasePanel.h"

#include "engine/core/GameObject.h"

namespace UI::Core {

TY_REGISTER(BasePanel) {
    type.Base<engine::Behaviour>();
}

void BasePanel::Awake() {
    Group();
}

engine::CanvasGroup* BasePanel::Group() {
    // Resolved on demand, so Show and Hide also work before Awake has run.
    if (!canvasGroup) {
        canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
        if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return canvasGroup.Get();
}

void BasePanel::Show() {
    gameObject()->SetActive(true);
    engine::CanvasGroup* group = Group();
    group->alpha = 1;
    group->blocksRaycasts = true;
    OnShow();
}

void BasePanel::Hide() {
    engine::CanvasGroup* group = Group();
    group->alpha = 0;
    group->blocksRaycasts = false;
    gameObject()->SetActive(false);
    // OnHide runs with the object already inactive.
    OnHide();
}

}  // namespace UI::Core
