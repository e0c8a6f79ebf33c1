/*
 * Converts between saved map records and live objects under two roots, one for blocks and one for
 * props. Loading clears both roots, finds a template for each record's id and instantiates it with
 * its position, layer and sorting order; collecting walks the same roots and writes the records
 * back. Ids come from the assigned mapping or else from the shipped table, which is read on first
 * need. Loading also raises the spawner's shared sorting counter, so that later spawns are drawn
 * above the loaded props.
 */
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
    // The children are gathered first so that switching them off and destroying them cannot
    // disturb the walk over the root's own list.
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
        // A missing key yields a null value, which fails the type test, so malformed pairs are
        // dropped without a log line. The object test must come first because value() throws on
        // anything else.
        if (!pair.is_object() || !pair.value("id", nlohmann::json()).is_number_integer() ||
            !pair.value("prefab", nlohmann::json()).is_string())
            continue;
        std::string name = pair["prefab"].get<std::string>();
        std::string why;
        // Templates that do not load are gathered into one warning instead of one line each; map
        // records with their ids are skipped later.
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

// Later pairs win over earlier ones with the same id; ids of 0 or less name nothing.
std::unordered_map<int32_t, const GameObject*> TemplatesById(const Core::Data::ItemIdMapping* table) {
    std::unordered_map<int32_t, const GameObject*> templates;
    if (table)
        for (const auto& pair : table->mappings)
            if (const GameObject* prefab = pair.prefab.Get(); prefab && pair.id > 0)
                templates[pair.id] = prefab;
    return templates;
}

const GameObject* Find(const std::unordered_map<int32_t, const GameObject*>& templates, int32_t id) {
    auto it = templates.find(id);
    return it == templates.end() ? nullptr : it->second;
}

// Returns null for an unknown id, which Load counts as missing. The sorting order is written after
// the layer is set, so the block ends up with the fixed block order.
GameObject* MakeBlock(const GameObject* prefab, const BlockData& b, Transform* root) {
    if (!prefab) return nullptr;
    GameObject* go = engine::Instantiate(prefab, {b.x, b.y, 0}, engine::Quaternion::Identity(), root);
    if (auto* placeable = go->GetComponent<PlaceableItem>()) placeable->SetLayerType(b.layerType);
    MapLoader::WriteSortingOrder(go, MapLoader::kBlockSortingOrder);
    return go;
}

// A saved order above kPropOrderBase is kept; any other, the base itself included, takes the next
// number of the counter. With the counter at the base, saved orders base+5, 0, 0 become base+5,
// base+1, base+2. An unknown id returns before the counter moves, so it leaves no gap.
GameObject* MakeProp(const GameObject* prefab, const PropData& p, Transform* root, int& counter,
                     int* order = nullptr) {
    if (!prefab) return nullptr;
    GameObject* go = engine::Instantiate(prefab, {p.x, p.y, 0}, engine::Quaternion::Identity(), root);
    int given = p.sortingOrder > MapLoader::kPropOrderBase ? p.sortingOrder : ++counter;
    MapLoader::WriteSortingOrder(go, given);
    if (order) *order = given;
    return go;
}

}  // namespace

// An assigned mapping takes precedence, and the shipped table does not stand in for it if it
// yields null. That is why callers check the result.
const Core::Data::ItemIdMapping* MapLoader::IdTable() const {
    if (!idMapping.Empty()) return idMapping.Get().get();
    // Read once per loader; templates are looked up again by name when a run starts anew.
    if (!shippedIds) shippedIds = LoadShippedIds();
    return shippedIds.get();
}

// Resolved on each call: the assigned root first, then the spawner's container, and null when
// there is neither.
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

// The text is parsed before anything is touched, so a broken map leaves the current world
// standing. An empty text counts as success and changes nothing. Records with unknown ids do not
// make the load fail, as the count from Load is not passed on.
bool MapLoader::LoadWorld(const std::string& json, std::string* error, const std::string& sourceName) {
    if (json.empty()) return true;
    std::optional<WordSaveData> data = WordSaveData::FromJson(json, sourceName, error);
    if (!data) return false;
    Load(*data);
    return true;
}

