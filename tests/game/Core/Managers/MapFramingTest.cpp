// Each built-in map starts framed in the part of the screen the HUD leaves open, at the screen
// sizes players have: the open part lies inside the map's bounds, centred on the map, zoomed to show
// the map's width as far as the zoom range allows, so no more than the map's outer edge starts
// behind a panel. A map switch frames the new map, whatever the player had panned or zoomed to.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/Core/Managers/CameraBounds.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Core::Data::MapDataID;
using Core::Managers::CameraBounds;
using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;

class MapFramingTest : public game_test::GameTest {
protected:
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::Runtime::Current().Tick(1.0 / 60);
        }
    }
    // Checks the framing of the map in place now.
    static void ExpectFramed(const std::string& what) {
        SCOPED_TRACE(what);
        CameraBounds* bounds = CameraBounds::Instance();
        engine::Camera* camera = engine::Camera::main();
        ASSERT_TRUE(bounds && camera);
        ASSERT_GT(bounds->screenInsets().left, 0) << "the HUD reports what it covers";
        const CameraBounds::OpenView open = bounds->CurrentOpenView();
        const float left = open.center.x - open.halfWidth, right = open.center.x + open.halfWidth;
        const float eps = 1e-3f;
        EXPECT_GE(left, bounds->mapMinX - eps);
        EXPECT_LE(right, bounds->mapMaxX + eps);
        EXPECT_NEAR(open.center.x, (bounds->mapMinX + bounds->mapMaxX) / 2, eps);
        EXPECT_GE(open.center.y - open.halfHeight, bounds->mapMinY - eps);
        EXPECT_LE(open.center.y + open.halfHeight, bounds->mapMaxY + eps);
        // The map's width fills the open part, unless that needs more than the widest zoom.
        const float size = camera->orthographicSize;
        EXPECT_LE(size, bounds->frameMaxSize + eps);
        if (size < bounds->frameMaxSize - eps) {
            EXPECT_NEAR(right - left, bounds->mapMaxX - bounds->mapMinX, 0.01f);
        }
        // What the map holds starts in the open part, but for its outermost column.
        ObjectSpawner* spawner = ObjectSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
        int objects = 0;
        for (engine::Transform* container : {spawner->BlocksContainer(), spawner->PropsContainer()})
            for (engine::Transform* t : container->children()) {
                if (t->gameObject()->IsDestroyRequested()) continue;
                ++objects;
                const float x = t->position().x;
                EXPECT_GE(x, left - 1) << t->gameObject()->name << " starts behind the left panels";
                EXPECT_LE(x, right + 1) << t->gameObject()->name << " starts behind the right panels";
            }
        EXPECT_GT(objects, 10);
    }
};

TEST_F(MapFramingTest, EveryMapStartsFramedInTheOpenPartOfTheScreen) {
    const std::pair<int, int> sizes[] = {{1920, 1080}, {2400, 1080}, {1280, 720}};
    for (auto [width, height] : sizes) {
        const std::string screen = std::to_string(width) + "x" + std::to_string(height);
        engine::Runtime run;
        engine::Input::Reset();
        engine::Screen::SetSize(width, height);
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        ObjectSpawner::globalSortingOrder = ObjectSpawner::kInitialSortingOrder;
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
        Frames(3);
        ExpectFramed(screen + " first map");
        MapManager* maps = MapManager::Instance();
        ASSERT_NE(maps, nullptr);
        for (MapDataID id : {MapDataID::Map1, MapDataID::Map2, MapDataID::Default}) {
            // The player pans and zooms in first.
            engine::Camera* camera = engine::Camera::main();
            camera->orthographicSize = 4;
            camera->transform()->SetPosition({6, 8, camera->transform()->position().z});
            Frames(2);
            maps->SwitchMap(id);
            Frames(3);
            ExpectFramed(screen + " map " + std::to_string(static_cast<int>(id)));
        }
    }
}

}  // namespace
