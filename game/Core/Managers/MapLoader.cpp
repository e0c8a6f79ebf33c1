#include "game/Core/Managers/MapLoader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "game/Utils/GameLogger.h"

namespace Core::Managers {

using Core::Data::BlockData;
using Core::Data::ItemInfo;
using Core::Data::PropData;
using Core::Data::WordSaveData;
using engine::GameObject;
using engine::Transform;
using Gameplay::Components::PlaceableItem;

TY_REGISTER(MapLoader) {
    type.Base<engine::Behaviour>();
    type.Field("idMapping", &MapLoader::idMapping);
    type.Field("blocksRoot", &MapLoader::blocksRoot);
    type.Field("propsRoot", &MapLoader::propsRoot);
    type.Field("spawnPerFrame", &MapLoader::spawnPerFrame);
}

namespace {

// The old things go at the next flush, which may come after a physics step (a load from a fixed
// update, or between frames): switched off now, they leave the simulation at once and never push
// the new things that appear in their place.
void DestroyChildren(Transform* root) {
    if (!root) return;
    std::vector<GameObject*> children;
    for (Transform* child : root->children()) children.push_back(child->gameObject());
    for (GameObject* child : children) {
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
}

// The saveable record of a direct child, or null: children on their way out are gone already.
const ItemInfo* SaveableInfo(const Transform* child) {
    const GameObject* go = child->gameObject();
    if (go->IsDestroyRequested()) return nullptr;
    const ItemInfo* info = go->GetComponent<ItemInfo>();
    return info && info->isSaveable ? info : nullptr;
}

// The shipped id table read pair by pair: a pair whose template does not load is left out.
std::shared_ptr<Core::Data::ItemIdMapping> LoadShippedIds() {
    auto table = std::make_shared<Core::Data::ItemIdMapping>();
    const std::string source = Core::Data::ItemIdMapping::kShippedPath;
    std::string error;
    std::optional<std::string> text = engine::ReadTextFile(engine::ContentPath(source), &error);
    std::optional<nlohmann::json> root = text ? engine::ParseJson(*text, source, &error) : std::nullopt;
    if (!root || !root->is_object() || !root->contains("mappings") || !(*root)["mappings"].is_array()) {
        Utils::GameLogger::Error("[MapLoader] 物品ID表无法读取: " + (error.empty() ? source : error));
        return table;
    }
    std::string missing;
    for (const nlohmann::json& pair : (*root)["mappings"]) {
        if (!pair.is_object() || !pair.value("id", nlohmann::json()).is_number_integer() ||
            !pair.value("prefab", nlohmann::json()).is_string())
            continue;
        std::string name = pair["prefab"].get<std::string>();
        std::string why;
        if (!engine::Templates::Find(name, &why)) {
            missing += (missing.empty() ? "" : ", ") + name;
            continue;
        }
        table->mappings.push_back({pair["id"].get<int32_t>(), engine::TemplateRef(name)});
    }
    if (!missing.empty())
        Utils::GameLogger::Warning("[MapLoader] 以下模板无法加载，地图中将跳过: " + missing);
    return table;
}

}  // namespace

const Core::Data::ItemIdMapping* MapLoader::IdTable() const {
    if (!idMapping.Empty()) return idMapping.Get().get();
    // Read once per loader; templates are looked up again by name when a run starts anew.
    if (!shippedIds) shippedIds = LoadShippedIds();
    return shippedIds.get();
}

Transform* MapLoader::BlocksRoot() const {
    if (Transform* root = blocksRoot.Get()) return root;
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    return spawner ? spawner->BlocksContainer() : nullptr;
}

Transform* MapLoader::PropsRoot() const {
    if (Transform* root = propsRoot.Get()) return root;
    ObjectSpawner* spawner = ObjectSpawner::Instance();
    return spawner ? spawner->PropsContainer() : nullptr;
}

bool MapLoader::LoadWorld(const std::string& json, std::string* error, const std::string& sourceName) {
    if (json.empty()) return true;
    std::optional<WordSaveData> data = WordSaveData::FromJson(json, sourceName, error);
    if (!data) return false;
    Load(*data);
    return true;
}

size_t MapLoader::Load(const WordSaveData& data) {
    Transform* blocks = BlocksRoot();
    Transform* props = PropsRoot();
    DestroyChildren(blocks);
    DestroyChildren(props);

    // Later pairs win over earlier ones with the same id; ids of 0 or less name nothing.
    std::unordered_map<int32_t, const GameObject*> templates;
    if (const Core::Data::ItemIdMapping* table = IdTable())
        for (const auto& pair : table->mappings)
            if (const GameObject* prefab = pair.prefab.Get(); prefab && pair.id > 0)
                templates[pair.id] = prefab;
    auto find = [&templates](int32_t id) -> const GameObject* {
        auto it = templates.find(id);
        return it == templates.end() ? nullptr : it->second;
    };

    size_t missing = 0;
    for (const BlockData& b : data.blocks) {
        const GameObject* prefab = find(b.blockId);
        if (!prefab) {
            ++missing;
            continue;
        }
        GameObject* go = engine::Instantiate(prefab, {b.x, b.y, 0}, engine::Quaternion::Identity(), blocks);
        if (auto* placeable = go->GetComponent<PlaceableItem>()) placeable->SetLayerType(b.layerType);
        WriteSortingOrder(go, kBlockSortingOrder);
    }

    int counter = kPropOrderBase;
    int highest = kPropOrderBase - 1;
    for (const PropData& p : data.props) {
        const GameObject* prefab = find(p.propId);
        if (!prefab) {
            ++missing;
            continue;
        }
        GameObject* go = engine::Instantiate(prefab, {p.x, p.y, 0}, engine::Quaternion::Identity(), props);
        int order = p.sortingOrder > kPropOrderBase ? p.sortingOrder : ++counter;
        WriteSortingOrder(go, order);
        highest = std::max(highest, order);
    }
    // New spawns go above everything loaded (the counter only grows while playing).
    if (highest >= ObjectSpawner::globalSortingOrder && highest < INT32_MAX)
        ObjectSpawner::globalSortingOrder = highest + 1;
    return missing;
}

WordSaveData MapLoader::CollectMapData() const {
    WordSaveData data;
    if (Transform* blocks = BlocksRoot()) {
        for (Transform* child : blocks->children()) {
            const ItemInfo* info = SaveableInfo(child);
            if (!info) continue;
            engine::Vector3 p = child->position();
            const auto* placeable = child->gameObject()->GetComponent<PlaceableItem>();
            data.blocks.push_back(
                {info->itemId, p.x, p.y, placeable ? placeable->GetLayerType() : LayerType::Front});
        }
    }
    if (Transform* props = PropsRoot()) {
        for (Transform* child : props->children()) {
            const ItemInfo* info = SaveableInfo(child);
            if (!info) continue;
            engine::Vector3 p = child->position();
            int order = kUnsortedOrder;
            ReadSortingOrder(child->gameObject(), order);
            data.props.push_back({info->itemId, p.x, p.y, order});
        }
    }
    return data;
}

int32_t MapLoader::GetIdFromPrefab(const GameObject* prefab) const {
    const Core::Data::ItemIdMapping* table = IdTable();
    return table ? table->GetIdByPrefab(prefab) : 0;
}

GameObject* MapLoader::GetPrefabById(int32_t id) const {
    const Core::Data::ItemIdMapping* table = IdTable();
    return table ? table->GetPrefabById(id) : nullptr;
}

// Spawning and loading write the group first; reading must agree, or a root carrying both would
// save the stale order of its sprite.
bool MapLoader::ReadSortingOrder(const GameObject* go, int& order) {
    if (const auto* group = go->GetComponent<engine::SortingGroup>()) {
        order = group->sortingOrder;
        return true;
    }
    if (const auto* sprite = go->GetComponent<engine::SpriteRenderer>()) {
        order = sprite->sortingOrder;
        return true;
    }
    return false;
}

void MapLoader::WriteSortingOrder(GameObject* go, int order) {
    if (auto* group = go->GetComponent<engine::SortingGroup>()) {
        group->sortingOrder = order;
    } else if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = order;
    }
}

}  // namespace Core::Managers
