#pragma once
// How the fusion panel shows a formula: unlocked, locked (requirements shown) or secret (hidden).
// The order is the sort order of the formula list.
#include <cstdint>

namespace Core::Data {

enum class FormulaState : int32_t { Unlocked = 0, Locked = 1, Secret = 2 };

}  // namespace Core::Data
