#pragma once
// The kinds of potion splash.
#include <cstdint>

namespace Gameplay::Explosives {

enum class PoisionType : int32_t { Bigger = 0, Smaller = 1, Heal = 2, Zombie = 3, BigHead = 4, Fangpi = 5 };

}  // namespace Gameplay::Explosives
