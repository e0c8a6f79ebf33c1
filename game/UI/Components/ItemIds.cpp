#include "game/UI/Components/ItemIds.h"

#include "engine/core/AssetRef.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Managers/MapManager.h"

namespace UI::Components {

int32_t ItemIdOf(const engine::GameObject* prefab) {
    if (!prefab) return 0;
    if (const auto* maps = ::Core::Managers::MapManager::Instance()) return maps->GetIdFromPrefab(prefab);
    static const engine::AssetRef<::Core::Data::ItemIdMapping> table{
        ::Core::Data::ItemIdMapping::kShippedPath};
    auto mapping = table.Get();
    return mapping ? mapping->GetIdByPrefab(prefab) : 0;
}

}  // namespace UI::Components
