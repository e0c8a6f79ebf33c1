#include "game/UI/Components/ItemIds.h"

#include <memory>

#include "game/Core/Managers/MapManager.h"
#include "game/UI/Core/GameNamespaces.h"
#include "game/UI/Core/LenientData.h"

namespace UI::Components {

int32_t ItemIdOf(const engine::GameObject* prefab) {
    if (!prefab) return 0;
    if (const auto* maps = Managers::MapManager::Instance())
        if (int32_t id = maps->GetIdFromPrefab(prefab)) return id;
    // Read once a run: the table is not reloaded when templates appear later.
    static const std::shared_ptr<Data::ItemIdMapping> table =
        UI::Core::LenientData::IdTable(Data::ItemIdMapping::kShippedPath);
    return table ? table->GetIdByPrefab(prefab) : 0;
}

}  // namespace UI::Components
