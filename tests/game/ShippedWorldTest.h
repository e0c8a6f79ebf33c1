#pragma once
// A test fixture with the whole shipped World scene loaded (HUD and map node included) at
// 1280x720, one frame run so the first map is in the spawner's containers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/render/Screen.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "tests/game/GameTestSupport.h"

namespace game_test {

class ShippedWorldTest : public GameTest {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        Core::Managers::ObjectSpawner::globalSortingOrder =
            Core::Managers::ObjectSpawner::kInitialSortingOrder;
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
        Frames(1);
        spawner = Core::Managers::ObjectSpawner::Instance();
        ASSERT_NE(spawner, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60);
    }
    // The children of a container that are not on their way out.
    static std::vector<engine::GameObject*> Children(engine::Transform* container) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : container->children())
            if (!t->gameObject()->IsDestroyRequested()) out.push_back(t->gameObject());
        return out;
    }

    Core::Managers::ObjectSpawner* spawner = nullptr;
};

}  // namespace game_test
