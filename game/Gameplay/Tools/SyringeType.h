#pragma once
// What a syringe holds. Nothing in the game reads it yet.
#include <cstdint>

namespace Gameplay::Tools {

enum class SyringeType : int32_t {
    None = 0,
    Regeneration = 1,
    Underwater = 2,
    MakeFireProof = 3,
    Immortality = 4,
    Healing = 5,
    Acid = 6,
    Virus = 7,
};

}  // namespace Gameplay::Tools
