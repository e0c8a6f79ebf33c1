/*
 * Passes a tap on to the machine, which it looks up on the parent object when it awakes, after a
 * short punch of the switch's art.
 */
#include "game/Fusion/FusionModuleSwitchState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/Fusion/FusionModuleManager.h"

namespace Fusion {

TY_REGISTER(FusionModuleSwitchState) {
    type.Base<engine::Behaviour>();
    type.Field("pressTarget", &FusionModuleSwitchState::pressTarget);
}

void FusionModuleSwitchState::Awake() {
    if (engine::GameObject* parent = gameObject()->ParentObject())
        fusionModuleManager = parent->GetComponent<FusionModuleManager>();
}

void FusionModuleSwitchState::SwitchState() {
    // The art reacts to every tap, even one the machine then ignores because its cover is moving
    // or a fusion is running.
    if (engine::Transform* art = pressTarget.Get()) {
        engine::Tweens::Kill(art, true);
        engine::DOPunchScale(art, {-0.15f, -0.25f, 0}, 0.25f, 6, 0.5f).BindTo(this);
    }
    if (FusionModuleManager* manager = fusionModuleManager.Get()) manager->SwitchCoverState();
}

}  // namespace Fusion
