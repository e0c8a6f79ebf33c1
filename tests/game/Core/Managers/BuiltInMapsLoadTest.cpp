// Every built-in map loads whole in the shipped World scene: each block and prop of its text has a
// template that loads, and all of them end up in the spawner's containers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/AssetRef.h"
#include "game/Core/Data/MapData.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapManager.h"
#include "tests/game/ShippedWorldTest.h"

using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;

namespace {

// Props whose templates are not authored yet; nothing else may be missing.
const std::set<int32_t> kNotYetAuthored = {};

class BuiltInMapsLoadTest : public game_test::ShippedWorldTest {
protected:
    void SetUp() override {
        ShippedWorldTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(MapManager::Instance(), nullptr);
    }
};

TEST_F(BuiltInMapsLoadTest, EveryBuiltInMapLoadsWithNothingMissing) {
    engine::AssetRef<Core::Data::MapData> maps{Core::Data::MapData::kShippedPath};
    ASSERT_TRUE(maps.Get());
    ASSERT_EQ(maps->mapDataItems.size(), 3u);
    auto* loader = MapManager::Instance()->mapLoader.Get();
    ASSERT_NE(loader, nullptr);
    for (const auto& item : maps->mapDataItems) {
        SCOPED_TRACE(item.name);
        std::string error;
        auto data = Core::Data::WordSaveData::FromJson(item.Text(), item.name, &error);
        ASSERT_TRUE(data) << error;
        size_t expectedProps = 0;
        for (const auto& b : data->blocks) EXPECT_NE(loader->GetPrefabById(b.blockId), nullptr) << b.blockId;
        for (const auto& p : data->props) {
            if (kNotYetAuthored.contains(p.propId)) continue;
            EXPECT_NE(loader->GetPrefabById(p.propId), nullptr) << "prop " << p.propId;
            ++expectedProps;
        }
        ASSERT_TRUE(loader->LoadWorld(item.Text(), &error, item.name)) << error;
        Frames(1);
        EXPECT_EQ(Children(spawner->BlocksContainer()).size(), data->blocks.size());
        EXPECT_EQ(Children(spawner->PropsContainer()).size(), expectedProps);
    }
}

}  // namespace
