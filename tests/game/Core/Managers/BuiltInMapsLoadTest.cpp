// Every built-in map loads whole in the shipped World scene: each block and prop of its text has a
// template that loads, and all of them end up in the spawner's containers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Screen.h"
#include "game/Core/Data/MapData.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;

namespace {

// Props whose templates are not authored yet; nothing else may be missing.
const std::set<int32_t> kNotYetAuthored = {};

class BuiltInMapsLoadTest : public game_test::GameTest {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        ObjectSpawner::globalSortingOrder = ObjectSpawner::kInitialSortingOrder;
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
        rt.Tick(1.0 / 60);
        spawner = ObjectSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(MapManager::Instance(), nullptr);
    }
    static size_t Live(engine::Transform* container) {
        size_t n = 0;
        for (engine::Transform* t : container->children()) n += !t->gameObject()->IsDestroyRequested();
        return n;
    }

    ObjectSpawner* spawner = nullptr;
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
        rt.Tick(1.0 / 60);
        EXPECT_EQ(Live(spawner->BlocksContainer()), data->blocks.size());
        EXPECT_EQ(Live(spawner->PropsContainer()), expectedProps);
    }
}

}  // namespace
