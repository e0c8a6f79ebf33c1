// Maps as share codes in the World scene with its map manager: a copied code loads the same map
// (and the paste can be undone), and every bad code leaves the world as it was with a toast that
// says why, in both languages.
#include "game/Core/Managers/MapShareCode.h"

#include <functional>

#include "engine/core/Time.h"
#include "engine/data/Base64.h"
#include "engine/data/Deflate.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DesktopHost.h"
#include "game/Core/Data/ShareCode.h"
#include "game/Core/Managers/ActionHistory.h"
#include "game/Core/Managers/MapManager.h"
#include "game/Core/Managers/WorldState.h"
#include "game/Core/Managers/ZombieSpawnManager.h"
#include "game/Utils/PlayerNotice.h"
#include "tests/game/WorldTestSupport.h"

namespace {

using Core::Data::MapDataID;
using Core::Data::ShareCode;
using Core::Data::WordSaveData;
using Core::Managers::MapManager;
using Core::Managers::MapShareCode;
using engine::Clipboard;
using engine::Key;

// Drives map sharing from end to end: key presses copy the running world to the clipboard as a
// text code, or paste one back. The tests then compare the world, the current map's text, the undo
// history and the toasts with what they were before. The fixture brings up the World scene on a
// saved map, and collects toasts through a replaced shower. Clipboard backend, notice shower,
// platform bridge and time scale are shared by the whole process, so whatever a test changes there
// has to be put back. World comparisons need a time scale of zero, or physics could move things
// between two readings.
constexpr const char* kMap =
    R"({"blocks":[{"blockId":5001,"x":-8.5,"y":8.5,"layerType":1}],"props":[],"version":1})";

// A clipboard that cannot be used (a phone that refuses).
class BrokenClipboard : public Clipboard::Backend {
public:
    // Both overrides write through error without a check, so it must not be null. The failing
    // return value, false here and nullopt below, is what marks the refusal.
    bool SetText(const std::string&, std::string* error) override {
        *error = "refused";
        return false;
    }
    std::optional<std::string> GetText(std::string* error) override {
        *error = "refused";
        return std::nullopt;
    }
};

// World scene with maps switched on, plus the hooks to press keys, read the world back as map data
// and change the display language.
class MapShareCodeTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        // The flag and the save must be in place before the base class brings up the scene, so
        // that the world starts with the one block of kMap.
        withMaps = true;
        store->SetString(MapManager::SaveKey(MapDataID::Default), kMap);
        WorldTest::SetUp();
        // Without the spawn managers no wave can add zombies to a world that a test is about to
        // compare.
        for (auto* waves : rt.FindObjectsOfType<Core::Managers::ZombieSpawnManager>())
            engine::Object::Destroy(waves);
        maps = MapManager::Instance();
        codes = MapShareCode::Instance();
        ASSERT_TRUE(maps && codes && maps->mapLoader);
        // The shower captures this fixture, so TearDown has to hand the previous one back before
        // the fixture goes away.
        previousShower =
            Utils::PlayerNotice::SetShower([this](const std::string& m) { toasts.push_back(m); });
        // The clipboard outlives a test, so a code left by an earlier one is wiped here.
        Clipboard::SetText("");
    }
    void TearDown() override {
        Utils::PlayerNotice::SetShower(previousShower);
        Clipboard::SetBackend(nullptr);
        // The bridge holds a plain pointer to host, which is destroyed only with the fixture,
        // after this line has let go of it.
        engine::AndroidBridge::SetCurrent(nullptr);
        WorldTest::TearDown();
    }
    // Holds the keys down together for one frame, then releases them and runs another, so that the
    // next call counts as a fresh press. List the modifier first, as in Control then V.
    void Press(std::initializer_list<Key> keys) {
        for (Key k : keys) engine::Input::PushKey(k, true);
        Frames(1);
        for (Key k : keys) engine::Input::PushKey(k, false);
        Frames(1);
    }
    // Gathered from the things now in the world, unlike CurrentMapJson, which is the text a reset
    // returns to.
    WordSaveData World() const { return maps->mapLoader->CollectMapData(); }
    // Props by id and place: a loaded map hands low drawing orders out anew.
    static std::vector<std::tuple<int, float, float>> Places(const WordSaveData& d) {
        // The list keeps the order of the props, so two maps match only if their props also come
        // in the same sequence.
        std::vector<std::tuple<int, float, float>> out;
        for (const auto& p : d.props) out.emplace_back(p.propId, p.x, p.y);
        return out;
    }
    // The display language of a build for `market`.
    void Market(const std::string& market) {
        engine::DesktopHostConfig config;
        config.market = market;
        // The tests push their own keys, so the host must not read input as well.
        config.readInput = false;
        host = std::make_unique<engine::DesktopHost>(config);
        engine::AndroidBridge::SetCurrent(host.get());
    }

    MapManager* maps = nullptr;
    MapShareCode* codes = nullptr;
    std::vector<std::string> toasts;
    Utils::PlayerNotice::Shower previousShower;
    std::unique_ptr<engine::DesktopHost> host;
};

