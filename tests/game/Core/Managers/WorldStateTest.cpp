// The world hash and dump: the same world hashes alike whatever its instance ids, any change to what
// moves changes the hash, and the dump lists every object with its state.
#include "game/Core/Managers/WorldState.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "tests/game/Core/Managers/MapTestWorld.h"

using Core::Data::LayerType;
using Core::Managers::WorldState;

namespace {

class WorldStateTest : public map_test::MapWorldTest {
protected:
    void Build() {
        PlaceBlock(map_test::kWood, 0.5f, 0.5f, LayerType::Front);
        PlaceProp(map_test::kCrate, 0.5f, 3.0f);
    }
    void ClearAll() {
        for (engine::Transform* root : {spawner->BlocksContainer(), spawner->PropsContainer()})
            for (engine::Transform* child : root->children()) engine::Object::Destroy(child->gameObject());
        rt.Tick(0.02);
        // Sorting orders are part of the world: new spawns would otherwise go above the old ones.
        Core::Managers::ObjectSpawner::globalSortingOrder = Core::Managers::ObjectSpawner::kInitialSortingOrder;
    }
};

TEST_F(WorldStateTest, TheSameWorldHashesAlikeAndAnyChangeShows) {
    uint64_t empty = WorldState::Hash();
    Build();
    uint64_t built = WorldState::Hash();
    EXPECT_NE(built, empty);
    ClearAll();
    EXPECT_EQ(WorldState::Hash(), empty);
    Build();  // new objects, new instance ids, the same world
    EXPECT_EQ(WorldState::Hash(), built);
    engine::Transform* crate = spawner->PropsContainer()->children().back();
    crate->SetPosition({0.5f, 3.001f, 0});
    EXPECT_NE(WorldState::Hash(), built);
    crate->SetPosition({0.5f, 3.0f, 0});
    EXPECT_EQ(WorldState::Hash(), built);
    engine::Time::SetTimeScale(1);
    rt.Tick(0.1);  // the crate falls: positions and velocities change
    EXPECT_NE(WorldState::Hash(), built);
}

TEST_F(WorldStateTest, TheDumpListsEveryObjectWithItsState) {
    Build();
    auto dump = engine::ParseJson(WorldState::DumpJson(), "dump");
    ASSERT_TRUE(dump);
    EXPECT_EQ((*dump)["hash"], WorldState::HashText());
    const auto& objects = (*dump)["objects"];
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["container"], "blocks");
    EXPECT_EQ(objects[0]["itemId"], map_test::kWood);
    EXPECT_EQ(objects[0]["position"], nlohmann::json({0.5, 0.5}));
    EXPECT_EQ(objects[1]["container"], "props");
    EXPECT_EQ(objects[1]["itemId"], map_test::kCrate);
    EXPECT_EQ(objects[1]["bodies"].size(), 1u);
    for (const char* key : {"id", "name", "angle", "layer", "sortingOrder", "joints"})
        EXPECT_TRUE(objects[1].contains(key)) << key;
    EXPECT_TRUE((*dump)["ropes"].empty());
    EXPECT_TRUE((*dump)["nails"].empty());
}

}  // namespace
