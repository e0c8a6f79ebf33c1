// The map manager over a real settings store: first start, saves across restarts, switching,
// deleting, resetting, and saves that do not read.
#include "game/Core/Managers/MapManager.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>

#include "engine/core/Time.h"
#include "game/Utils/PlayerNotice.h"
#include "tests/game/Core/Managers/MapTestWorld.h"

using Core::Data::MapDataID;
using Core::Managers::MapManager;
using game_test::ErrorLine;
using game_test::InfoLine;
using game_test::WarningLine;

namespace {

class MapManagerTest : public map_test::MapWorldTest {
protected:
    MapManager* Start(std::shared_ptr<Core::Data::MapData> table = ShippedMaps()) {
        MapManager* manager = MakeManager(std::move(table));
        rt.Tick(0.02);
        return manager;
    }
    // What the next launch sees: the manager goes, the store is read again from its file, and the
    // world's own things are gone.
    MapManager* Restart() {
        engine::Object::Destroy(MapManager::Instance()->gameObject());
        spawner->ClearDynamicObjects();
        for (engine::Transform* child : spawner->BlocksContainer()->children())
            engine::Object::Destroy(child->gameObject());
        rt.Tick(0.02);
        store.Reopen();
        log.Clear();
        return Start();
    }
    bool StoreHolds(const std::string& key) { return store->HasKey(key); }
};

TEST_F(MapManagerTest, FirstStartLoadsTheBuiltInDefaultAndWritesNothing) {
    MapManager* manager = Start();
    EXPECT_EQ(manager->CurrentMapId(), MapDataID::Default);
    EXPECT_EQ(manager->CurrentMapJson(), BuiltInText(MapDataID::Default));
    EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
    for (const char* key : {"LastSelectedMap", "MapSave_Default", "MapScreenshot_Default"})
        EXPECT_FALSE(StoreHolds(key)) << key;
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(MapManagerTest, ASaveIsWhatTheNextStartLoads) {
    MapManager* manager = Start();
    PlaceProp(map_test::kBall, -6, 4);
    PlaceBlock(map_test::kWood, 6.5f, 4.5f, Core::Data::LayerType::Back);
    Core::Data::WordSaveData data = loader->CollectMapData();
    std::string world = data.ToJson();
    manager->SaveCurrentMap();
    EXPECT_EQ(store->GetString("MapSave_Default"), world);
    EXPECT_EQ(manager->CurrentMapJson(), world);
    EXPECT_TRUE(manager->HasSave(MapDataID::Default));
    EXPECT_FALSE(manager->HasSave(MapDataID::Map1));
    EXPECT_EQ(log.Count(WarningLine("[MapManager] ScreenshotManager未找到，跳过截图保存")), 1u);

    Restart();
    EXPECT_EQ(WorldText(), world);
}

// Under physics: things settle, the world is saved, played with and reset; the reset world is the
// saved one, unturned, and stays put.
TEST_F(MapManagerTest, SaveResetLoadGivesBackTheSavedWorld) {
    engine::Time::SetTimeScale(1);
    MapManager* manager = Start();
    PlaceProp(map_test::kCrate, 0, 1.6f);
    PlaceProp(map_test::kBarrel, -8.5f, 1.6f);
    rt.Advance(2.0);
    manager->SaveCurrentMap();
    Core::Data::WordSaveData saved = loader->CollectMapData();

    auto props = Live(spawner->PropsContainer());
    props[0]->transform()->SetPosition({10, 5, 0});
    props[1]->transform()->SetLocalEulerAngles({0, 0, 30});
    engine::Object::Destroy(props[2]);
    PlaceProp(map_test::kBall, -4, 0);
    rt.Advance(0.5);

    ASSERT_TRUE(manager->ResetMap());
    EXPECT_EQ(loader->CollectMapData(), saved);
    for (engine::GameObject* prop : Live(spawner->PropsContainer()))
        EXPECT_EQ(prop->transform()->eulerAngles().z, 0) << prop->name;
    rt.Advance(1.0);
    Core::Data::WordSaveData settled = loader->CollectMapData();
    ASSERT_EQ(settled.props.size(), saved.props.size());
    for (size_t i = 0; i < saved.props.size(); ++i) {
        EXPECT_NEAR(settled.props[i].x, saved.props[i].x, 0.05f) << i;
        EXPECT_NEAR(settled.props[i].y, saved.props[i].y, 0.05f) << i;
        EXPECT_EQ(settled.props[i].sortingOrder, saved.props[i].sortingOrder) << i;
    }
    EXPECT_EQ(settled.blocks, saved.blocks);
}

TEST_F(MapManagerTest, SwitchingRemembersTheMapForTheNextStart) {
    MapManager* manager = Start();
    manager->SwitchMap(MapDataID::Map1);
    EXPECT_EQ(manager->CurrentMapId(), MapDataID::Map1);
    EXPECT_EQ(store->GetInt("LastSelectedMap", -1), 1);
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Map1));

