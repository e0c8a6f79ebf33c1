/*
 * Forwards layer, spawner, rope and nail requests to the engine and the managers, keeping no state
 * of its own. Each manager is fetched anew per call, so a missing one turns the request into a
 * null, a false or no action.
 */
#include "game/Gameplay/Roles/RoleWorld.h"

#include "engine/physics/LayerMask.h"
#include "game/Core/Data/Constant.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"

namespace Gameplay::Roles::RoleWorld {

int LayerIndex(Core::Data::LayerName layer) {
    return engine::LayerMask::NameToLayer(Core::Data::Constant::GetLayerName(layer));
}

int LayerBit(Core::Data::LayerName layer) {
    // An unnamed layer's -1 goes straight to Bit, which has to accept it.
    return engine::LayerMask::Bit(LayerIndex(layer));
}

engine::Transform* PropsContainer() {
    auto* spawner = Core::Managers::ObjectSpawner::Instance();
    return spawner ? spawner->PropsContainer() : nullptr;
}

bool IsClearing() {
    auto* spawner = Core::Managers::ObjectSpawner::Instance();
    return spawner && spawner->IsClearing();
}

void BreakRopes(engine::Rigidbody2D* body) {
    if (auto* ropes = Gameplay::Ropes::RopeManager::Instance()) ropes->CheckBreak(body);
}

void BreakNails(engine::Rigidbody2D* body) {
    if (auto* nails = Gameplay::Ropes::NailManager::Instance()) nails->BreakRbNail(body);
}

bool IsNailed(engine::Rigidbody2D* body) {
    auto* nails = Gameplay::Ropes::NailManager::Instance();
    // A null body counts as not nailed.
    return nails && body && nails->CheckNail(body);
}

}  // namespace Gameplay::Roles::RoleWorld
