// The world check in the shipped World scene: a world played as a player plays it keeps every rule,
// and each rule broken on purpose is found and named.
#include "game/Core/Managers/WorldCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "game/Core/Data/MapDataID.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/PoolManager.h"
#include "game/Gameplay/Roles/Role.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/Gameplay/Ropes/Nail.h"
#include "game/Gameplay/Ropes/NailManager.h"
#include "game/Gameplay/Ropes/Rope.h"
#include "game/Gameplay/Ropes/RopeManager.h"
#include "tests/game/GameTestSupport.h"

using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;
using Core::Managers::PoolManager;
using Core::Managers::WorldCheck;
using Gameplay::Roles::Role;
using Gameplay::Roles::RoleManager;
using Gameplay::Ropes::NailManager;
using Gameplay::Ropes::RopeManager;

namespace {

// The whole shipped scene with two characters, a crate tied to a barrel, a nailed crate and a saved
// map: a little of everything the check looks at.
class WorldCheckTest : public game_test::GameTest {
protected:
    void SetUp() override {
        // The registry lives for the whole run: what an earlier test left in it is not this world's.
        RoleManager::Instance().ClearAll();
        engine::Screen::SetSize(1280, 720);
        engine::content::InstallLoaders();
        engine::PhysicsSettings::Current();
        // This counter is static and outlives a test, so it is put back to its start for each
        // world.
        ObjectSpawner::globalSortingOrder = ObjectSpawner::kInitialSortingOrder;
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadScene("World", &error)) << error;
        // The first frame starts the scene's components; the managers are looked up after it.
        Frames(1);
        spawner = ObjectSpawner::Instance();
        ASSERT_TRUE(spawner && MapManager::Instance() && PoolManager::Instance() && RopeManager::Instance() &&
                    NailManager::Instance());

        player = Spawn("Roles/PlayerBlue", {-3, 3})->GetComponent<Role>();
        enemy = Spawn("Roles/EnemyGreen", {3, 3})->GetComponent<Role>();
        tied = Spawn("Props/Crate", {0, 5})->GetComponent<engine::Rigidbody2D>();
        other = Spawn("Props/Barrel", {1.5f, 5})->GetComponent<engine::Rigidbody2D>();
        pinned = Spawn("Props/Crate", {-1, 6})->GetComponent<engine::Rigidbody2D>();
        ASSERT_TRUE(player && enemy && tied && other && pinned);
        // The first call leaves a rope waiting for its second end and the next one ties that end
        // to the barrel, so the two calls make the single rope counted below.
        RopeManager::Instance()->ConnectTo(tied, {0, 5.2f});
        RopeManager::Instance()->ConnectTo(other, {1.5f, 5.2f});
        NailManager::Instance()->NailTo(pinned, {-1, 6});
        // Saved so that the check also finds a readable map save in the store.
        ASSERT_TRUE(MapManager::Instance()->SaveCurrentMap());
        // Half a second at 60 frames per second, so that the characters have started and the rope
        // and the nail are already carrying their loads when a test begins.
        Frames(30);
        ASSERT_EQ(RopeManager::Instance()->Ropes().size(), 1u);
        ASSERT_EQ(NailManager::Instance()->Nails().size(), 1u);
    }

public:
    // Public, like the rest from here on, because the functions in the table of broken rules are
    // not members and work on the fixture from outside.
    engine::SettingsStore& Store() { return *store; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Tick(1.0 / 60);
    }
    // Spawns through the game's own spawner and returns the new object. The instance is picked up
    // as the last child of its container, so the container chosen here must be the one the spawner
    // uses: characters in one, everything else in the other.
    engine::GameObject* Spawn(const char* name, engine::Vector2 at) {
        std::string error;
        engine::GameObject* proto = engine::Templates::Find(name, &error);
        EXPECT_NE(proto, nullptr) << error;
        // ASSERT cannot be used in a function that returns a value, so a missing template is
        // reported and nullptr is returned.
        if (!proto) return nullptr;
        engine::Transform* container =
            proto->GetComponent<Role>() ? spawner->RoleContainer() : spawner->PropsContainer();
        spawner->SpawnById(0, at, proto);
        return container->children().back()->gameObject();
    }
    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) out += "  " + l + "\n";
        return out;
    }

