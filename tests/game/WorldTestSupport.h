#pragma once
// Shared by the world's tests: the shipped "World" scene, loaded headless over the real physics,
// UI event system, audio (dummy driver) and content templates, with a manual clock. Helpers drive
// the pointer through engine::Input exactly as the platform does, so every tap goes through the
// event system, the input overlay and the input handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Content.h"
#include "engine/core/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/PlayerInputHandler.h"
#include "game/Core/Managers/TouchGrabNew.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "tests/game/GameTestSupport.h"

namespace world_test {

using engine::GameObject;
using engine::Vector2;

class WorldTest : public game_test::GameTest {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        engine::Input::Reset();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::content::InstallLoaders();
        Core::Managers::ObjectSpawner::globalSortingOrder =
            Core::Managers::ObjectSpawner::kInitialSortingOrder;
        LoadWorldParts();
        Frames(1);
        spawner = Core::Managers::ObjectSpawner::Instance();
        input = engine::Runtime::Current().FindObjectsOfType<Core::Managers::PlayerInputHandler>().front();
        grabber = engine::Runtime::Current().FindObjectsOfType<Core::Managers::TouchGrabNew>().front();
        ropes = Gameplay::Ropes::RopeManager::Instance();
        nails = Gameplay::Ropes::NailManager::Instance();
        camera = engine::Camera::main();
        ASSERT_TRUE(spawner && input && grabber && ropes && nails && camera);
    }
    void TearDown() override { engine::Input::Reset(); }

    // The shipped scene with only the world's own sub-trees (the border and the input canvas): the
    // HUD, the map manager and whatever else other parts of the game add to the scene are left out,
    // so taps land on the play field wherever a test puts them and no map fills the containers.
    // A test that sets `withMaps` before SetUp keeps the map node (the map manager and its loader).
    static bool IsWorldPart(const std::string& templateName, bool withMaps) {
        return templateName.empty() || templateName == "World/Border" ||
               templateName == "World/InputCanvas" || (withMaps && templateName == "World/Maps");
    }
    void LoadWorldParts() {
        engine::SceneManager::SetBuilder([withMaps = withMaps](const std::string& name, engine::Scene& scene,
                                                               std::string* error) {
            std::string path = "content/scenes/" + name + ".json";
            auto text = engine::ReadTextFile(engine::ContentPath("scenes/" + name + ".json"), error);
            auto doc = text ? engine::ParseJson(*text, path, error) : std::nullopt;
            if (!doc) return false;
            auto& objects = (*doc)["objects"];
            for (auto it = objects.begin(); it != objects.end();)
                it = IsWorldPart(it->value("template", std::string()), withMaps) ? it + 1 : objects.erase(it);
            return engine::content::LoadScene(engine::DumpCompact(*doc), path, scene, error);
        });
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            rt.Tick(kFrame);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    Vector2 Screen(Vector2 world) const { return camera->WorldToScreenPoint(world); }
    void Pointer(engine::PointerPhase phase, Vector2 screen, int id = 1) {
        engine::Input::PushPointer({id, phase, screen});
        Frames(1);
    }
    void Down(Vector2 world) { Pointer(engine::PointerPhase::Down, Screen(world)); }
    void MoveTo(Vector2 world) { Pointer(engine::PointerPhase::Move, Screen(world)); }
    void Up(Vector2 world) { Pointer(engine::PointerPhase::Up, Screen(world)); }
    void Tap(Vector2 world) {
        Down(world);
        Up(world);
    }
    // Down at `from`, moves in steps (a frame each) to `to`, and up there.
    void Drag(Vector2 from, Vector2 to, int steps = 10) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    static GameObject* Template(const std::string& name) {
        std::string error;
        GameObject* t = engine::Templates::Find(name, &error);
        EXPECT_NE(t, nullptr) << error;
        return t;
    }
    static void Select(const std::string& templateName) {
        Core::Managers::EventBus::Publish(Core::Data::ItemSelectedEvent{Template(templateName), nullptr});
    }
    template <class E>
    static void Publish(const E& e) {
        Core::Managers::EventBus::Publish(e);
    }

    static std::vector<GameObject*> Children(engine::Transform* container) {
        std::vector<GameObject*> out;
        if (!container) return out;
        for (engine::Transform* t : container->children())
            if (!t->gameObject()->IsDestroyRequested()) out.push_back(t->gameObject());
        return out;
    }

    // The clips of the sounds that started while `action` ran ("sfx/Place" reads as "Place").
    static std::vector<std::string> SoundsOf(const std::function<void()>& action) {
        auto& audio = engine::AudioSystem::Current();
        uint64_t last = 0;
        for (const auto& v : audio.Voices()) last = std::max(last, v.id);
        action();
        std::vector<std::string> out;
        for (const auto& v : audio.Voices())
            if (v.id > last) {
                std::string clip = v.clip;
                size_t slash = clip.find_last_of('/');
                out.push_back(slash == std::string::npos ? clip : clip.substr(slash + 1));
            }
        return out;
    }

    // The analytics events written so far, as "name {params}" lines ("item_nail" without params).
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(std::filesystem::path(store.folder) / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            size_t e = line.find("\"event\":\"") + 9;
            std::string name = line.substr(e, line.find('"', e) - e);
            size_t p = line.find("\"params\":{");
            out.push_back(
                p == std::string::npos ? name : name + " " + line.substr(p + 9, line.find('}', p) - p - 8));
        }
        return out;
    }

    bool withMaps = false;
    Core::Managers::ObjectSpawner* spawner = nullptr;
    Core::Managers::PlayerInputHandler* input = nullptr;
    Core::Managers::TouchGrabNew* grabber = nullptr;
    Gameplay::Ropes::RopeManager* ropes = nullptr;
    Gameplay::Ropes::NailManager* nails = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace world_test