    manager = Restart();
    EXPECT_EQ(manager->CurrentMapId(), MapDataID::Map1);
    EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Map1));
}

// Everything is checked before the world is cleared: a map that cannot be loaded changes nothing.
TEST_F(MapManagerTest, SwitchingToAMapThatCannotLoadChangesNothing) {
    struct Case {
        MapDataID id;
        const char* error;
    };
    const Case cases[] = {
        {static_cast<MapDataID>(7), "[MapManager] MapDataItem not found: 7"},
        {MapDataID::Map1, "[MapManager] MapDataItem json is null: Map1"},
        {MapDataID::Map2, "[MapManager] 内置地图数据损坏: Map2: "},
    };
    MapManager* manager = Start(MapsWithTexts({{MapDataID::Default, BuiltInText(MapDataID::Default)},
                                               {MapDataID::Map1, ""},
                                               {MapDataID::Map2, "{\"blocks\":[{\"x\":"}}));
    PlaceProp(map_test::kCrate, 0, 5);
    std::string world = WorldText();
    for (const Case& c : cases) {
        log.Clear();
        manager->SwitchMap(c.id);
        EXPECT_TRUE(log.ContainsSubstring(c.error)) << c.error;
        EXPECT_EQ(manager->CurrentMapId(), MapDataID::Default);
        EXPECT_EQ(WorldText(), world);
        EXPECT_FALSE(StoreHolds("LastSelectedMap"));
    }
}

TEST_F(MapManagerTest, DeletingASaveBringsTheBuiltInMapBack) {
    MapManager* manager = Start();
    PlaceProp(map_test::kCrate, 0, 5);
    manager->SaveCurrentMap();
    store->SetString("MapScreenshot_Default", "AAAA");
    manager->DeleteSaveAndReload(MapDataID::Default);
    EXPECT_FALSE(StoreHolds("MapSave_Default"));
    EXPECT_FALSE(StoreHolds("MapScreenshot_Default"));
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
    EXPECT_FALSE(manager->HasSave(MapDataID::Default));
}

TEST_F(MapManagerTest, AResetReturnsToTheLastSaveOrLoad) {
    MapManager* manager = Start();
    PlaceProp(map_test::kCrate, 0, 5);
    manager->SaveCurrentMap();
    std::string saved = WorldText();
    PlaceProp(map_test::kBarrel, 3, 5);
    engine::GameObject::Create("Debris", spawner->OtherContainer());
    log.Clear();
    EXPECT_TRUE(manager->ResetMap());
    EXPECT_EQ(WorldText(), saved);
    EXPECT_TRUE(Live(spawner->OtherContainer()).empty());
}

TEST_F(MapManagerTest, AResetWithNothingLoadedOnlyWarns) {
    MapManager* manager = Start(MapsWithTexts({}));
    EXPECT_EQ(log.Count(ErrorLine("[MapManager] MapDataItem not found: Default")), 1u);
    engine::GameObject* prop = PlaceProp(map_test::kCrate, 0, 5);
    EXPECT_FALSE(manager->ResetMap());
    EXPECT_EQ(log.Count(WarningLine("[MapManager] 当前地图JSON为空，无法重置")), 1u);
    EXPECT_FALSE(prop->IsDestroyRequested());
}

