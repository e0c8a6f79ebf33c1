// The whole shipped catalogue in the shipped world: every entry has its template and its art, a tap
// puts it into the world, it runs there for a few seconds without a warning, and a map saved with it
// loads back to the same things. The HUD offers every entry, dimming none for a missing template.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/Core/Data/GameEvents.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Data/WorldItems.h"
#include "game/Core/Managers/EventBus.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/ObjectSpawner.h"
#include "game/Core/Managers/ScreenshotManager.h"
#include "game/Gameplay/Roles/RoleManager.h"
#include "game/UI/Components/ItemSlot.h"
#include "game/UI/Panels/GameHUDPanel.h"
#include "tests/game/ShippedWorldTest.h"

using Core::Data::ItemCategory;
using Core::Data::WordSaveData;
using Core::Managers::MapManager;
using Core::Managers::ObjectSpawner;

namespace {

struct Entry {
    std::string prefab;
    std::string icon;
    std::string name;
};

nlohmann::json ReadContentJson(const std::string& relative) {
    std::string error;
    auto text = engine::ReadTextFile(engine::ContentPath(relative), &error);
    EXPECT_TRUE(text) << error;
    auto doc = text ? engine::ParseJson(*text, relative, &error) : std::nullopt;
    EXPECT_TRUE(doc) << error;
    return doc.value_or(nlohmann::json());
}

// The entries of one tab of the shipped catalogue, read as plain text so that an entry whose
// template is missing is still walked (and fails by name).
std::vector<Entry> TabEntries(ItemCategory category) {
    const nlohmann::json catalogue = ReadContentJson(Core::Data::WorldItems::kShippedPath);
    static const char* kKeys[] = {"Roles", "Weapons", "Explosives", "Props", "Blocks", "Clothings"};
    const nlohmann::json& tab = catalogue[kKeys[static_cast<int>(category)]];
    std::vector<Entry> out;
    auto add = [&](const nlohmann::json& e) {
        if (e.value("enabled", true))
            out.push_back({e.value("prefab", std::string()), e.value("icon", std::string()),
                           e.value("name", std::string())});
    };
    const bool grouped = category == ItemCategory::Prop || category == ItemCategory::Block ||
                         category == ItemCategory::Clothing;
    for (const auto& e : tab) {
        if (!grouped)
            add(e);
        else
            for (const auto& item : e.value("items", nlohmann::json::array())) add(item);
    }
    return out;
}

std::map<std::string, int32_t> ShippedIds() {
    std::map<std::string, int32_t> ids;
    const nlohmann::json table = ReadContentJson(Core::Data::ItemIdMapping::kShippedPath);
    for (const auto& pair : table["mappings"])
        ids[pair["prefab"].get<std::string>()] = pair["id"].get<int32_t>();
    return ids;
}

std::string Describe(const WordSaveData& data) {
    std::ostringstream out;
    for (const auto& b : data.blocks) out << "block " << b.blockId << " at " << b.x << "," << b.y << "; ";
    for (const auto& p : data.props) out << "prop " << p.propId << " at " << p.x << "," << p.y << "; ";
    return out.str();
}

// The shipped World scene, whole (HUD and maps included), on a map saved empty: the ground and
// walls of the border hold what is walked, and each reset brings back a clean world.
class CatalogueWalkTest : public game_test::ShippedWorldTest {
protected:
    static constexpr double kStep = 0.1;  // five physics steps a frame: the world runs as at 60 fps
    static constexpr double kRunSeconds = 3;

    void SetUp() override {
        engine::Input::Reset();
        ShippedWorldTest::SetUp();
        if (HasFatalFailure()) return;
        maps = MapManager::Instance();
        ASSERT_TRUE(maps && maps->mapLoader.Get() && engine::Camera::main());
        // Small pictures: what a save pictures is not what the walk looks at.
        auto* shots = Core::Managers::ScreenshotManager::Instance();
        ASSERT_NE(shots, nullptr);
        shots->screenshotWidth = 320;
        shots->screenshotHeight = 180;
        maps->mapLoader->Load(WordSaveData{});
        Steps(1);
        ASSERT_TRUE(Save());
        Steps(1);
        log.Clear();
    }
    void TearDown() override { engine::Input::Reset(); }

    // Saves the map as the map panel does. A save takes a picture of the whole scene, so a screen
    // exists while it runs; the frames in between draw nothing, which keeps the walk quick.
    bool Save() {
        std::string error;
        auto device = engine::GraphicsDevice::CreateHeadless(320, 180, &error);
        EXPECT_TRUE(device) << error;
        return device && maps->SaveCurrentMap();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            rt.Tick(kStep);
        }
    }

    // Warnings and errors logged since the last call (written in every build). A device build
    // notes every analytics event as unsent, whatever the item: that notice says nothing of it.
    std::string TakeComplaints() {
        static const std::string kUnsentEvent = "[EventTracker] No SDK implementation for current platform.";
        std::string out;
        for (const auto& line : log.lines())
            if (line.level >= engine::LogLevel::Warning && !line.text.starts_with(kUnsentEvent))
                out += line.text + "\n";
        log.Clear();
        return out;
    }

