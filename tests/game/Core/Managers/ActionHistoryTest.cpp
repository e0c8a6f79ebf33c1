// Undo and redo of the player's actions, played through the World scene's input with its map
// manager: every kind of action taken back and done again, a deleted thing coming back with its
// ropes and nails, the depth, the redo list a new action forgets, a map switch forgetting both,
// actions on things that are gone, and the keys.
#include "game/Core/Managers/ActionHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/WorldThings.h"
#include "game/Core/Managers/ZombieSpawnManager.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "game/Localization/LanguageManager.h"
#include "game/UI/Panels/WorldMenu.h"
#include "tests/game/WorldTestSupport.h"

namespace {

// The label a world-menu row shows.
std::string FindLabel(engine::GameObject* row) {
    for (engine::Text* text : row->GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject()->name == "Label") return text->GetText();
    return {};
}

using Core::Data::InputMode;
using Core::Managers::ActionHistory;
using Core::Managers::MapManager;
using Core::Managers::WorldThings;
using engine::GameObject;
using engine::Key;
using engine::Vector2;

// One stone block high up, out of the way of the taps: the map a reset goes back to.
constexpr const char* kMap =
    R"({"blocks":[{"blockId":5001,"x":-8.5,"y":8.5,"layerType":1}],"props":[],"version":1})";

class ActionHistoryTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        withMaps = true;
        store->SetString(MapManager::SaveKey(Core::Data::MapDataID::Default), kMap);
        WorldTest::SetUp();
        // No zombie waves walking in while a test compares the world.
        for (auto* waves : rt.FindObjectsOfType<Core::Managers::ZombieSpawnManager>())
            engine::Object::Destroy(waves);
        history = ActionHistory::Instance();
        maps = MapManager::Instance();
        ASSERT_TRUE(history && maps);
    }

    // "(x, y)" to the millimetre (a turn of nothing reads 0, never -0).
    static std::string Point(float x, float y, float angle) {
        auto round = [](float v, float unit) { return std::round(v / unit) * unit + 0.0f; };
        char text[64];
        std::snprintf(text, sizeof text, "(%.3f, %.3f, %.1f)", round(x, 1e-3f), round(y, 1e-3f),
                      round(angle, 0.1f));
        return text;
    }
    // A thing as the player sees it: name, every body's place and angle, drawing order.
    static std::string Label(const GameObject* go) {
        std::string text = go->name;
        for (const Core::Data::BodyPose& p : WorldThings::Poses(go)) text += " " + Point(p.x, p.y, p.angle);
        int order = 0;
        Core::Managers::MapLoader::ReadSortingOrder(go, order);
        return text + " #" + std::to_string(order);
    }
    static bool Shown(const GameObject* go) {
        return go && go->activeInHierarchy() && !go->IsDestroyRequested();
    }
    static std::string LabelOf(const engine::Component* part) {
        GameObject* thing = WorldThings::ThingOf(part);
        return Shown(thing) ? Label(thing) : "(gone)";
    }

    // The whole world, sorted: the things of each container, the ropes by the things at their ends
    // and the nails by the thing they pin.
    std::string Describe() const {
        std::vector<std::string> lines;
        const std::pair<const char*, engine::Transform*> containers[] = {
            {"block ", spawner->BlocksContainer()},
            {"prop ", spawner->PropsContainer()},
            {"role ", spawner->RoleContainer()}};
        for (auto [kind, container] : containers)
            for (engine::Transform* child : container->children())
                if (Shown(child->gameObject())) lines.push_back(kind + Label(child->gameObject()));
        for (const Gameplay::Ropes::Rope* rope : ropes->Ropes())
            if (!rope->IsDestroyRequested() && rope->Status() == Gameplay::Ropes::RopeStatus::Double)
                lines.push_back("rope " + LabelOf(rope->SourceRigidbody()) + " to " +
                                LabelOf(rope->TargetRigidbody()));
        for (const Gameplay::Ropes::Nail* nail : nails->Nails())
            if (nail->IsNailed() && Shown(nail->gameObject())) {
                Vector2 at = nail->fixedJoint->connectedAnchor();  // where it was driven in
                lines.push_back("nail " + Point(at.x, at.y, 0) + " " + LabelOf(nail->SourceRigidbody()));
            }
        std::sort(lines.begin(), lines.end());
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    }

    std::vector<GameObject*> Props() const { return Children(spawner->PropsContainer()); }
    static Vector2 At(const GameObject* go, Vector2 offset = {}) {
        Vector2 p = go->transform()->position();
        return p + offset;
    }
    // Two crates at rest on the ground.
    void TwoCrates() {
        Select("Props/Crate");
        Tap({-3, 1.5f});
        Tap({3, 1.5f});
        Seconds(2);
        ASSERT_EQ(Props().size(), 2u);
        crateA = Props()[0];
        crateB = Props()[1];
    }
    void Spawn(Vector2 world) { spawner->SpawnAtScreen(Screen(world), false); }
    void Mode(InputMode mode) { Publish(Core::Data::InputModeChangeEvent{mode}); }
    // Runs `fn` with the world's time stopped: the taps still act, nothing moves on its own, so a
    // world described before, during and after can be compared exactly.
    static void Still(const std::function<void()>& fn) {
        engine::Time::SetTimeScale(0);
        fn();
        engine::Time::SetTimeScale(1);
    }
    void Press(std::initializer_list<Key> keys) {
        for (Key k : keys) engine::Input::PushKey(k, true);
        Frames(1);
        for (Key k : keys) engine::Input::PushKey(k, false);
        Frames(1);
    }

    ActionHistory* history = nullptr;
    MapManager* maps = nullptr;
    GameObject* crateA = nullptr;
    GameObject* crateB = nullptr;
};

