// The loader against the shipped block and prop templates in a real physics world: collecting,
// loading, drawing orders, layers and what is dropped.
#include "game/Core/Managers/MapLoader.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/Core/Data/ItemInfo.h"
#include "tests/game/Core/Managers/MapTestWorld.h"

using Core::Data::BlockData;
using Core::Data::LayerType;
using Core::Data::PropData;
using Core::Data::WordSaveData;
using Core::Managers::MapLoader;
using Core::Managers::ObjectSpawner;

namespace {

class MapLoaderTest : public map_test::MapWorldTest {
protected:
    void SetUp() override {
        MapWorldTest::SetUp();
        MakeManager();
        rt.Tick(0.02);  // the manager's first frame loads the built-in Default map
        log.Clear();
    }
};

TEST_F(MapLoaderTest, SavingAndLoadingKeepsLayerAndOrder) {
    loader->Load({});
    rt.Tick(0.02);
    PlaceBlock(map_test::kStone, 2, 0, LayerType::Front);
    engine::GameObject* prop = PlaceProp(map_test::kCrate, 0.5f, 3);
    MapLoader::WriteSortingOrder(prop, 137);

    WordSaveData saved = loader->CollectMapData();
    ASSERT_EQ(saved.blocks.size(), 1u);
    ASSERT_EQ(saved.props.size(), 1u);
    EXPECT_EQ(saved.blocks[0], (BlockData{map_test::kStone, 2, 0, LayerType::Front}));
    EXPECT_EQ(saved.props[0], (PropData{map_test::kCrate, 0.5f, 3, 137}));

    ASSERT_TRUE(loader->LoadWorld(saved.ToJson()));
    rt.Tick(0.02);
    auto blocks = Live(spawner->BlocksContainer());
    auto props = Live(spawner->PropsContainer());
    ASSERT_EQ(blocks.size(), 1u);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(OrderOf(blocks[0]), 1);
    EXPECT_EQ(OrderOf(props[0]), 137);
    EXPECT_EQ(blocks[0]->GetComponent<Gameplay::Components::PlaceableItem>()->GetLayerType(),
              LayerType::Front);
    EXPECT_EQ(loader->CollectMapData(), saved);
}

// Saved orders above 100 stay; the others are handed out anew in file order. New spawns then go
// above everything loaded.
TEST_F(MapLoaderTest, PropOrdersAtOrBelowTheBaseAreHandedOutAnew) {
    WordSaveData data;
    for (int order : {5, 200, 90}) data.props.push_back({map_test::kCrate, 0, 0, order});
    loader->Load(data);
    auto props = Live(spawner->PropsContainer());
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(OrderOf(props[0]), 101);
    EXPECT_EQ(OrderOf(props[1]), 200);
    EXPECT_EQ(OrderOf(props[2]), 102);
    EXPECT_EQ(ObjectSpawner::globalSortingOrder, 201);
    engine::GameObject* later = PlaceProp(map_test::kBall, 3, 3);
    EXPECT_GT(OrderOf(later), 200);
}

// A root with both a sorting group and a sprite draws by its group; the save agrees.
TEST_F(MapLoaderTest, TheSortingGroupComesFirstWhenBothAreThere) {
    loader->Load({});
    engine::GameObject* prop = PlaceProp(map_test::kCrate, 1, 1);
    prop->AddComponent<engine::SortingGroup>();
    ObjectSpawner::SetSortingOrder(prop, 150);  // the spawner writes the group only
    prop->GetComponent<engine::SpriteRenderer>()->sortingOrder = 3;
    WordSaveData saved = loader->CollectMapData();
    ASSERT_EQ(saved.props.size(), 1u);
    EXPECT_EQ(saved.props[0].sortingOrder, 150);

    loader->Load(saved);
    auto props = Live(spawner->PropsContainer());
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(OrderOf(props[0]), 150);
}

TEST_F(MapLoaderTest, UnsaveableThingsAndUnknownIdsAreDropped) {
    loader->Load({});
    PlaceProp(map_test::kCrate, 0, 0);
    engine::GameObject::Create("NoInfo", spawner->PropsContainer());
    PlaceProp(map_test::kBarrel, 2, 0)->GetComponent<Core::Data::ItemInfo>()->isSaveable = false;
    WordSaveData saved = loader->CollectMapData();
    ASSERT_EQ(saved.props.size(), 1u);
    EXPECT_EQ(saved.props[0].propId, map_test::kCrate);

    saved.blocks.push_back({999999, 1, 1, LayerType::Front});
    saved.props.push_back({424242, 1, 1, 0});
    saved.props.push_back({0, 1, 1, 0});
    loader->Load(saved);
    EXPECT_EQ(Live(spawner->BlocksContainer()).size(), 0u);
    ASSERT_EQ(Live(spawner->PropsContainer()).size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

// A back block stays a half-transparent trigger through a save and a load, under physics.
TEST_F(MapLoaderTest, ABackBlockStaysPassThrough) {
    loader->Load({});
    PlaceBlock(map_test::kBrick, 0.5f, 0.5f, LayerType::Back);
    std::string text = loader->CollectMapData().ToJson();
    loader->Load({});
    rt.Tick(0.02);
    ASSERT_TRUE(loader->LoadWorld(text));
    rt.Advance(0.1);
    auto blocks = Live(spawner->BlocksContainer());
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0]->GetComponent<Gameplay::Components::PlaceableItem>()->GetLayerType(),
              LayerType::Back);
    EXPECT_TRUE(blocks[0]->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_FLOAT_EQ(blocks[0]->GetComponent<engine::SpriteRenderer>()->color.a, 0.5f);
}

// Reading comes first: a text that does not read changes nothing and says where it broke.
TEST_F(MapLoaderTest, ATextThatDoesNotReadLeavesTheWorld) {
    size_t blocks = Live(spawner->BlocksContainer()).size();
    size_t props = Live(spawner->PropsContainer()).size();
    ASSERT_GT(blocks, 0u);
    std::string error;
    EXPECT_FALSE(loader->LoadWorld(R"({"blocks":[{"blockId":5001,"x":"left"}]})", &error, "MapSave_Map1"));
    EXPECT_NE(error.find("MapSave_Map1: /blocks/0/x"), std::string::npos) << error;
    EXPECT_EQ(Live(spawner->BlocksContainer()).size(), blocks);
    EXPECT_EQ(Live(spawner->PropsContainer()).size(), props);
    EXPECT_TRUE(loader->LoadWorld(""));  // nothing to load
    EXPECT_EQ(Live(spawner->BlocksContainer()).size(), blocks);
}

TEST_F(MapLoaderTest, IdsOfTemplates) {
    engine::GameObject* crate = Template(map_test::kCrate);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(loader->GetIdFromPrefab(crate), map_test::kCrate);
    EXPECT_EQ(loader->GetIdFromPrefab(nullptr), 0);
    EXPECT_EQ(loader->GetPrefabById(map_test::kCrate), crate);
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<MapLoader>();
    bare->idMapping =
        engine::AssetRef<Core::Data::ItemIdMapping>(std::make_shared<Core::Data::ItemIdMapping>());
    EXPECT_EQ(bare->GetIdFromPrefab(crate), 0);
    EXPECT_EQ(bare->GetPrefabById(map_test::kCrate), nullptr);
}

}  // namespace