// A save that does not read: the built-in map comes instead, the save stays in the store as it
// was, a reset does not try it again, and the next save replaces it.
TEST_F(MapManagerTest, ASaveThatDoesNotReadFallsBackToTheBuiltInMap) {
    const char* corrupt[] = {
        "{\"blocks\":[{\"blockId\":5001,\"x\":2.5",
        "null",
        "{\"blocks\":[{\"blockId\":\"stone\"}]}",
        "{\"props\":[{\"propId\":4001,\"x\":1e400}]}",
        "\xff\xfe garbage",
    };
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        store->SetString("MapSave_Default", text);
        ASSERT_TRUE(store->Save());
        MapManager* manager = MapManager::Instance() ? Restart() : Start();
        EXPECT_TRUE(
            log.ContainsSubstring("[MapManager] 地图存档损坏，改为加载内置地图: Default: MapSave_Default"));
        EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
        EXPECT_EQ(manager->CurrentMapJson(), BuiltInText(MapDataID::Default));
        EXPECT_EQ(store->GetString("MapSave_Default"), text);
        EXPECT_FALSE(store->HasUnsavedChanges());

        log.Clear();
        EXPECT_TRUE(manager->ResetMap());
        EXPECT_FALSE(log.ContainsSubstring("存档"));
        EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
    }
    PlaceProp(map_test::kCrate, 0, 5);
    std::string world = WorldText();
    MapManager::Instance()->SaveCurrentMap();
    EXPECT_EQ(store->GetString("MapSave_Default"), world);
}

// What the player is told, in place of the toasts.
class MapManagerNoticeTest : public MapManagerTest {
protected:
    void SetUp() override {
        MapManagerTest::SetUp();
        previous = Utils::PlayerNotice::SetShower([this](const std::string& m) { notices.push_back(m); });
    }
    void TearDown() override {
        Utils::PlayerNotice::SetShower(std::move(previous));
        MapManagerTest::TearDown();
    }
    static std::string Blocks(size_t count, int id) {
        Core::Data::WordSaveData data;
        for (size_t i = 0; i < count; ++i)
            data.blocks.push_back({id, static_cast<float>(i % 40) - 19.5f, 0.5f + static_cast<float>(i / 40),
                                   Core::Data::LayerType::Front});
        return data.ToJson();
    }
    std::vector<std::string> notices;
    Utils::PlayerNotice::Shower previous;
};

// A save that does not read (damaged, or more things than a map may hold) gives the built-in map and
// tells the player once; the save stays as it was.
TEST_F(MapManagerNoticeTest, ThePlayerIsToldWhenTheSaveCannotBeRead) {
    const std::string saves[] = {"{\"blocks\": [",
                                 Blocks(Core::Data::WordSaveData::kMaxThings + 1, map_test::kWood)};
    for (const std::string& save : saves) {
        SCOPED_TRACE(save.substr(0, 40));
        store->SetString("MapSave_Default", save);
        ASSERT_TRUE(store->Save());
        notices.clear();
        MapManager::Instance() ? Restart() : Start();
        EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
        EXPECT_EQ(notices, std::vector<std::string>{"地图存档无法读取，已加载内置地图"});
        EXPECT_EQ(store->GetString("MapSave_Default"), save);
    }
    EXPECT_TRUE(log.ContainsSubstring("more than the 3000 a map may hold"));
}

// A damaged store was moved aside when it was opened: the player hears of it once, by the name it
// was kept under, and the game goes on with defaults.
TEST_F(MapManagerNoticeTest, ThePlayerIsToldOnceOfADamagedStore) {
    store->Close();
    std::ofstream(store.folder + "/settings.db", std::ios::binary | std::ios::trunc)
        << "not a database at all";
    store.Reopen();
    Start();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("存档文件损坏，已备份为 settings.db.damaged-20", 0), 0u) << notices[0];
    EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
    notices.clear();
    Restart();
    EXPECT_TRUE(notices.empty());
}

TEST_F(MapManagerNoticeTest, AMapAtTheCapLoadsWhole) {
    std::string save = Blocks(Core::Data::WordSaveData::kMaxThings, map_test::kWood);
    store->SetString("MapSave_Default", save);
    ASSERT_TRUE(store->Save());
    MapManager* manager = Start();
    EXPECT_EQ(loader->CollectMapData().ThingCount(), Core::Data::WordSaveData::kMaxThings);
    EXPECT_TRUE(manager->CurrentMapLoadedWhole());
    EXPECT_TRUE(notices.empty());
}