public:
    ObjectSpawner* spawner = nullptr;
    Role* player = nullptr;
    Role* enemy = nullptr;
    engine::Rigidbody2D* tied = nullptr;
    engine::Rigidbody2D* other = nullptr;
    engine::Rigidbody2D* pinned = nullptr;
};

TEST_F(WorldCheckTest, APlayedWorldKeepsEveryRule) {
    EXPECT_TRUE(WorldCheck::Problems().empty()) << Joined(WorldCheck::Problems());
    // Still after the things come and go as a player makes them: a rope waiting for its second end,
    // a character just tapped in (not started yet), deletions, a reset and a map switch.
    RopeManager::Instance()->ConnectTo(pinned, {-1, 6.2f});
    // No frame runs between this spawn and the check, which is what leaves the character not yet
    // started.
    Spawn("Roles/PlayerRed", {0, 3});
    EXPECT_TRUE(WorldCheck::Problems().empty()) << Joined(WorldCheck::Problems());
    // Here the whole object goes, not just its body as in the broken cases below, and after two
    // frames the rope must not be reported as having lost an end.
    engine::Object::Destroy(other->gameObject());
    engine::Object::Destroy(player->gameObject());
    Frames(2);
    EXPECT_TRUE(WorldCheck::Problems().empty()) << Joined(WorldCheck::Problems());
    // The reset replaces the world's contents, so the fixture's pointers to the spawned things are
    // not used after it.
    ASSERT_TRUE(MapManager::Instance()->ResetMap());
    Frames(2);
    EXPECT_TRUE(WorldCheck::Problems().empty()) << Joined(WorldCheck::Problems());
    MapManager::Instance()->SwitchMap(Core::Data::MapDataID::Map1);
    Frames(2);
    std::string error;
    EXPECT_TRUE(WorldCheck::Run(&error)) << error;
}

// One rule broken behind the game's back: the check must fail and say what is wrong.
struct BrokenRule {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits or
    // underscores.
    const char* name;
    std::function<void(WorldCheckTest&)> breakIt;
    // A part of the report is enough, which leaves out the varying text around it.
    const char* expected;
};

