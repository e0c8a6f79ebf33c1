// The shipped map panel over the real map manager, tapped through the event system: which
// my-world buttons show and where, the order of switch, toast and analytics around the closing
// animation, a failed save, taps while closing, the reset confirmation, unlocking a map through the
// real advert bridge, nameless maps and the one screenshot texture the panel keeps.
#include "game/UI/Panels/MapPanel.h"

#include <gtest/gtest.h>

#include "engine/data/Base64.h"
#include "engine/render/Image.h"
#include "game/Core/Data/WordSaveData.h"
#include "game/Core/Managers/MapLoader.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/SaveManager.h"
#include "game/Core/Managers/ScreenshotManager.h"
#include "game/UI/Core/ToastManager.h"
#include "tests/game/UI/UITestSupport.h"

namespace ui_game_test {
namespace {

using ::Core::Data::MapData;
using ::Core::Data::MapDataID;
using ::Core::Managers::MapManager;
using UI::Components::MapSlot;
using UI::Panels::MapPanel;

// Fixture for the map panel. SetUp leaves out the map manager, so a test calls MakeMaps first when
// it needs maps, then stores MakePanel's result in `panel`, then calls Open. Open and SlotOf read
// `panel` directly, and the order of maps before panel matters because the panel's content comes
// from the manager.
class MapPanelTest : public UIGameTest {
protected:
    void SetUp() override {
        UIGameTest::SetUp();
        // The spawner's containers (what maps load into and clearing empties) and the managers.
        auto* spawner =
            engine::GameObject::Create("ObjectSpawner")->AddComponent<::Core::Managers::ObjectSpawner>();
        spawner->blocksParent = engine::GameObject::Create("Blocks")->transform();
        spawner->propsParent = engine::GameObject::Create("Props")->transform();
        spawner->roleParent = engine::GameObject::Create("Roles")->transform();
        spawner->otherParent = engine::GameObject::Create("Other")->transform();
        engine::GameObject::Create("SaveManager")->AddComponent<::Core::Managers::SaveManager>();
        engine::GameObject::Create("ScreenshotManager")->AddComponent<::Core::Managers::ScreenshotManager>();
        canvas = MakeCanvas();
        // Toasts() reads the toast manager's instance without a null check, so the toast layer
        // goes up before any test body runs.
        Spawn("UI/ToastLayer", canvas->transform());
    }
    // Maps of an empty world; Map2 is unlocked by video; `map1Name` may be empty.
    void MakeMaps(const std::string& map1Name = "小堡垒") {
        auto table = std::make_shared<MapData>();
        // One default-constructed world serves all three maps, so the tests depend on ids, names
        // and locks, not on map content.
        const std::string empty = ::Core::Data::WordSaveData{}.ToJson();
        auto add = [&](MapDataID id, std::string name, bool locked) {
            MapData::MapDataItem item;
            item.id = id;
            item.name = std::move(name);
            item.json.Set(std::make_shared<::Core::Data::TextAsset>(::Core::Data::TextAsset{empty}));
            item.isAdReward = locked;
            // Just my world gets a cover; the screenshot test recognises it by the sprite name
            // once no saved picture is left.
            if (id == MapDataID::Default) item.cover = engine::AssetRef<engine::Sprite>("ui_map");
            table->mapDataItems.push_back(std::move(item));
        };
        add(MapDataID::Default, "我的世界", false);
        add(MapDataID::Map1, map1Name, false);
        add(MapDataID::Map2, "嘉年华", true);
        auto* go = engine::GameObject::Create("MapManager");
        go->AddComponent<::Core::Managers::MapLoader>();
        maps = go->AddComponent<MapManager>();
        // The table has to be in place before the Frame below, because that is when the manager
        // loads a map from it.
        maps->mapData = engine::AssetRef<MapData>(table);
        Frame();  // the manager loads the last map
    }
    // Spawns the panel and leaves it inactive; Open activates it. The check is an EXPECT because
    // gtest's ASSERT macros need a function returning void.
    MapPanel* MakePanel() {
        engine::GameObject* go = Spawn("UI/MapPanel", canvas->transform());
        EXPECT_FALSE(go->activeSelf()) << "the panel is closed until something opens it";
        return go->GetComponent<MapPanel>();
    }
    void Open() {
        // Before calling Open again, tests close the panel, either through an action that closes
        // it or with SetActive(false), so that this is a real change from inactive to active.
        panel->gameObject()->SetActive(true);
        Wait(0.4);  // past the opening animation
    }
    // Looks among the built-in maps' slots. An id without a slot records a test failure and gives
    // null.
    MapSlot* SlotOf(MapDataID id) {
        for (const auto& s : panel->otherMapSlots)
            if (s->MapId() == id) return s.Get();
        ADD_FAILURE() << "no slot";
        return nullptr;
    }
    // False for a null reference and also when a parent is inactive, so nothing on a closed panel
    // counts as shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static float X(const engine::Component* c) {
        return c->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x;
    }
    // Texts of the toasts still up, not a history. Comparing the whole vector therefore also
    // proves that no other toast is showing, and tests wait for old toasts to go before the next
    // check.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> out;
        for (const auto& t : UI::Core::ToastManager::Instance()->activeToasts)
            out.push_back(t->messageText->GetText());
        return out;
    }
    void Tap(const engine::Component* c) { TapOn(c); }
    // A single-colour picture; tests tell one from another by its width.
    static std::string Png(int w, int h) {
        engine::Image image(w, h, {200, 100, 50, 255});
        return *image.EncodePNG();
    }