// Builds a world by taps, copies it, switches to another map, pastes and undoes. The switch
// matters: pasting over the same world would prove nothing.
TEST_F(MapShareCodeTest, ACopiedCodeLoadsTheSameMapAndThePasteCanBeUndone) {
    Select("Props/Crate");
    Tap({-3, 1.5f});
    Tap({3, 1.5f});
    Select("Blocks/Stone");
    Tap({-6.5f, 5.5f});
    // Time for the tapped crates to come to rest before their places are recorded.
    Seconds(2);
    const WordSaveData copied = World();
    // One block comes from kMap and one from the Stone tap; both props are the tapped crates.
    ASSERT_EQ(copied.blocks.size(), 2u);
    ASSERT_EQ(copied.props.size(), 2u);

    Press({Key::Control, Key::C});
    EXPECT_EQ(toasts, std::vector<std::string>{"地图分享码已复制"});
    std::optional<std::string> code = Clipboard::GetText();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the code begins with the prefix.
    ASSERT_TRUE(code && code->rfind(ShareCode::kPrefix, 0) == 0) << code.value_or("(none)");

    maps->SwitchMap(MapDataID::Map1);
    Frames(1);
    engine::Time::SetTimeScale(0);  // from here nothing moves by itself: worlds compare exactly
    const WordSaveData map1 = World();
    ASSERT_NE(map1, copied);

    Press({Key::Control, Key::V});
    EXPECT_EQ(toasts.back(), "已载入分享的地图");
    WordSaveData pasted = World();
    // Blocks must match in full, but props only by id and place, because loading may give them new
    // drawing orders.
    EXPECT_EQ(pasted.blocks, copied.blocks);
    EXPECT_EQ(Places(pasted), Places(copied));
    EXPECT_EQ(maps->CurrentMapId(), MapDataID::Map1) << "it takes the current map's place";
    EXPECT_EQ(maps->CurrentMapJson(), copied.ToJson()) << "a reset returns to the pasted map";
    EXPECT_FALSE(maps->HasSave(MapDataID::Map1)) << "kept only when the player saves";

    // One undo step has to bring back both the world and the text that a reset uses, here the
    // built-in text of Map1.
    ASSERT_TRUE(Core::Managers::ActionHistory::Instance()->Undo());
    EXPECT_EQ(World(), map1);
    EXPECT_EQ(maps->CurrentMapJson(), maps->mapData.Get()->GetMapDataItem(MapDataID::Map1)->Text());
    engine::Time::SetTimeScale(1);
}

