/*
 * Keeps one table of category names and searches it by value, so readers of names and writers of
 * logs share one spelling.
 */
#include "game/Core/Data/ItemCategory.h"

namespace Core::Data {

const std::vector<std::pair<std::string, ItemCategory>>& ItemCategoryNames() {
    static const std::vector<std::pair<std::string, ItemCategory>> names = {
        {"Character", ItemCategory::Character}, {"Weapon", ItemCategory::Weapon},
        {"Explosive", ItemCategory::Explosive}, {"Prop", ItemCategory::Prop},
        {"Block", ItemCategory::Block},         {"Clothing", ItemCategory::Clothing}};
    return names;
}

const char* ItemCategoryName(ItemCategory c) {
    // Bound by reference because the returned pointer belongs to the static table's string; a
    // copied pair would leave it dangling.
    for (const auto& [name, value] : ItemCategoryNames())
        if (value == c) return name.c_str();
    return "Unknown";
}

}  // namespace Core::Data
