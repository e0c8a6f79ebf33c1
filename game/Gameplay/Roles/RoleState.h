#pragma once
// The states of a character's battle brain. The numbers are fixed: templates and logs use them.
#include <cstdint>

namespace Gameplay::Roles {

enum class RoleState : int32_t { Idle = 0, Chasing = 1, Attacking = 2, ChargeAttack = 3, Dancing = 4 };

}  // namespace Gameplay::Roles