// Each case is built to pass the checks before the one it aims at, so that its own message appears
// and not an earlier one.
TEST_F(MapShareCodeTest, ABadCodeChangesNothingAndSaysWhyInBothLanguages) {
    Select("Props/Crate");
    Tap({0, 1.5f});
    Seconds(1.5);
    std::string tooMany = R"({"blocks":[)";
    // The loop runs up to and including the limit, which makes one thing too many. A limit of 2
    // would give {},{},{}: sound JSON that fails on its count alone.
    for (size_t i = 0; i <= WordSaveData::kMaxThings; ++i) tooMany += (i ? "," : "") + std::string("{}");
    tooMany += "]}";
    // Wraps bytes as a code with a correct check value, so that only the stream itself can be at
    // fault. The CRC goes first, high byte first: 0x01020304 becomes 1, 2, 3, 4.
    auto coded = [](const std::vector<uint8_t>& stream) {
        uint32_t c = engine::Crc32(stream);
        std::vector<uint8_t> p{uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
        p.insert(p.end(), stream.begin(), stream.end());
        return ShareCode::kPrefix + engine::Base64Encode(p);
    };
    std::string good = ShareCode::Encode(kMap);
    BrokenClipboard broken;
    struct Case {
        const char* what;
        std::string clipboard;
        const char* chinese;
        const char* english;
        bool brokenClipboard = false;
    };
    // The later version swaps just the four characters of the prefix. Cutting four characters off
    // the end removes one whole Base64 group, so the rest still decodes and only the check fails.
    // The oversized map is 9 MiB of one repeated character, which packs into a short code.
    const Case cases[] = {
        {"an empty clipboard", "", "剪贴板中没有地图分享码", "No map share code in the clipboard"},
        {"another text", "just some words", "这不是地图分享码", "This is not a map share code"},
        {"a later version", "TY9:" + good.substr(4), "分享码来自更新版本的游戏，无法读取",
         "The share code comes from a newer version of the game"},
        {"bad characters", "TY1:%%%%", "分享码中有无效字符",
         "The share code has characters that do not belong"},
        {"a wrong check value", good.substr(0, good.size() - 4), "分享码校验失败，可能没有复制完整",
         "The share code does not check out: was it copied whole?"},
        {"a checked stream that is none", coded({9, 9, 9, 9, 9}), "分享码数据已损坏",
         "The share code is damaged"},
        {"a decompression bomb", coded(engine::Deflate(std::string(size_t{9} << 20, '{'))),
         "分享码中的地图过大", "The map in the share code is too large"},
        {"a text that is no map", ShareCode::Encode("[1, 2"), "分享码中的地图数据有误",
         "The map in the share code is not valid"},
        {"more things than a map holds", ShareCode::Encode(tooMany), "分享码中的地图数据有误",
         "The map in the share code is not valid"},
        {"a clipboard that cannot be read", good, "无法使用剪贴板", "The clipboard cannot be used", true},
    };
    engine::Time::SetTimeScale(0);  // nothing moves by itself: the world's hash shows any change
    for (const char* market : {"CN", "EN"}) {
        Market(market);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(market) + ": " + c.what);
            // The text is set while the normal backend is still in use, since the broken one would
            // refuse it.
            Clipboard::SetText(c.clipboard);
            Clipboard::SetBackend(c.brokenClipboard ? &broken : nullptr);
            // Taken anew for each case, after the language and clipboard are set, so that only the
            // paste lies between the two readings.
            const std::string hash = Core::Managers::WorldState::HashText();
            const std::string json = maps->CurrentMapJson();
            const size_t history = Core::Managers::ActionHistory::Instance()->UndoCount();
            toasts.clear();
            Press({Key::Control, Key::V});
            EXPECT_EQ(Core::Managers::WorldState::HashText(), hash);
            EXPECT_EQ(maps->CurrentMapJson(), json);
            EXPECT_EQ(Core::Managers::ActionHistory::Instance()->UndoCount(), history);
            // Comparing the whole list also proves that there was exactly one toast.
            EXPECT_EQ(toasts, std::vector<std::string>{std::string(market) == "CN" ? c.chinese : c.english});
            Clipboard::SetBackend(nullptr);
        }
    }
    engine::Time::SetTimeScale(1);
}

// Calls CopyCode directly to see its false result as well as the toast. No market is set here, and
// the text comes out in Chinese.
TEST_F(MapShareCodeTest, ACopyThatCannotReachTheClipboardSaysSo) {
    BrokenClipboard broken;
    Clipboard::SetBackend(&broken);
    EXPECT_FALSE(codes->CopyCode());
    EXPECT_EQ(toasts, std::vector<std::string>{"无法使用剪贴板"});
}

}  // namespace