// Returns how many records had no template. The old children are switched off and marked before
// the new ones are made under the same roots.
size_t MapLoader::Load(const WordSaveData& data) {
    DestroyChildren(BlocksRoot());
    DestroyChildren(PropsRoot());
    const std::unordered_map<int32_t, const GameObject*> templates = TemplatesById(IdTable());
    size_t missing = 0;
    for (const BlockData& b : data.blocks)
        if (!MakeBlock(Find(templates, b.blockId), b, BlocksRoot())) ++missing;

    int counter = kPropOrderBase;
    // Starts one below the base so that a map without props still lifts a lower shared counter to
    // the base itself.
    int highest = kPropOrderBase - 1;
    for (const PropData& p : data.props) {
        int order = 0;
        if (!MakeProp(Find(templates, p.propId), p, PropsRoot(), counter, &order)) {
            ++missing;
            continue;
        }
        highest = std::max(highest, order);
    }
    // New spawns go above everything loaded (the counter only grows while playing).
    if (highest >= ObjectSpawner::globalSortingOrder && highest < INT32_MAX)
        ObjectSpawner::globalSortingOrder = highest + 1;
    return missing;
}

// Adds a single block without clearing the root. The id lookup is rebuilt on each call, so Load,
// which builds it once, suits long lists better.
GameObject* MapLoader::LoadBlock(const BlockData& b) const {
    return MakeBlock(Find(TemplatesById(IdTable()), b.blockId), b, BlocksRoot());
}

// The caller owns the counter, which moves only when the record has no order above the base.
// Unlike Load, this does not raise the spawner's shared counter.
GameObject* MapLoader::LoadProp(const PropData& p, int& nextOrder) const {
    return MakeProp(Find(TemplatesById(IdTable()), p.propId), p, PropsRoot(), nextOrder);
}

// A block without a PlaceableItem is recorded as lying in the front layer.
BlockData MapLoader::CollectBlock(const GameObject* go, int32_t itemId) {
    engine::Vector3 p = go->transform()->position();
    const auto* placeable = go->GetComponent<PlaceableItem>();
    return {itemId, p.x, p.y, placeable ? placeable->GetLayerType() : LayerType::Front};
}

PropData MapLoader::CollectProp(const GameObject* go, int32_t itemId) {
    engine::Vector3 p = go->transform()->position();
    // This value stays in the record when the object has neither a sorting group nor a sprite,
    // since ReadSortingOrder then leaves its argument alone.
    int order = kUnsortedOrder;
    ReadSortingOrder(go, order);
    return {itemId, p.x, p.y, order};
}

// Only direct children marked saveable are recorded, in child order. That order matters for props,
// since those without a usable saved order are numbered in sequence on the next load. A missing
// root gives an empty list.
WordSaveData MapLoader::CollectMapData() const {
    WordSaveData data;
    if (Transform* blocks = BlocksRoot())
        for (Transform* child : blocks->children())
            if (const ItemInfo* info = SaveableInfo(child))
                data.blocks.push_back(CollectBlock(child->gameObject(), info->itemId));
    if (Transform* props = PropsRoot())
        for (Transform* child : props->children())
            if (const ItemInfo* info = SaveableInfo(child))
                data.props.push_back(CollectProp(child->gameObject(), info->itemId));
    return data;
}

// The result is 0 when there is no table, a value that loading does not accept as an id.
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

// The group wins over the sprite, as in ReadSortingOrder, and an object with neither is left
// unchanged.
void MapLoader::WriteSortingOrder(GameObject* go, int order) {
    if (auto* group = go->GetComponent<engine::SortingGroup>()) {
        group->sortingOrder = order;
    } else if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = order;
    }
}

}  // namespace Core::Managers