TEST_F(ActionHistoryTest, EveryActionIsTakenBackAndDoneAgainExactly) {
    TwoCrates();
    Select("Blocks/Stone");
    Tap({-6.5f, 5.5f});
    Seconds(0.5);
    GameObject* crateC = nullptr;
    struct Case {
        const char* action;
        std::function<void()> act;
        bool moves = false;  // needs the physics running (the rest run with the world still)
    };
    const Case cases[] = {
        {"spawn a crate",
         [&] {
             Select("Props/Crate"), Tap({0, 3});
         }},
        {"drag a crate",
         [&] {
             Publish(Core::Data::ItemSelectedEvent{});
             crateC = Props().back();
             Drag(At(crateC), At(crateC, {0.5f, 2}));
         },
         true},
        {"cover a block with another",
         [&] {
             Select("Blocks/Wood"), Tap({-6.5f, 5.5f});
         }},
        {"spawn a character",
         [&] {
             Select("Roles/PlayerBlue"), Tap({7, 3});
         }},
        {"tie a rope",
         [&] {
             Publish(Core::Data::RopeModeChangeEvent{true});
             Tap(At(crateA, {0.2f, 0}));
             Tap(At(crateB, {-0.2f, 0.1f}));
             Publish(Core::Data::RopeModeChangeEvent{false});
         }},
        {"drive a nail",
         [&] {
             Publish(Core::Data::NailModeChangeEvent{true});
             Tap(At(crateA, {0.45f, 0}));
             Publish(Core::Data::NailModeChangeEvent{false});
         }},
        {"drive a second nail",
         [&] {
             Publish(Core::Data::NailModeChangeEvent{true});
             Tap(At(crateA, {-0.45f, 0}));
             Publish(Core::Data::NailModeChangeEvent{false});
         }},
        {"delete a nail",
         [&] {
             Mode(InputMode::Delete);
             Tap(At(crateA, {-0.53f, 0}));
             Mode(InputMode::Normal);
         }},
        {"delete a roped crate",
         [&] {
             Mode(InputMode::Delete);
             Tap(At(crateB));
             Mode(InputMode::Normal);
         }},
        {"reset the map",
         [&] {
             spawner->Reset();
             Frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto check = [&] {
            const std::string before = Describe();
            const size_t depth = history->UndoCount();
            c.act();
            const std::string after = Describe();
            ASSERT_NE(before, after);
            ASSERT_EQ(history->UndoCount(), depth + 1);
            ASSERT_TRUE(history->Undo());
            EXPECT_EQ(Describe(), before);
            ASSERT_TRUE(history->Redo());
            EXPECT_EQ(Describe(), after);
        };
        if (c.moves)
            check();
        else
            Still(check);
        Seconds(1.5);
    }
}

TEST_F(ActionHistoryTest, AnUndoneDeleteBringsTheThingBackWithItsRopesAndNails) {
    TwoCrates();
    Publish(Core::Data::RopeModeChangeEvent{true});
    Tap(At(crateA, {0.2f, 0.1f}));
    Tap(At(crateB, {-0.2f, 0}));
    Publish(Core::Data::RopeModeChangeEvent{false});
    Publish(Core::Data::NailModeChangeEvent{true});
    Tap(At(crateA, {0.45f, 0.2f}));
    Publish(Core::Data::NailModeChangeEvent{false});
    Seconds(1);
    const std::string before = Describe();
    ASSERT_NE(before.find("rope"), std::string::npos);
    ASSERT_NE(before.find("nail"), std::string::npos);

    Still([&] {
        Mode(InputMode::Delete);
        Tap(At(crateA));
        Frames(2);
        EXPECT_EQ(Props().size(), 1u);
        EXPECT_TRUE(ropes->Ropes().empty());
        EXPECT_TRUE(nails->Nails().empty());
        ASSERT_TRUE(history->Undo());
        EXPECT_EQ(Describe(), before);
    });
    // Tied for real: a second of physics later the rope still joins the two crates and the nail
    // still holds the crate where it was.
    Vector2 was = At(Props().back());
    Seconds(1);
    ASSERT_EQ(ropes->Ropes().size(), 1u);
    ASSERT_EQ(nails->Nails().size(), 1u);
    GameObject* back = WorldThings::ThingOf(nails->Nails()[0]->SourceRigidbody());
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, crateA) << "made anew";
    EXPECT_EQ(WorldThings::ThingOf(ropes->Ropes()[0]->SourceRigidbody()), back);
    EXPECT_EQ(WorldThings::ThingOf(ropes->Ropes()[0]->TargetRigidbody()), crateB);
    EXPECT_LT(Vector2::Distance(At(back), was), 0.05f);
}

TEST_F(ActionHistoryTest, TheLastActionsUpToTheDepthAreTakenBackNewestFirst) {
    const int spawns = static_cast<int>(ActionHistory::kMaxDepth) + 3;
    Select("Props/Crate");
    for (int i = 0; i < spawns; ++i) Spawn({-8.0f + 1.5f * (i % 11), 2.0f + 2.0f * (i / 11)});
    std::vector<GameObject*> made = Props();
    ASSERT_EQ(made.size(), static_cast<size_t>(spawns));

    int undone = 0;
    while (history->Undo()) {
        ++undone;
        // Newest first: the first crates spawned are the ones still there.
        EXPECT_TRUE(made[spawns - undone]->IsDestroyRequested()) << undone;
    }
    EXPECT_EQ(undone, static_cast<int>(ActionHistory::kMaxDepth));
    Frames(1);
    EXPECT_EQ(Props().size(), 3u) << "actions past the depth are kept";

    int redone = 0;
    while (history->Redo()) ++redone;
    EXPECT_EQ(redone, undone);
    Frames(1);
    EXPECT_EQ(Props().size(), static_cast<size_t>(spawns));
}

TEST_F(ActionHistoryTest, ANewActionForgetsWhatWasUndoneAndAMapSwitchForgetsAll) {
    Select("Props/Crate");
    Spawn({-3, 2});
    Spawn({0, 2});
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(history->RedoCount(), 1u);
    Spawn({3, 2});
    EXPECT_EQ(history->RedoCount(), 0u);
    EXPECT_FALSE(history->Redo());
    Frames(1);
    ASSERT_EQ(Props().size(), 2u);
    EXPECT_NEAR(At(Props()[1]).x, 3, 0.1f);

    // A thing that went another way (blown up, killed) is skipped: the action before it is undone.
    engine::Object::Destroy(Props()[1]);
    Frames(1);
    ASSERT_TRUE(history->Undo());
    Frames(1);
    EXPECT_TRUE(Props().empty());
    EXPECT_EQ(history->RedoCount(), 1u);

    ASSERT_TRUE(history->Redo());
    maps->SwitchMap(Core::Data::MapDataID::Map1);
    EXPECT_EQ(history->UndoCount(), 0u);
    EXPECT_EQ(history->RedoCount(), 0u);
    EXPECT_FALSE(history->Undo());
}

TEST_F(ActionHistoryTest, KeysUndoAndRedoAndAClickMovesNothingToUndo) {
    Select("Props/Crate");
    Tap({0, 1.5f});
    Seconds(1.5);
    Publish(Core::Data::ItemSelectedEvent{});
    Tap(At(Props()[0]));  // grabbed and let go where it was
    EXPECT_EQ(history->UndoCount(), 1u);
    struct Case {
        std::initializer_list<Key> keys;
        size_t crates;
    };
    const Case cases[] = {
        {{Key::Control, Key::Z}, 0},
        {{Key::Control, Key::Y}, 1},
        {{Key::Control, Key::Z}, 0},
        {{Key::Control, Key::Shift, Key::Z}, 1},
        {{Key::Z}, 1},
        {{Key::Shift, Key::Z}, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Press(cases[i].keys);
        EXPECT_EQ(Props().size(), cases[i].crates) << "case " << i;
    }
}

// The HUD's world menu offers the same as the keys: its rows take back and do again.
TEST_F(ActionHistoryTest, TheWorldMenusRowsUndoAndRedo) {
    auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    std::string error;
    engine::GameObject* prefab = engine::Templates::Find("UI/WorldMenu", &error);
    ASSERT_NE(prefab, nullptr) << error;
    auto* menu = engine::Instantiate(prefab, canvas->transform())->GetComponent<UI::Panels::WorldMenu>();
    ASSERT_NE(menu, nullptr);
    auto rowOf = [&](const std::string& label) {
        for (int id = 1; id <= menu->EntryCount(); ++id)
            if (menu->EntryObject(id) &&
                FindLabel(menu->EntryObject(id)) == Localization::LanguageManager::ShownText(label))
                return id;
        return 0;
    };
    const int undo = rowOf("撤销"), redo = rowOf("重做");
    ASSERT_TRUE(undo && redo);
    ASSERT_NE(rowOf("复制分享码"), 0);
    ASSERT_NE(rowOf("粘贴分享码"), 0);

    Select("Props/Crate");
    Tap({0, 1.5f});
    Seconds(1);
    ASSERT_EQ(Props().size(), 1u);
    EXPECT_TRUE(menu->Select(undo));
    Frames(1);
    EXPECT_EQ(Props().size(), 0u);
    EXPECT_TRUE(menu->Select(redo));
    Frames(1);
    EXPECT_EQ(Props().size(), 1u);
}

}  // namespace
