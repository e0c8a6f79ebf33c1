#pragma once
// Turns a map text into blocks and props in the world, and collects the saveable blocks and props
// of the world into a map record. Blocks and props are the direct children of two roots; when the
// scene leaves a root unset, the spawner's container of that kind is used, so what the player taps
// in is what gets saved and cleared.
//
// Drawing order: blocks load at order 1; a prop keeps a saved order above 100, others get 101, 102…
// in file order. An order is read and written on the root's sorting group first, else on the root's
// sprite renderer. After a load the spawner's counter is raised past every loaded order, so new
// spawns draw above the loaded props. Nothing is announced on load: no effect, sound or set-up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/WordSaveData.h"

namespace Core::Managers {

class MapLoader : public engine::Behaviour {
    TY_TYPE(MapLoader)
public:
    static constexpr int kBlockSortingOrder = 1;
    static constexpr int kPropOrderBase = 100;  // saved orders at or below it are handed out anew
    static constexpr int kUnsortedOrder = 2;    // saved for a prop that has no order of its own

    // The id table; when the scene sets none, the shipped table, less any template that does not
    // load (logged once), so that one missing template never keeps a whole map from loading.
    engine::AssetRef<Core::Data::ItemIdMapping> idMapping;
    engine::Ref<engine::Transform> blocksRoot;
    engine::Ref<engine::Transform> propsRoot;
    int spawnPerFrame = 100;  // set in the scene; loading is done in one go

    // Empty text does nothing (true). Otherwise the text is read first; a text that does not read
    // leaves the world untouched and returns false with the reason in *error.
    bool LoadWorld(const std::string& json, std::string* error = nullptr,
                   const std::string& sourceName = "map");
    // Replaces the blocks and props of the world with the record's. Returns how many were left out
    // because their id names no template that loads (0 when the world is the whole record).
    size_t Load(const Core::Data::WordSaveData& data);
    // The saveable blocks and props now in the world.
    Core::Data::WordSaveData CollectMapData() const;
    // One thing of a map, as Load makes it (null when its id names no template that loads). A prop's
    // order at or below the base is replaced by `nextOrder` (raised first); the spawner's counter is
    // left alone.
    engine::GameObject* LoadBlock(const Core::Data::BlockData& b) const;
    engine::GameObject* LoadProp(const Core::Data::PropData& p, int& nextOrder) const;
    // The record of one direct child of the blocks or props root, as CollectMapData writes it.
    static Core::Data::BlockData CollectBlock(const engine::GameObject* go, int32_t itemId);
    static Core::Data::PropData CollectProp(const engine::GameObject* go, int32_t itemId);
    // The id of a template in the id table; 0 when there is no table or the template is not listed.
    int32_t GetIdFromPrefab(const engine::GameObject* prefab) const;
    // The template of an id, or null.
    engine::GameObject* GetPrefabById(int32_t id) const;

    const Core::Data::ItemIdMapping* IdTable() const;
    engine::Transform* BlocksRoot() const;
    engine::Transform* PropsRoot() const;

    // The drawing order of a thing: its root's sorting group, else its root's sprite renderer.
    static bool ReadSortingOrder(const engine::GameObject* go, int& order);
    static void WriteSortingOrder(engine::GameObject* go, int order);

private:
    mutable std::shared_ptr<Core::Data::ItemIdMapping> shippedIds;
};

}  // namespace Core::Managers