    engine::Canvas* canvas = nullptr;
    // Stays null unless the test calls MakeMaps.
    MapManager* maps = nullptr;
    MapPanel* panel = nullptr;
};

TEST_F(MapPanelTest, OnABuiltInMapOnlyMyWorldsEnterShowsCentred) {
    RecordingAdverts adverts;
    MakeMaps();
    // Switching before the panel exists means its first opening already finds Map1 as the current
    // map.
    maps->SwitchMap(MapDataID::Map1);
    panel = MakePanel();
    Open();
    EXPECT_EQ(adverts.Count("showInsert"), 1u) << "each opening asks for an interstitial";
    EXPECT_TRUE(Shown(panel->myWorldEnterButton.Get()));
    EXPECT_FALSE(Shown(panel->myWorldSaveButton.Get()));
    EXPECT_FALSE(Shown(panel->myWorldResetButton.Get()));
    // Alone in its row, the button sits at 0 instead of at a side-by-side position.
    EXPECT_FLOAT_EQ(X(panel->myWorldEnterButton.Get()), 0);
    EXPECT_FALSE(Shown(panel->selectedImage.Get()));
    MapSlot* map1 = SlotOf(MapDataID::Map1);
    EXPECT_TRUE(Shown(map1->currentMapImage.Get()));
    EXPECT_TRUE(Shown(map1->selectedImage.Get()));
    EXPECT_FALSE(Shown(map1->enterButton.Get()));
    MapSlot* map2 = SlotOf(MapDataID::Map2);
    EXPECT_TRUE(Shown(map2->unlockButton.Get())) << "locked behind a video";
    EXPECT_FALSE(Shown(map2->enterButton.Get()));
    EXPECT_EQ(map2->mapName->GetText(), "嘉年华");
}

TEST_F(MapPanelTest, MyWorldsButtonsSitSideBySideWithASaveAndAloneWithout) {
    // The pair is centred as a whole: 200 + 10 + 160 = 370, so it spans -185 to 185. The left
    // centre is -185 + 100 = -85 and the right one 185 - 80 = 105, leaving the gap of 10 between
    // 15 and 25.
    const MapPanel::Pair x = MapPanel::SideBySide(200, 160, 10);
    EXPECT_FLOAT_EQ(x.left, -85);
    EXPECT_FLOAT_EQ(x.right, 105);

    MakeMaps();
    panel = MakePanel();
    Open();
    EXPECT_TRUE(Shown(panel->selectedImage.Get()));
    EXPECT_TRUE(Shown(panel->myWorldSaveButton.Get()));
    // My world is current but has no save yet, so there is nothing to reset and no need to enter.
    EXPECT_FALSE(Shown(panel->myWorldResetButton.Get()));
    EXPECT_FALSE(Shown(panel->myWorldEnterButton.Get()));
    EXPECT_FLOAT_EQ(X(panel->myWorldSaveButton.Get()), 0);
    // Saving also closes the panel; the next opening finds the save and adds the reset button.
    Tap(panel->myWorldSaveButton.Get());
    Wait(0.5);
    Open();
    ASSERT_TRUE(Shown(panel->myWorldResetButton.Get()));
    // Widths come from the laid-out buttons, so the expected positions follow the shipped layout
    // instead of fixed numbers.
    const float wl =
        panel->myWorldResetButton->gameObject()->GetComponent<engine::RectTransform>()->rect().width;
    const float wr =
        panel->myWorldSaveButton->gameObject()->GetComponent<engine::RectTransform>()->rect().width;
    const MapPanel::Pair placed = MapPanel::SideBySide(wl, wr, panel->buttonSpacing);
    EXPECT_FLOAT_EQ(X(panel->myWorldResetButton.Get()), placed.left);
    EXPECT_FLOAT_EQ(X(panel->myWorldSaveButton.Get()), placed.right);
    EXPECT_LT(placed.left + wl / 2, placed.right - wr / 2) << "they do not overlap";
}

