#pragma once
// A small game world for the map tests: the spawner with its four containers, the map manager and
// its loader on one object reading the shipped id table and map table, the shipped block and prop
// templates, and a helper to place things as the spawner's tap road leaves them.
#include <filesystem>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/MapData.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Gameplay/Components/PlaceableItem.h"
#include "tests/game/GameTestSupport.h"

namespace map_test {

constexpr int kStone = 5001, kBrick = 5002, kWood = 5003;
constexpr int kCrate = 4001, kBarrel = 4002, kBall = 4003;

class MapWorldTest : public game_test::GameTest {
protected:
    void SetUp() override {
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();  // the layer names that templates use
        // The world stands still (no physics steps) so that texts compare exactly; tests of
        // behaviour under physics let time run.
        engine::Time::SetTimeScale(0);
        Core::Managers::ObjectSpawner::globalSortingOrder =
            Core::Managers::ObjectSpawner::kInitialSortingOrder;
        // The world's ground and walls, which the maps stand on.
        engine::Instantiate(engine::Templates::Find("World/Border"));
        auto* spawnerObject = engine::GameObject::Create("ObjectSpawner");
        spawner = spawnerObject->AddComponent<Core::Managers::ObjectSpawner>();
        spawner->blocksParent = engine::GameObject::Create("Blocks")->transform();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        spawner->roleParent = engine::GameObject::Create("Roles")->transform();
        spawner->otherParent = engine::GameObject::Create("Other")->transform();
    }

    // The map manager's object: the loader first, then the manager, as the scene lists them.
    Core::Managers::MapManager* MakeManager(std::shared_ptr<Core::Data::MapData> table = ShippedMaps()) {
        auto* go = engine::GameObject::Create("MapManager");
        loader = go->AddComponent<Core::Managers::MapLoader>();
        auto* manager = go->AddComponent<Core::Managers::MapManager>();
        manager->mapData = engine::AssetRef<Core::Data::MapData>(std::move(table));
        return manager;
    }

    static std::shared_ptr<Core::Data::MapData> ShippedMaps() {
        return engine::Assets::Load<Core::Data::MapData>(Core::Data::MapData::kShippedPath);
    }
    // A map table whose items carry the given built-in texts.
    static std::shared_ptr<Core::Data::MapData> MapsWithTexts(
        std::initializer_list<std::pair<Core::Data::MapDataID, std::string>> texts) {
        auto table = std::make_shared<Core::Data::MapData>();
        for (const auto& [id, text] : texts) {
            Core::Data::MapData::MapDataItem item;
            item.id = id;
            item.name = Core::Data::MapDataIDName(id);
            item.json.Set(std::make_shared<Core::Data::TextAsset>(Core::Data::TextAsset{text}));
            table->mapDataItems.push_back(std::move(item));
        }
        return table;
    }
    static std::string BuiltInText(Core::Data::MapDataID id) {
        return ShippedMaps()->GetMapDataItem(id)->Text();
    }
    // What loading a text puts into the world: records with a template, props ordered from 101 on
    // unless saved above 100.
    static std::string LoadedForm(const std::string& text) {
        Core::Data::WordSaveData data = Core::Data::WordSaveData::FromJson(text, "expected").value();
        std::erase_if(data.blocks, [](const Core::Data::BlockData& b) { return !Template(b.blockId); });
        std::erase_if(data.props, [](const Core::Data::PropData& p) { return !Template(p.propId); });
        int next = Core::Managers::MapLoader::kPropOrderBase;
        for (Core::Data::PropData& p : data.props)
            if (p.sortingOrder <= Core::Managers::MapLoader::kPropOrderBase) p.sortingOrder = ++next;
        return data.ToJson();
    }
    static std::string LoadedBuiltIn(Core::Data::MapDataID id) { return LoadedForm(BuiltInText(id)); }
    // The world as a map text.
    std::string WorldText() const { return loader->CollectMapData().ToJson(); }

    // The shipped id table, less the templates not authored yet (the table asset refuses to load
    // while any is missing): the templates the loader finds.
    static std::shared_ptr<Core::Data::ItemIdMapping> AuthoredIds() {
        static std::shared_ptr<Core::Data::ItemIdMapping> table = [] {
            auto out = std::make_shared<Core::Data::ItemIdMapping>();
            auto text = engine::ReadTextFile(engine::ContentPath(Core::Data::ItemIdMapping::kShippedPath));
            auto json = engine::ParseJson(text.value_or(""), "item_ids.json");
            for (const auto& pair :
                 json.value_or(nlohmann::json::object()).value("mappings", nlohmann::json::array())) {
                std::string name = pair.value("prefab", "");
                if (!std::filesystem::exists(engine::ContentPath("templates/" + name + ".json"))) continue;
                out->mappings.push_back({pair.value("id", 0), engine::TemplateRef(name)});
            }
            return out;
        }();
        return table;
    }
    static engine::GameObject* Template(int id) { return AuthoredIds()->GetPrefabById(id); }

    // A block as the tap road leaves it: order 1, the given layer.
    engine::GameObject* PlaceBlock(int id, float x, float y, Core::Data::LayerType layer) {
        engine::GameObject* go = engine::Instantiate(Template(id), {x, y, 0}, engine::Quaternion::Identity(),
                                                     spawner->BlocksContainer());
        go->GetComponent<Gameplay::Components::PlaceableItem>()->SetLayerType(layer);
        Core::Managers::ObjectSpawner::SetSortingOrder(go, 1);
        return go;
    }
    // A prop as the tap road leaves it: the next order of the spawner's counter.
    engine::GameObject* PlaceProp(int id, float x, float y) {
        engine::GameObject* go = engine::Instantiate(Template(id), {x, y, 0}, engine::Quaternion::Identity(),
                                                     spawner->PropsContainer());
        Core::Managers::ObjectSpawner::SetSortingOrder(go,
                                                       Core::Managers::ObjectSpawner::globalSortingOrder++);
        return go;
    }

    // Live (not leaving) children of a container.
    static std::vector<engine::GameObject*> Live(engine::Transform* container) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : container->children())
            if (!child->gameObject()->IsDestroyRequested()) out.push_back(child->gameObject());
        return out;
    }

    static int OrderOf(const engine::GameObject* go) {
        int order = -1;
        Core::Managers::MapLoader::ReadSortingOrder(go, order);
        return order;
    }

    Core::Managers::ObjectSpawner* spawner = nullptr;
    Core::Managers::MapLoader* loader = nullptr;
};

}  // namespace map_test
