#pragma once
// How many ends of a rope are tied.
#include <cstdint>

namespace Gameplay::Ropes {

enum class RopeStatus : int32_t {
    None = 0,    // not attached
    Single = 1,  // hangs from its first thing, waiting for the second click
    Double = 2,  // joins two things
};

}  // namespace Gameplay::Ropes
