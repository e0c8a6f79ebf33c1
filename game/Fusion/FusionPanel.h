#pragma once
// The book of fusion formulas: one slot per formula of the table, in the table's order (unlocked,
// locked, secret), and the count of unlocked formulas out of all. The HUD's fusion button opens it
// by activating its object; every opening pops the window in over a dimming mask, rebuilds the
// slots from the formula states of that moment and asks for an interstitial. The close button pops
// it out from wherever the animation is and deactivates it at the end. One instance: a later copy
// neither replaces the first nor is destroyed.
#include <functional>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickHook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace Fusion {

class FusionPanel : public engine::Behaviour {
    TY_TYPE(FusionPanel)
public:
    static FusionPanel* Instance() { return instance.Get(); }

    engine::Ref<engine::UIImage> mask;
    engine::Ref<engine::UIImage> content;
    engine::Ref<engine::Button> closeButton;
    engine::TemplateRef slotPrefab;  // FusionShowItem on its root
    engine::Ref<engine::Transform> slotRoot;
    engine::Ref<engine::Text> unlockCountText;

    // "unlocked/total", for example 3/20.
    void UpdateUnlockCountText();
    // Pops the window out, deactivates the panel, then runs onComplete (when given).
    void Dismiss(std::function<void()> onComplete);
    bool IsClosing() const { return closing_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnClickClose();
    void BuildSlots();

    engine::ClickHook close_;
    bool closing_ = false;

    static inline engine::Ref<FusionPanel> instance;
};

}  // namespace Fusion