    static int32_t IdOf(const engine::GameObject* go) {
        const auto* info = go->GetComponent<Core::Data::ItemInfo>();
        return info ? info->itemId : 0;
    }
    static size_t Count(const WordSaveData& data, int32_t id) {
        size_t n = 0;
        for (const auto& b : data.blocks) n += b.blockId == id;
        for (const auto& p : data.props) n += p.propId == id;
        return n;
    }
    // Every sprite the thing draws with loads (the art of its renderers, active or not).
    static std::string MissingArt(engine::GameObject* go) {
        std::string missing;
        for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (!r->sprite.key.empty() && !r->sprite.Get()) missing += r->sprite.key + " ";
        return missing;
    }

    // One entry: its template and art, a tap, a few seconds, a save and a load.
    void Walk(const Entry& entry, int32_t id, ItemCategory category) {
        SCOPED_TRACE(entry.prefab + " (" + std::to_string(id) + ")");
        std::string error;
        engine::GameObject* prefab = engine::Templates::Find(entry.prefab, &error);
        ASSERT_NE(prefab, nullptr) << "no template: " << error;
        ASSERT_NE(id, 0) << "no id";
        EXPECT_TRUE(engine::SpriteLibrary::Load(entry.icon, &error)) << "no icon: " << error;
        EXPECT_EQ(IdOf(prefab), id) << "the template's ItemInfo disagrees with the id table";

        ASSERT_TRUE(maps->ResetMap());
        Steps(1);
        TakeComplaints();
        const int rolesBefore = Gameplay::Roles::RoleManager::Instance().AllRoleCount();
        Core::Managers::EventBus::Publish(Core::Data::ItemSelectedEvent{prefab, nullptr});
        const engine::Vector2 at = engine::Camera::main()->WorldToScreenPoint(engine::Vector2{0.5f, 2.5f});
        Core::Managers::EventBus::Publish(Core::Data::SpawnItemEvent{at, false});
        Steps(1);
        engine::GameObject* spawned = nullptr;
        for (engine::GameObject* go : Children(spawner->ParentFor(category)))
            if (IdOf(go) == id) spawned = go;
        ASSERT_NE(spawned, nullptr) << "a tap spawned nothing in its container";
        EXPECT_EQ(MissingArt(spawned), "") << "sprites that do not load";
        if (category == ItemCategory::Character) {
            EXPECT_EQ(Gameplay::Roles::RoleManager::Instance().AllRoleCount(), rolesBefore + 1);
        }
        Steps(static_cast<int>(kRunSeconds / kStep));
        EXPECT_EQ(TakeComplaints(), "") << "spawning and running it";

        const WordSaveData before = maps->mapLoader->CollectMapData();
        const bool saveable = prefab->GetComponent<Core::Data::ItemInfo>()->isSaveable;
        if (saveable) {
            EXPECT_GE(Count(before, id), 1u) << "the map leaves it out: " << Describe(before);
        }
        ASSERT_TRUE(Save()) << TakeComplaints();
        ASSERT_TRUE(maps->ResetMap());
        const WordSaveData after = maps->mapLoader->CollectMapData();
        EXPECT_EQ(after, before) << "saved: " << Describe(before) << "\nloaded: " << Describe(after);
        EXPECT_TRUE(maps->CurrentMapLoadedWhole());
        Steps(1);
        EXPECT_EQ(TakeComplaints(), "") << "saving and loading it";
    }

    MapManager* maps = nullptr;
};

class CatalogueTabWalkTest : public CatalogueWalkTest, public ::testing::WithParamInterface<ItemCategory> {};

TEST_P(CatalogueTabWalkTest, EveryEntrySpawnsRunsSavesAndLoadsBackClean) {
    const ItemCategory category = GetParam();
    const std::vector<Entry> entries = TabEntries(category);
    ASSERT_FALSE(entries.empty());
    const std::map<std::string, int32_t> ids = ShippedIds();
    for (const Entry& entry : entries) {
        auto it = ids.find(entry.prefab);
        Walk(entry, it == ids.end() ? 0 : it->second, category);
    }
}

std::string TabName(const ::testing::TestParamInfo<ItemCategory>& info) {
    static const char* kNames[] = {"Roles", "Weapons", "Explosives", "Props", "Blocks", "Clothings"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Tabs, CatalogueTabWalkTest,
                         ::testing::Values(ItemCategory::Character, ItemCategory::Weapon,
                                           ItemCategory::Explosive, ItemCategory::Prop, ItemCategory::Block,
                                           ItemCategory::Clothing),
                         TabName);

// Every entry of the catalogue has a slot on its page with its template; the only slots shown dimmed
// are those behind a rewarded video.
TEST_F(CatalogueWalkTest, TheHudOffersEveryEntryAndDimsOnlyForTheVideoLock) {
    size_t listed = 0;
    for (int c = 0; c < 6; ++c)
        for (const Entry& e : TabEntries(static_cast<ItemCategory>(c))) listed += !e.prefab.empty();
    auto* hud = engine::Runtime::Current().FindObjectsOfType<UI::Panels::GameHUDPanel>().front();
    const auto slots = hud->gameObject()->GetComponentsInChildren<UI::Components::ItemSlot>(true);
    EXPECT_EQ(slots.size(), listed);
    for (UI::Components::ItemSlot* slot : slots) {
        SCOPED_TRACE(slot->itemConfig.name);
        EXPECT_TRUE(slot->HasItem());
        EXPECT_NE(slot->itemPrefab.Get(), nullptr) << "no template";
        EXPECT_NE(slot->itemId, 0);
        ASSERT_NE(slot->img.Get(), nullptr);
        if (!slot->needReward) {
            EXPECT_EQ(slot->img->color.a, 1.0f) << "dimmed without a video lock";
        }
    }
}

}  // namespace
