/*
 * Registers the catalogue's types and fields and answers queries over its six lists. FlatList and
 * GroupList sort a category into one of two shapes, and the queries by category try the flat shape
 * first, then the grouped one. GetItems and GetSubCategoryGroups return copies, while the two
 * GetWorldItem searches return pointers into the stored lists, which hold only as long as those
 * lists are not changed.
 */
#include "game/Core/Data/WorldItems.h"

#include "engine/core/GameObject.h"
#include "game/Core/Data/ItemInfo.h"

namespace Core::Data {

TY_REGISTER(WorldItem) {
    type.Field("name", &WorldItem::name);
    type.Field("icon", &WorldItem::icon);
    type.Field("prefab", &WorldItem::prefab);
    type.Field("isAdReward", &WorldItem::isAdReward);
    type.Field("enabled", &WorldItem::enabled);
}

TY_REGISTER(SubCategoryGroup) {
    type.Field("groupName", &SubCategoryGroup::groupName);
    type.Field("categoryIcon", &SubCategoryGroup::categoryIcon);
    type.Field("items", &SubCategoryGroup::items);
}

TY_REGISTER(WorldItems) {
    type.Field("Roles", &WorldItems::Roles);
    type.Field("Weapons", &WorldItems::Weapons);
    type.Field("Explosives", &WorldItems::Explosives);
    type.Field("Props", &WorldItems::Props);
    type.Field("Blocks", &WorldItems::Blocks);
    type.Field("Clothings", &WorldItems::Clothings);
}

// Null means the category is not a flat one; a flat category without entries still gives a
// pointer, to an empty list. No category gets a list from both this and GroupList.
const std::vector<WorldItem>* WorldItems::FlatList(Category category) const {
    switch (category) {
        case Category::Character:
            return &Roles;
        case Category::Weapon:
            return &Weapons;
        case Category::Explosive:
            return &Explosives;
        default:
            return nullptr;
    }
}

const std::vector<SubCategoryGroup>* WorldItems::GroupList(Category category) const {
    switch (category) {
        case Category::Prop:
            return &Props;
        case Category::Block:
            return &Blocks;
        case Category::Clothing:
            return &Clothings;
        default:
            return nullptr;
    }
}

std::vector<WorldItem> WorldItems::GetItems(Category category) const {
    if (const auto* flat = FlatList(category)) return *flat;
    std::vector<WorldItem> out;
    if (const auto* groups = GroupList(category))
        for (const auto& group : *groups) out.insert(out.end(), group.items.begin(), group.items.end());
    return out;
}

std::vector<SubCategoryGroup> WorldItems::GetSubCategoryGroups(Category category) const {
    if (const auto* groups = GroupList(category)) return *groups;
    return {};
}

namespace {

// Returns the address of the stored element, so the loop must bind by reference; a copy would
// leave a dangling pointer.
template <class Match>
const WorldItem* FindIn(const std::vector<WorldItem>& items, const Match& match) {
    for (const auto& item : items)
        if (match(item)) return &item;
    return nullptr;
}

// Stops at the first hit in group order, so an entry repeated in a later group is not reached;
// empty groups are passed over.
template <class Match>
const WorldItem* FindInGroups(const std::vector<SubCategoryGroup>& groups, const Match& match) {
    for (const auto& group : groups)
        if (const WorldItem* found = FindIn(group.items, match)) return found;
    return nullptr;
}

}  // namespace

const WorldItem* WorldItems::GetWorldItemByIdAndType(int32_t id, Category category) const {
    auto match = [id](const WorldItem& item) {
        // An entry may have no template or one without ItemInfo; both tests come before itemId is
        // read.
        const engine::GameObject* prefab = item.prefab.Get();
        const auto* info = prefab ? prefab->GetComponent<Core::Data::ItemInfo>() : nullptr;
        return info && info->itemId == id;
    };
    // Only the given category is searched, so an equal id in another category is not returned.
    if (const auto* flat = FlatList(category)) return FindIn(*flat, match);
    if (const auto* groups = GroupList(category)) return FindInGroups(*groups, match);
    return nullptr;
}

const WorldItem* WorldItems::GetWorldItemByPrefab(const engine::GameObject* prefab) const {
    // Without this, a null argument would equal the null of an entry that has no template and
    // return that entry.
    if (!prefab) return nullptr;
    // Compares addresses, not ids: an object instantiated from the template is a different object
    // and does not match.
    auto match = [prefab](const WorldItem& item) { return item.prefab.Get() == prefab; };
    // Flat and grouped lists differ in type, hence two loops. A template listed under both Roles
    // and Props yields the Roles entry.
    for (const auto* flat : {&Roles, &Weapons, &Explosives})
        if (const WorldItem* found = FindIn(*flat, match)) return found;
    for (const auto* groups : {&Props, &Blocks, &Clothings})
        if (const WorldItem* found = FindInGroups(*groups, match)) return found;
    return nullptr;
}

}  // namespace Core::Data