// Each entry breaks a freshly built world in one way and gives the words the check must answer
// with. The functions receive the fixture of the running test, so nothing carries over through the
// table itself.
const BrokenRule kBrokenRules[] = {
    {"RegisteredCharacterGone",
     [](WorldCheckTest& t) {
         // Changed sides without telling the registry: its old entry outlives it.
         t.player->roleType = Gameplay::Roles::ROLE_TYPE::ENEMY;
         engine::Object::Destroy(t.player->gameObject());
         // The frame carries out the destruction, so the registry's entry is left pointing at a
         // character that is gone.
         t.Frames(1);
     },
     "the role registry lists a player that no longer exists"},
    {"CharacterOnTheOtherSidesList",
     [](WorldCheckTest& t) { t.enemy->roleType = Gameplay::Roles::ROLE_TYPE::PLAYER; },
     "character 'EnemyGreen' is listed as an enemy but is on the other side"},
    {"CharacterInPlayNotRegistered",
     [](WorldCheckTest& t) { RoleManager::Instance().RemovePlayer(t.player); },
     "character 'PlayerBlue' is in play but not in the role registry"},
    {"RopeEndGone",
     [](WorldCheckTest& t) {
         engine::Object::Destroy(t.other);  // the body alone: nothing tells the rope
         // Carries out the destruction at once, without a frame in which the rope could react to
         // the loss.
         engine::Runtime::Current().FlushDestroyed();
     },
     "has lost its end B: the thing it was tied to is gone"},
    {"RopeHingeLetsGo",
     [](WorldCheckTest&) { RopeManager::Instance()->Ropes().front()->jointA->enabled = false; },
     "does not hold its end A: its hinge is not tied"},
    {"RopeUnknownToItsManager",
     [](WorldCheckTest&) { RopeManager::Instance()->RemoveRope(RopeManager::Instance()->Ropes().front()); },
     "is in the world but the rope manager does not know it"},
    {"NailedThingGone",
     [](WorldCheckTest& t) {
         engine::Object::Destroy(t.pinned);
         // Flushed without a frame for the same reason as with the rope: the nail must still be
         // there when the check looks.
         engine::Runtime::Current().FlushDestroyed();
     },
     "has lost its end: the thing it pinned is gone"},
    {"NailHingeLetsGo",
     [](WorldCheckTest&) { NailManager::Instance()->Nails().front()->joint->enabled = false; },
     "does not hold the thing it pins: its hinge is not tied"},
    {"NailUnknownToItsManager",
     [](WorldCheckTest&) { NailManager::Instance()->RemoveNail(NailManager::Instance()->Nails().front()); },
     "is in the world but the nail manager does not know it"},
    {"WaitingPooledInstanceActive",
     [](WorldCheckTest&) {
         PoolManager* pools = PoolManager::Instance();
         pools->Preload(engine::Templates::Find("Effects/FartPuff"), 2);
         // Preloaded instances wait under the pool root, so its last child is one of the two just
         // made; switching it on contradicts its waiting.
         pools->poolRoot->children().back()->gameObject()->SetActive(true);
     },
     "pooled 'FartPuff' waits in its pool but is active"},
    {"WaitingPooledInstanceOutsideThePoolRoot",
     [](WorldCheckTest&) {
         PoolManager* pools = PoolManager::Instance();
         pools->Preload(engine::Templates::Find("Effects/FartPuff"), 1);
         // Without a parent the instance becomes a root of its own, though its pool still counts
         // it as waiting.
         pools->poolRoot->children().back()->SetParent(nullptr);
     },
     "pooled 'FartPuff' waits in its pool outside the pool root"},
    {"PoolPastItsBound",
     [](WorldCheckTest&) {
         PoolManager* pools = PoolManager::Instance();
         pools->Preload(engine::Templates::Find("Effects/FartPuff"), 3);
         // The bound is lowered after three instances are already waiting, so the pool holds 3
         // against a bound of 2, the two numbers the message names.
         pools->maxPoolSize = 2;
     },
     "the pool of 'FartPuff' keeps 3 waiting instances, past its bound of 2"},
    {"NoSettingsStore", [](WorldCheckTest&) { engine::SettingsStore::SetCurrent(nullptr); },
     "the settings store is not open"},
    {"MapSaveDoesNotRead",
     [](WorldCheckTest& t) {
         // This is well-formed JSON, but blocks is a number where a save has a list, so it fails
         // as a save and not as text.
         t.Store().SetString(MapManager::SaveKey(Core::Data::MapDataID::Map1), "{\"blocks\": 3}");
         t.Store().Save();
     },
     "the save \"MapSave_Map1\" does not read"},
    {"MapSaveNamesNoTemplate",
     [](WorldCheckTest& t) {
         // This save reads without trouble; only the id 987654 leads nowhere, so the check has to
         // look past the format and into the contents.
         t.Store().SetString(MapManager::SaveKey(Core::Data::MapDataID::Map2),
                             R"({"blocks":[{"blockId":987654,"x":0,"y":0,"layerType":1}],"props":[]})");
         t.Store().Save();
     },
     "the save \"MapSave_Map2\" holds block 987654, which names no template"},
};

// The parameter is an index into kBrokenRules, and each index gets a world of its own from SetUp.
class WorldCheckBrokenTest : public WorldCheckTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(WorldCheckBrokenTest, TheBrokenRuleIsFoundAndNamed) {
    const BrokenRule& rule = kBrokenRules[GetParam()];
    // The world must be without problems before it is broken; otherwise a fault left by the setup
    // could pass for the one made on purpose.
    ASSERT_TRUE(WorldCheck::Problems().empty()) << Joined(WorldCheck::Problems());
    rule.breakIt(*this);
    std::string error;
    EXPECT_FALSE(WorldCheck::Run(&error));
    // Run must not only fail but fail for the right reason, so the expected words are searched for
    // in its report.
    EXPECT_NE(error.find(rule.expected), std::string::npos) << error;
}

// The range runs from 0 up to the table's size, so a rule added to the table gets its test without
// a change here.
INSTANTIATE_TEST_SUITE_P(Rules, WorldCheckBrokenTest, ::testing::Range<size_t>(0, std::size(kBrokenRules)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // Names each test after its rule, so a failure shows the rule and not
                             // a bare index.
                             return kBrokenRules[info.param].name;
                         });

}  // namespace