// Things whose templates did not load are missing from the world: saving it would drop them from the
// player's save for good, so the save is refused and stays as it was. A world past the cap is not
// saved either (it could not be loaded again).
TEST_F(MapManagerNoticeTest, AWorldThatIsShortOfItsSaveOrPastTheCapIsNotSaved) {
    Core::Data::WordSaveData saved;
    saved.blocks.push_back({map_test::kWood, 0.5f, 0.5f, Core::Data::LayerType::Front});
    saved.blocks.push_back({987654, 1.5f, 0.5f, Core::Data::LayerType::Front});
    store->SetString("MapSave_Default", saved.ToJson());
    ASSERT_TRUE(store->Save());
    MapManager* manager = Start();
    EXPECT_FALSE(manager->CurrentMapLoadedWhole());
    PlaceProp(map_test::kCrate, 0, 5);
    EXPECT_FALSE(manager->SaveCurrentMap());
    EXPECT_EQ(store->GetString("MapSave_Default"), saved.ToJson());
    EXPECT_EQ(notices, std::vector<std::string>{"地图未保存：地图未完整加载，原存档保持不变"});
    EXPECT_TRUE(log.ContainsSubstring("[MapManager] 保存地图存档失败: Default: 地图未完整加载"));

    // Deleting the save and starting again from the built-in map lets the player save once more.
    manager->DeleteSaveAndReload(MapDataID::Default);
    rt.Tick(0.02);
    EXPECT_TRUE(manager->SaveCurrentMap());

    notices.clear();
    for (size_t i = 0; i <= Core::Data::WordSaveData::kMaxThings; ++i)
        PlaceBlock(map_test::kWood, static_cast<float>(i % 60) - 29.5f, 10.5f + static_cast<float>(i / 60),
                   Core::Data::LayerType::Front);
    std::string before = store->GetString("MapSave_Default");
    EXPECT_FALSE(manager->SaveCurrentMap());
    EXPECT_EQ(store->GetString("MapSave_Default"), before);
    EXPECT_EQ(notices, std::vector<std::string>{"地图未保存：物体超过3000个"});
}

TEST_F(MapManagerTest, ARememberedMapThatDoesNotExistStartsTheDefault) {
    store->SetInt("LastSelectedMap", 9);
    MapManager* manager = Start();
    EXPECT_EQ(manager->CurrentMapId(), MapDataID::Default);
    EXPECT_EQ(WorldText(), LoadedBuiltIn(MapDataID::Default));
}

// The store is the only copy of a player's map: a process killed anywhere inside a save leaves
// the old save or the new one, and never a picture that belongs to the other.
TEST_F(MapManagerTest, AProcessKilledDuringASaveLeavesTheOldOrTheNewSave) {
    MapManager* manager = Start();
    manager->SaveCurrentMap();
    store->SetString("MapScreenshot_Default", "b2xk");  // the old save's picture
    ASSERT_TRUE(store->Save());
    std::string oldSave = store->GetString("MapSave_Default");
    PlaceProp(map_test::kCrate, 0, 5);
    std::string newSave = WorldText();

    // Kill the writer at each row the save writes, and once after the save has finished.
    for (int killAt = 1; killAt <= 3; ++killAt) {
        SCOPED_TRACE(killAt);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store.Reopen();  // a connection of its own: SQLite connections do not cross a fork
            int rows = 0;
            store->SetSaveRowObserver([&rows, killAt](const std::string&) {
                if (++rows == killAt) raise(SIGKILL);
            });
            manager->SaveCurrentMap();
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        store.Reopen();
        std::string save = store->GetString("MapSave_Default");
        std::string picture = store->GetString("MapScreenshot_Default");
        if (save == oldSave) {
            EXPECT_EQ(picture, "b2xk");
        } else {
            EXPECT_EQ(save, newSave);
            EXPECT_EQ(picture, "");
        }
        EXPECT_TRUE(Core::Data::WordSaveData::FromJson(save, "MapSave_Default").has_value());
    }
}

}  // namespace
