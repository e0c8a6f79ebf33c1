#pragma once
// The chamber's inner space, on the child that carries its trigger collider: it tells the machine
// on its parent which items come in and go out. Each collider that enters is remembered with the
// item it belongs to (the nearest ItemInfo on it or its ancestors), so its exit is counted against
// the same item even when the item is being destroyed or a limb was torn off it since.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/ItemInfo.h"

namespace Fusion {

class FusionModuleManager;

class FusionChamberInner : public engine::Behaviour {
    TY_TYPE(FusionChamberInner)
public:
    engine::Ref<FusionModuleManager> fusionModuleManager;  // the machine on the parent

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    std::unordered_map<uint32_t, engine::Ref<Core::Data::ItemInfo>> inside_;  // collider id
};

}  // namespace Fusion