TEST_F(MapPanelTest, EachActionSwitchesToastsAndReportsInItsOrderAroundTheClosing) {
    MakeMaps();
    panel = MakePanel();

    // A built-in map: its toast at the tap, the switch and the report once the panel has closed.
    Open();
    maps->SaveCurrentMap();  // a save to come back to
    Tap(SlotOf(MapDataID::Map1)->enterButton.Get());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"进入地图 - 小堡垒..."}));
    // Still the old map: for a built-in map the tap brings just the toast, and the switch waits
    // for the closing animation.
    EXPECT_EQ(maps->CurrentMapId(), MapDataID::Default);
    EXPECT_TRUE(Analytics().empty());
    Wait(0.3);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(maps->CurrentMapId(), MapDataID::Map1);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"map_enter{map_id:1}"}));

    // My world: the switch at the tap, the toast and the report after closing.
    Wait(2.5);  // the toast has gone
    Open();
    Tap(panel->myWorldEnterButton.Get());
    EXPECT_EQ(maps->CurrentMapId(), MapDataID::Default);
    // The reverse of a built-in map: here the world has already switched while the toast is still
    // to come.
    EXPECT_TRUE(Toasts().empty());
    Wait(0.3);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"进入我的地图..."}));
    EXPECT_EQ(Analytics().back(), "map_enter{map_id:0}");

    // Saving: stored at the tap, reported after closing; a second tap while closing does nothing.
    Wait(2.5);
    // Removes the earlier save, so the HasSave check right after the tap can succeed only through
    // that tap.
    store->DeleteKey(MapManager::SaveKey(MapDataID::Default));
    Open();
    log.Clear();
    Tap(panel->myWorldSaveButton.Get());
    EXPECT_TRUE(maps->HasSave(MapDataID::Default));
    // A stand-in text: a second save would write the world over it.
    store->SetString(MapManager::SaveKey(MapDataID::Default), "first save");
    Tap(panel->myWorldSaveButton.Get());  // during the closing animation
    Wait(0.4);
    EXPECT_EQ(store->GetString(MapManager::SaveKey(MapDataID::Default)), "first save") << "saved once";
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"我的地图 - 存档成功！"}));
    std::vector<std::string> reports = Analytics();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "map_save{map_id:0}"), 1);

    // Resetting: confirmed in the second window, reported after both have closed.
    Wait(2.5);
    // Needed for the click count below.
    MakeAudio();
    Open();
    Tap(panel->myWorldResetButton.Get());
    ASSERT_TRUE(Shown(panel->mapResetPanel.Get()));
    Wait(0.4);
    // Taken after the confirmation has opened, so the difference measures the confirming tap
    // alone.
    const size_t clicks = ClickVoices();
    TapOn(panel->mapResetPanel->resetButton.Get());
    // Confirming asks for the click twice (the button's and the dismissal's); the audio manager
    // plays the same effect once within its repeat gap.
    EXPECT_EQ(ClickVoices(), clicks + 1);
    EXPECT_TRUE(maps->HasSave(MapDataID::Default)) << "not before the confirmation has closed";
    // Two closings follow one another: the first wait covers the confirmation, after which the
    // save is gone, and the second covers the map panel, after which the toast is up.
    Wait(0.3);
    EXPECT_FALSE(maps->HasSave(MapDataID::Default));
    Wait(0.3);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"我的地图 - 重置成功！地图已回到默认状态！"}));
}

TEST_F(MapPanelTest, AnOverseasPlayerReadsTheToastsInEnglish) {
    engine::DesktopHostConfig config;
    config.readInput = false;
    config.market = "EN";
    host = std::make_unique<engine::DesktopHost>(std::move(config));
    // The assignment above destroys the previous host, so the bridge is pointed at the new one
    // before the maps and the panel are made.
    engine::AndroidBridge::SetCurrent(host.get());
    MakeMaps();
    panel = MakePanel();
    Open();
    Tap(SlotOf(MapDataID::Map1)->enterButton.Get());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Entering map - 小堡垒..."})) << "the map's own name stays";
    // 0.3 for the closing animation plus 2.5 for the toast to go, the same waits as in the Chinese
    // run.
    Wait(2.8);
    Open();
    Tap(panel->myWorldEnterButton.Get());
    Wait(0.3);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Entering my world..."}));
}

