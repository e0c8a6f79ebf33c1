/*
 * Turns trigger contacts of colliders into add and remove calls for items on the parent's machine.
 * The map pairs each reported entry with one exit.
 */
#include "game/Fusion/FusionChamberInner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/Fusion/FusionModuleManager.h"
#include "game/Utils/GameLogger.h"

namespace Fusion {

using Core::Data::ItemInfo;
using Utils::GameLogger;

TY_REGISTER(FusionChamberInner) {
    type.Base<engine::Behaviour>();
}

void FusionChamberInner::Awake() {
    if (engine::GameObject* parent = gameObject()->ParentObject())
        fusionModuleManager = parent->GetComponent<FusionModuleManager>();
}

void FusionChamberInner::OnTriggerEnter2D(engine::Collider2D* other) {
    GameLogger::Debug("OnTriggerEnter2D: 有碰撞体进入融合仓");
    if (!other) return;
    ItemInfo* item = other->gameObject()->GetComponentInParent<ItemInfo>(true);
    // A collider already in the map is not reported twice. Counting is by collider, not item: an
    // item with three colliders inside has been added three times.
    if (!item || !inside_.emplace(other->GetInstanceID(), item).second) return;
    if (FusionModuleManager* manager = fusionModuleManager.Get()) manager->AddModuleItems(item);
}

void FusionChamberInner::OnTriggerExit2D(engine::Collider2D* other) {
    GameLogger::Debug("OnTriggerExit2D: 有碰撞体离开融合仓");
    if (!other) return;
    auto it = inside_.find(other->GetInstanceID());
    // A collider whose entry was not recorded, such as one without an item, is ignored on exit.
    if (it == inside_.end()) return;
    ItemInfo* item = it->second.Get();
    inside_.erase(it);
    if (FusionModuleManager* manager = fusionModuleManager.Get()) manager->RemoveModuleItems(item);
}

}  // namespace Fusion
