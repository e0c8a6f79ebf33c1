#pragma once
// Where characters and weapons meet the rest of the world: the props container that loose parts
// and dropped things go under, the clearing flag of the spawner, and the ropes and nails that
// hold bodies. Each call is safe when the manager behind it does not exist.
#include "game/Core/Data/LayerName.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace Gameplay::Roles::RoleWorld {

// The physics layer index of a game layer (-1 when the layer table does not name it).
int LayerIndex(Core::Data::LayerName layer);
// Its single-bit mask (0 when unnamed).
int LayerBit(Core::Data::LayerName layer);

// The spawner's props container; null without a spawner.
engine::Transform* PropsContainer();
// True while the spawner clears the whole world.
bool IsClearing();
// Breaks every rope with an end on the body.
void BreakRopes(engine::Rigidbody2D* body);
// Breaks every nail pinning the body.
void BreakNails(engine::Rigidbody2D* body);
// True when a nail pins the body.
bool IsNailed(engine::Rigidbody2D* body);

}  // namespace Gameplay::Roles::RoleWorld
