#pragma once
// The chamber's switch, on the child that carries its trigger collider: a tap on it (the input
// handler calls SwitchState on a tapped trigger that is closable) goes to the machine on the
// parent, with a small press of the switch's art.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Interfaces/IClosable.h"

namespace Fusion {

class FusionModuleManager;

class FusionModuleSwitchState : public engine::Behaviour, public Core::Interfaces::IClosable {
    TY_TYPE(FusionModuleSwitchState)
public:
    engine::Ref<FusionModuleManager> fusionModuleManager;  // the machine on the parent
    engine::Ref<engine::Transform> pressTarget;            // the switch's art; may be unset

    void Awake() override;
    void SwitchState() override;
};

}  // namespace Fusion
