// The map services in the shipped World scene: the first frame loads the last chosen map into
// the spawner's containers, a reset from the HUD's road reloads it, and new spawns draw above it.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/Core/Managers/CameraBounds.h"
#include "game/Core/Managers/DanceManager.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ScreenshotManager.h"
#include "game/Core/Managers/ZombieSpawnManager.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::MapDataID;
using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;

namespace {

// The whole shipped scene, HUD and map node included.
class WorldMapsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        ObjectSpawner::globalSortingOrder = ObjectSpawner::kInitialSortingOrder;
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
        Frames(1);
        spawner = ObjectSpawner::Instance();
        camera = engine::Camera::main();
        ASSERT_TRUE(spawner && camera);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60);
    }
    static std::vector<engine::GameObject*> Children(engine::Transform* container) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : container->children())
            if (!t->gameObject()->IsDestroyRequested()) out.push_back(t->gameObject());
        return out;
    }

    ObjectSpawner* spawner = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(WorldMapsTest, TheFirstFrameLoadsTheDefaultMapIntoTheSpawnersContainers) {
    MapManager* maps = MapManager::Instance();
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->CurrentMapId(), MapDataID::Default);
    EXPECT_FALSE(maps->CurrentMapJson().empty());
    ASSERT_NE(maps->mapLoader.Get(), nullptr);
    EXPECT_EQ(maps->mapLoader->BlocksRoot(), spawner->BlocksContainer());
    EXPECT_EQ(maps->mapLoader->PropsRoot(), spawner->PropsContainer());
    EXPECT_GE(Children(spawner->BlocksContainer()).size(), 20u);
    EXPECT_FALSE(Children(spawner->PropsContainer()).empty());
    EXPECT_FALSE(store->HasKey("LastSelectedMap"));
    // The persistent managers left the scene's map node for roots of their own.
    EXPECT_EQ(maps->transform()->parent(), nullptr);
    ASSERT_NE(Core::Managers::ScreenshotManager::Instance(), nullptr);
    EXPECT_FALSE(Core::Managers::ScreenshotManager::Instance()->fullSceneCamera->enabled);
    ASSERT_NE(Core::Managers::DanceManager::Instance(), nullptr);
    EXPECT_FALSE(Core::Managers::DanceManager::Instance()->danceBg->gameObject()->activeSelf());
    EXPECT_EQ(engine::Runtime::Current().FindObjectsOfType<Core::Managers::ZombieSpawnManager>().size(), 1u);
    EXPECT_EQ(engine::Runtime::Current().FindObjectsOfType<Core::Managers::CameraBounds>().size(), 1u);
}

// The HUD's reset goes through the spawner, which reloads the current map: the spawns after it
// draw above every loaded prop.
TEST_F(WorldMapsTest, AfterAResetNewSpawnsDrawAboveTheLoadedProps) {
    MapManager::Instance()->SwitchMap(MapDataID::Map1);
    Frames(1);
    spawner->Reset();
    Frames(2);
    int highest = 0;
    for (engine::GameObject* prop : Children(spawner->PropsContainer())) {
        int order = 0;
        Core::Managers::MapLoader::ReadSortingOrder(prop, order);
        highest = std::max(highest, order);
    }
    EXPECT_GT(highest, 100);
    EXPECT_GT(ObjectSpawner::globalSortingOrder, highest);
}

TEST_F(WorldMapsTest, TheCameraStaysInsideTheWorld) {
    camera->transform()->SetPosition({100, 100, -10});
    Frames(1);
    engine::Vector3 p = camera->transform()->position();
    EXPECT_LE(p.x + camera->orthographicSize * camera->aspect(), 11.001f);
    EXPECT_LE(p.y + camera->orthographicSize, 13.001f);
}

}  // namespace

namespace {

// The world scene loaded a second time: the surviving map manager stays the one instance and puts
// the current map into the new scene's containers.
TEST_F(WorldMapsTest, ASecondWorldSceneGetsTheCurrentMap) {
    MapManager* maps = MapManager::Instance();
    maps->SwitchMap(MapDataID::Map2);
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
    Frames(2);
    EXPECT_EQ(MapManager::Instance(), maps);
    EXPECT_EQ(engine::Runtime::Current().FindObjectsOfType<MapManager>().size(), 1u);
    ObjectSpawner* fresh = ObjectSpawner::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, spawner);
    EXPECT_EQ(maps->CurrentMapId(), MapDataID::Map2);
    EXPECT_EQ(maps->mapLoader->CollectMapData().blocks.size(),
              Core::Data::WordSaveData::FromJson(maps->CurrentMapJson(), "current")->blocks.size());
    EXPECT_FALSE(Children(fresh->BlocksContainer()).empty());
}

}  // namespace
