#pragma once
// How TouchGrab ties its anchor to the grabbed body.
#include <cstdint>

namespace Core::Managers {

enum class GrabMode : int32_t { Fixed = 0, Spring = 1 };

}  // namespace Core::Managers
