/*
 * Shows the formula table as a list of slots that is thrown away and rebuilt each time the panel
 * is enabled, so slots need not follow changes made while it was hidden. OnEnable starts a showing
 * and clears closing_; Dismiss ends it by setting closing_, animating out and deactivating the
 * object, which brings OnDisable. The static instance lets other code reach the panel, as a slot
 * does to refresh the unlock count.
 */
#include "game/Fusion/FusionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakCall.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Fusion/FusionShowItem.h"
#include "game/UI/Components/ModalAnimation.h"
#include "game/UI/Components/UISound.h"
#include "game/UI/Core/Adverts.h"
#include "game/UI/Core/ModalPanels.h"
#include "game/Utils/GameLogger.h"

namespace Fusion {

using Core::Data::FusionFormulaDataManager;

TY_REGISTER(FusionPanel) {
    type.Base<engine::Behaviour>();
    type.Field("mask", &FusionPanel::mask);
    type.Field("content", &FusionPanel::content);
    type.Field("closeButton", &FusionPanel::closeButton);
    type.Field("slotPrefab", &FusionPanel::slotPrefab);
    type.Field("slotRoot", &FusionPanel::slotRoot);
    type.Field("unlockCountText", &FusionPanel::unlockCountText);
}

void FusionPanel::Awake() {
    close_.Attach(closeButton.Get(), engine::WeakCall(this, &FusionPanel::OnClickClose));
    if (!instance) instance = this;
}

void FusionPanel::OnDestroy() {
    close_.Detach();
    // Only the holder gives the reference up; a second copy being destroyed must not clear the
    // first.
    if (instance.Get() == this) instance.Reset();
}

void FusionPanel::OnEnable() {
    // Still set from the last dismissal, this flag would make the close button do nothing on the
    // next opening.
    closing_ = false;
    UI::Components::ModalAnimation::Open(mask.Get(), content.Get());
    BuildSlots();
    UpdateUnlockCountText();
    UI::Core::ModalPanels::Opened(this, engine::WeakCall(this, &FusionPanel::OnClickClose));
    UI::Core::Adverts::ShowInsert();
}

void FusionPanel::OnDisable() {
    UI::Core::ModalPanels::Closed(this);
}

void FusionPanel::BuildSlots() {
    engine::Transform* root = slotRoot.Get();
    if (!root) return;
    // The old slots go at the end of the frame; inactive until then, they take no room in the list.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = root->GetChild(i)->gameObject();
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    // The old slots are already on their way out at this point, so a missing prefab leaves the
    // list empty.
    engine::GameObject* prefab = slotPrefab.Get();
    if (!prefab) {
        Utils::GameLogger::Error("[FusionPanel] slotPrefab not set");
        return;
    }
    for (const auto& formula : FusionFormulaDataManager::Instance().GetAllFusionFormulaDatas()) {
        auto* slot = engine::Instantiate(prefab, root)->GetComponent<FusionShowItem>();
        if (slot) slot->Init(formula);
    }
}

void FusionPanel::UpdateUnlockCountText() {
    const auto& table = FusionFormulaDataManager::Instance();
    if (engine::Text* label = unlockCountText.Get())
        label->SetText(std::to_string(table.GetUnlockCount()) + "/" + std::to_string(table.GetTotalCount()));
}

void FusionPanel::OnClickClose() {
    // Tested before the sound as well as in Dismiss, so clicks during the closing animation are
    // silent.
    if (closing_) return;
    UI::Components::PlayClick();
    Dismiss(nullptr);
}

void FusionPanel::Dismiss(std::function<void()> onComplete) {
    // A second call during the animation returns here, and its onComplete is not run.
    if (closing_) return;
    closing_ = true;
    // Reported as the animation starts. OnDisable reports it again at the end, and also covers a
    // panel deactivated without Dismiss.
    UI::Core::ModalPanels::Closed(this);
    engine::Ref<FusionPanel> self(this);
    UI::Components::ModalAnimation::Close(mask.Get(), content.Get(),
                                          [self, onComplete = std::move(onComplete)] {
                                              FusionPanel* panel = self.Get();
                                              // If the panel is destroyed before the animation
                                              // ends, onComplete is dropped with it.
                                              if (!panel) return;
                                              panel->gameObject()->SetActive(false);
                                              if (onComplete) onComplete();
                                          });
}

}  // namespace Fusion
