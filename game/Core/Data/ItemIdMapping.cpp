/*
 * Registers the id table's fields for reflection and searches the pairs in order in both
 * directions, so the first match wins on duplicates.
 */
#include "game/Core/Data/ItemIdMapping.h"

#include "engine/core/GameObject.h"

namespace Core::Data {

TY_REGISTER(ItemIdMapping::IdPrefabPair) {
    type.Field("id", &ItemIdMapping::IdPrefabPair::id);
    type.Field("prefab", &ItemIdMapping::IdPrefabPair::prefab);
}

TY_REGISTER(ItemIdMapping) {
    type.Field("mappings", &ItemIdMapping::mappings);
}

engine::GameObject* ItemIdMapping::GetPrefabById(int32_t id) const {
    for (const auto& pair : mappings)
        if (pair.id == id) return pair.prefab.Get();
    return nullptr;
}

int32_t ItemIdMapping::GetIdByPrefab(const engine::GameObject* prefab) const {
    // Without this test, a pair whose template reference is empty would match null and return its
    // id.
    if (!prefab) return 0;
    for (const auto& pair : mappings)
        if (pair.prefab.Get() == prefab) return pair.id;
    return 0;
}

}  // namespace Core::Data