TEST_F(MapPanelTest, AFailedSaveIsReportedAsAFailure) {
    MakeMaps();
    // Done after MakeMaps, whose frame has already loaded the world; from here on just saving is
    // affected.
    maps->mapLoader = nullptr;  // nothing can be collected
    panel = MakePanel();
    Open();
    Tap(panel->myWorldSaveButton.Get());
    Wait(0.4);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{MapPanel::kSaveFailedToast}));
    EXPECT_TRUE(Analytics().empty()) << "no map_save for a save that did not happen";
}

TEST_F(MapPanelTest, AMapUnlockedByAVideoShowsItsEnterButtonAtOnceAndStaysUnlocked) {
    StartAdverts();
    MakeMaps();
    panel = MakePanel();
    Open();
    MapSlot* map2 = SlotOf(MapDataID::Map2);
    // Sets how the next video ends, so it comes before the tap that starts one.
    host->ScriptVideo(engine::VideoOutcome::Close);
    Tap(map2->unlockButton.Get());
    Wait(0.2);
    EXPECT_TRUE(map2->needReward) << "a video not watched to the end changes nothing";
    host->ScriptVideo(engine::VideoOutcome::Complete);
    Tap(map2->unlockButton.Get());
    Wait(0.2);
    EXPECT_FALSE(map2->needReward);
    EXPECT_TRUE(Shown(map2->enterButton.Get()));
    EXPECT_FALSE(Shown(map2->unlockButton.Get()));
    // The key is spelled out, which pins the stored format: changing it would lose unlocks players
    // already have.
    EXPECT_TRUE(store->HasKey("Rewarded_Map_Map2"));
    // Both taps on the unlock button report map_unlock, whatever the video's outcome; the reward
    // is reported just for the completed one.
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"map_unlock{map_id:2}", "map_unlock{map_id:2}",
                                                     "item_reward_rewarded{map_id:2}"}));
    EXPECT_EQ(Toasts().back(), "地图 - 嘉年华 解锁成功！");
    // A new opening must keep the unlocked state, and the same slot object is still in use
    // afterwards.
    panel->gameObject()->SetActive(false);
    Open();
    EXPECT_TRUE(Shown(map2->enterButton.Get()));
}

TEST_F(MapPanelTest, AMapWithoutANameShowsItsIdsName) {
    MakeMaps("");
    panel = MakePanel();
    Open();
    // The slot's label and the toast below must fall back to the same text.
    EXPECT_EQ(SlotOf(MapDataID::Map1)->mapName->GetText(), "Map1");
    Tap(SlotOf(MapDataID::Map1)->enterButton.Get());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"进入地图 - Map1..."}));
}

TEST_F(MapPanelTest, ThePanelKeepsOneScreenshotTextureAndFreesTheOneItReplaces) {
    MakeMaps();
    panel = MakePanel();
    const std::string key = MapManager::ScreenshotKey(MapDataID::Default);
    // The store holds a screenshot as Base64 text of a PNG, and the panel picks it up when it
    // opens.
    store->SetString(key, engine::Base64Encode(Png(64, 36)));
    Open();
    // Holding a shared pointer keeps the texture object alive after the panel replaces it, so its
    // width can still be read below; a width of 0 then shows that the pixels were released
    // explicitly.
    std::shared_ptr<engine::Texture> first = panel->myWorldImage->sprite.Get()->texture();
    ASSERT_EQ(first.get(), panel->ScreenshotTexture());
    EXPECT_EQ(first->width(), 64);

    panel->gameObject()->SetActive(false);
    store->SetString(key, engine::Base64Encode(Png(32, 18)));
    Open();
    EXPECT_EQ(panel->ScreenshotTexture()->width(), 32);
    EXPECT_EQ(first->width(), 0) << "the replaced picture's pixels were freed";

    // Bytes that do not decode leave the picture on show; no saved picture brings the cover back.
    store->SetString(key, engine::Base64Encode(std::string("not a png")));
    panel->gameObject()->SetActive(false);
    Open();
    EXPECT_EQ(panel->ScreenshotTexture()->width(), 32);
    store->DeleteKey(key);
    panel->gameObject()->SetActive(false);
    Open();
    EXPECT_EQ(panel->ScreenshotTexture(), nullptr);
    EXPECT_EQ(panel->myWorldImage->sprite.Get()->name, "ui_map");
}

// MakeMaps is left out on purpose, so there are no slots. The save tap neither closes the panel
// nor raises a toast, while the close button still works.
TEST_F(MapPanelTest, WithoutAMapManagerThePanelOpensAndItsActionsDoNothing) {
    panel = MakePanel();
    Open();
    EXPECT_TRUE(panel->otherMapSlots.empty());
    Tap(panel->myWorldSaveButton.Get());
    Wait(0.4);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(Toasts().empty());
    Tap(panel->closeButton.Get());
    Wait(0.4);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace ui_game_test
