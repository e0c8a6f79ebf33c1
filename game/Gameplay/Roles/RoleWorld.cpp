#include "game/Gameplay/Roles/RoleWorld.h"

#include "engine/physics/LayerMask.h"
#include "game/Core/Data/Constant.h"

namespace Gameplay::Roles::RoleWorld {

int LayerIndex(Core::Data::LayerName layer) {
    return engine::LayerMask::NameToLayer(Core::Data::Constant::GetLayerName(layer));
}

int LayerBit(Core::Data::LayerName layer) {
    return engine::LayerMask::Bit(LayerIndex(layer));
}

engine::Transform* PropsContainer() {
    return nullptr;
}

bool IsClearing() {
    return false;
}

void BreakRopes(engine::Rigidbody2D*) {}

void BreakNails(engine::Rigidbody2D*) {}

bool IsNailed(engine::Rigidbody2D*) {
    return false;
}

}  // namespace Gameplay::Roles::RoleWorld
