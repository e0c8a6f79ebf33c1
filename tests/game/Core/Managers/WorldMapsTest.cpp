// The map services in the shipped World scene: the first frame loads the last chosen map into
// the spawner's containers, a reset from the HUD's road reloads it, and new spawns draw above it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/content/Content.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/fx/ParticleSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/Core/Managers/CameraBounds.h"
#include "game/Core/Managers/DanceManager.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ParticleManager.h"
#include "game/Core/Managers/ScreenshotManager.h"
#include "game/Core/Managers/ZombieSpawnManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "game/Gameplay/Weapons/WeaponBase.h"
#include "game/UI/Components/CameraZoomControl.h"
#include "tests/game/ShippedWorldTest.h"

using Core::Data::MapDataID;
using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;

namespace {

// The whole shipped scene, HUD and map node included.
class WorldMapsTest : public game_test::ShippedWorldTest {
protected:
    void SetUp() override {
        ShippedWorldTest::SetUp();
        if (HasFatalFailure()) return;
        camera = engine::Camera::main();
        ASSERT_TRUE(camera);
    }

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

// The mouse wheel zooms the world about the cursor, within the zoom slider's range, and the
// slider's handle follows; a wheel over the HUD's panels zooms nothing.
TEST_F(WorldMapsTest, TheWheelZoomsAboutTheCursorWithinTheSlidersRange) {
    auto* slider = engine::Runtime::Current().FindObjectsOfType<UI::Components::CameraZoomControl>().front();
    ASSERT_NE(slider, nullptr);
    auto wheel = [&](engine::Vector2 at, float notches) {
        engine::Input::PushMousePosition(at);
        engine::Input::PushScroll({0, notches});
        engine::Input::BeginFrame();
        rt.Tick(1.0 / 60);
        engine::Input::BeginFrame();
        rt.Tick(1.0 / 60);
    };
    auto handleY = [&] { return slider->handleRect->anchoredPosition().y; };
    // A point of the play field, clear of the panels: the middle of the screen's top half.
    const engine::Vector2 cursor{engine::Screen::width() * 0.55f, engine::Screen::height() * 0.7f};
    const float size = camera->orthographicSize;
    const float handle = handleY();
    const engine::Vector3 under = camera->ScreenToWorldPoint(cursor);
    wheel(cursor, 1);
    EXPECT_LT(camera->orthographicSize, size);
    const engine::Vector3 still = camera->ScreenToWorldPoint(cursor);
    EXPECT_NEAR(still.x, under.x, 0.02f);
    EXPECT_NEAR(still.y, under.y, 0.02f);
    EXPECT_NE(handleY(), handle) << "the slider follows the wheel";
    EXPECT_NEAR(
        slider->RatioForSize(camera->orthographicSize),
        slider->RatioForOffset(handleY() - (slider->trackRect->rect().yMin() + slider->handleHeight / 2)),
        0.01f);
    for (int i = 0; i < 20; ++i) wheel(cursor, 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, slider->minSize);
    for (int i = 0; i < 20; ++i) wheel(cursor, -1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, slider->maxSize);
    // Over a list of the HUD the wheel scrolls the list and zooms nothing.
    engine::ScrollRect* list = nullptr;
    for (engine::ScrollRect* s : engine::Runtime::Current().FindObjectsOfType<engine::ScrollRect>())
        if (s->gameObject()->activeInHierarchy()) list = s;
    ASSERT_NE(list, nullptr);
    const float before = camera->orthographicSize;
    wheel(list->GetComponent<engine::RectTransform>()->WorldRect().center(), 3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, before);
}

// Every effect the game asks the particle manager for is set in the shipped scene: each names an
// effect template that shows particles, and playing each reports nothing missing.
TEST_F(WorldMapsTest, TheSceneSetsEveryEffectTheGameAsksFor) {
    using Core::Managers::ParticleManager;
    ParticleManager* fx = ParticleManager::Instance();
    ASSERT_NE(fx, nullptr);
    const engine::Quaternion none = engine::Quaternion::Identity();
    struct Effect {
        const char* name;
        engine::TemplateRef ParticleManager::*field;
        std::function<void(ParticleManager&)> play;
    };
    const Effect effects[] = {
        {"bulletHitEnemy", &ParticleManager::bulletHitEnemy,
         [&](ParticleManager& m) {
             m.PlayBulletHitEnemy({0, 3, 0}, none);
         }},
        {"bullerHitBlock", &ParticleManager::bullerHitBlock,
         [&](ParticleManager& m) {
             m.PlayBulletHitBlock({0, 3, 0}, none);
         }},
        {"meleeHitEnemy", &ParticleManager::meleeHitEnemy,
         [&](ParticleManager& m) {
             m.PlayMeleeHitEnemy({0, 3, 0}, none);
         }},
        {"enemyDie", &ParticleManager::enemyDie,
         [](ParticleManager& m) {
             m.PlayEnemyDie({0, 3, 0});
         }},
        {"generate", &ParticleManager::generate,
         [](ParticleManager& m) {
             m.PlayGenerate({0, 3, 0});
         }},
        {"delete", &ParticleManager::deleteEffect,
         [](ParticleManager& m) {
             m.PlayDelete({0, 3, 0});
         }},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        const engine::GameObject* proto = (fx->*e.field).Get();
        ASSERT_NE(proto, nullptr) << "not set in the scene";
        EXPECT_FALSE(proto->GetComponentsInChildren<engine::ParticleSystem>(true).empty());
        e.play(*fx);
        Frames(1);
    }
    EXPECT_EQ(log.Count(game_test::WarningLine("[ParticleManager] 预制体为空，无法播放特效")), 0u);
}

// What is alive in the world, by kind: everything active, the scene's roots, characters,
// weapons, ropes and nails.
std::map<std::string, size_t> Census() {
    engine::Runtime& rt = engine::Runtime::Current();
    auto active = [](const auto& list) {
        size_t n = 0;
        for (const auto* c : list)
            n += c->gameObject()->activeInHierarchy() && !c->gameObject()->IsDestroyRequested();
        return n;
    };
    return {{"objects", active(rt.FindObjectsOfType<engine::Transform>())},
            {"roots", engine::SceneManager::GetActiveScene()->roots().size()},
            {"characters", active(rt.FindObjectsOfType<Gameplay::Roles::Role>())},
            {"weapons", active(rt.FindObjectsOfType<Gameplay::Weapons::WeaponBase>())},
            {"ropes", active(rt.FindObjectsOfType<Gameplay::Ropes::Rope>())},
            {"nails", active(rt.FindObjectsOfType<Gameplay::Ropes::Nail>())}};
}

// A map switch leaves nothing of the old map behind: a character holding a pistol, a pistol lying
// on the ground, a crate on a rope and a nailed crate go with it, and the new map comes up exactly
// as it does from a clean world.
TEST_F(WorldMapsTest, ASwitchLeavesNothingOfTheOldMapBehind) {
    MapManager* maps = MapManager::Instance();
    maps->SwitchMap(MapDataID::Map1);
    Frames(3);
    const auto clean = Census();
    maps->SwitchMap(MapDataID::Default);
    Frames(3);

    auto spawn = [&](const char* name, engine::Vector2 at, engine::Transform* container) {
        std::string error;
        engine::GameObject* proto = engine::Templates::Find(name, &error);
        EXPECT_NE(proto, nullptr) << error;
        spawner->SpawnById(0, at, proto);
        return Children(container).back();
    };
    auto* holder =
        spawn("Roles/PlayerBlue", {-3, 3}, spawner->RoleContainer())->GetComponent<Gameplay::Roles::Role>();
    auto* held = spawn("Weapons/Pistol", {-3, 5}, spawner->PropsContainer())
                     ->GetComponent<Gameplay::Weapons::WeaponBase>();
    ASSERT_TRUE(holder && held);
    holder->EquipWeapon(held, false);
    spawn("Weapons/Pistol", {0, 3}, spawner->PropsContainer());
    auto* hung = spawn("Props/Crate", {2, 5}, spawner->PropsContainer())->GetComponent<engine::Rigidbody2D>();
    auto* pinned =
        spawn("Props/Crate", {4, 5}, spawner->PropsContainer())->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(hung && pinned);
    Gameplay::Ropes::RopeManager::Instance()->ConnectTo(hung, {2, 5.2f});
    Gameplay::Ropes::NailManager::Instance()->NailTo(pinned, {4, 5});
    Frames(30);
    auto busy = Census();
    ASSERT_GT(busy["ropes"], 0u);
    ASSERT_GT(busy["nails"], 0u);

    maps->SwitchMap(MapDataID::Map1);
    Frames(3);
    EXPECT_EQ(Census(), clean);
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
