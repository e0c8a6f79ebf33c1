/*
 * Turns layer values into names by using the enum number as an index into a fixed table.
 */
#include "game/Core/Data/Constant.h"

#include <array>

namespace Core::Data {

namespace {
// The order must follow LayerName's numbers, since the value is the index: 9 gives "Melee_Player".
constexpr std::array<const char*, 15> kLayerNames = {
    "Player",      "Enemy",   "Block",   "Props",         "FX",
    "UI",          "Default", "Weapon",  "Explosive",     "Melee_Player",
    "Melee_Enemy", "Air",     "Balloon", "Bullet_Player", "Bullet_Enemy"};
constexpr std::array<const char*, 2> kSortingLayerNames = {"Default", "Ragdoll"};

template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
    // With 15 names, 14 gives "Bullet_Enemy", while 15 or -1 comes back as its digits.
    if (value >= 0 && static_cast<size_t>(value) < N) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}
}  // namespace

std::string Constant::GetLayerName(LayerName layerName) {
    return NameOf(kLayerNames, static_cast<int>(layerName));
}

std::string Constant::GetSortingLayerName(SortingLayerName sortingLayerName) {
    return NameOf(kSortingLayerNames, static_cast<int>(sortingLayerName));
}

}  // namespace Core::Data
