// The data manager's first frame: the two configuration texts, each loaded on its own.
#include "game/Core/Managers/DataManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/data/ContentPaths.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "tests/game/GameTestSupport.h"

using Core::Data::FusionFormulaDataManager;
using Core::Data::WeaponDataManager;
using Core::Managers::DataManager;

namespace {

// Writes small JSON files into a content folder of the test's own, creates a DataManager pointed
// at them, runs a frame and looks at the weapon and formula tables and the log. The tables are
// reached through static calls, not through the component, so rows can outlast the manager that
// loaded them; two of the tests therefore load "{}" first. Loading waits for the tick, which
// leaves room to change paths or clear the log after the manager is created.
constexpr const char* kWeapons = R"({"1": {"name": "Pistol", "type": 1, "damage": 10}})";
constexpr const char* kFormulas =
    R"({"a": {"id": 4, "materials": [{"itemID": 2001, "minCount": 2}], "resultID": 2002, "category": 1,
        "description": "d", "status": 1}})";

class DataManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        content = store.folder + "/content";
        std::filesystem::create_directories(content + "/data");
        engine::SetContentDir(content);
    }
    void TearDown() override { engine::SetContentDir(""); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(content + "/data/" + name) << text;
    }
    // The paths are assigned after AddComponent, which is early enough because the files are read
    // on the next tick. A test may still replace a path before ticking.
    DataManager* Make(const std::string& name = "DataManager") {
        auto* dm = engine::GameObject::Create(name)->AddComponent<DataManager>();
        dm->weaponDataConfig = "data/w.json";
        dm->fusionFormulaDataConfig = "data/f.json";
        return dm;
    }
    std::string content;
};

TEST_F(DataManagerTest, BothTextsAreLoadedOnTheFirstFrame) {
    Write("w.json", kWeapons);
    Write("f.json", kFormulas);
    // Without this, a weapon 1 left in the table by another test would break the check made before
    // the first frame.
    WeaponDataManager::LoadWeaponData("{}");
    FusionFormulaDataManager::Instance().LoadFusionFormulaData("{}");
    Make();
    EXPECT_EQ(WeaponDataManager::GetWeaponData(1), nullptr);  // not before the first frame
    rt.Tick(0.02);
    ASSERT_NE(WeaponDataManager::GetWeaponData(1), nullptr);
    EXPECT_EQ(WeaponDataManager::GetWeaponData(1)->name, "Pistol");
    EXPECT_EQ(FusionFormulaDataManager::Instance().GetTotalCount(), 1);
    EXPECT_TRUE(log.lines().empty());
}

// Each text that fails says so in one line and leaves only its own table empty.
TEST_F(DataManagerTest, ABrokenTextEmptiesOnlyItsOwnTable) {
    struct Case {
        const char* weapons;  // nullptr: file missing
        const char* formulas;
        bool weaponsLoad, formulasLoad;
    };
    // The second row is well-formed JSON that is still rejected, so a table can stay empty for its
    // content as well as its syntax. The last row breaks both texts at once.
    const Case cases[] = {
        {"{\"1\": {\"name\": ", kFormulas, false, true},
        {R"({"1": {"type": 9}})", kFormulas, false, true},
        {nullptr, kFormulas, false, true},
        {kWeapons, "{\"a\": ", true, false},
        {kWeapons, nullptr, true, false},
        {"]", "[", false, false},
    };
    for (const Case& c : cases) {
        // Files from the previous case must go, or a nullptr case would find the old text.
        // Removing a file that does not exist is no error.
        std::filesystem::remove(content + "/data/w.json");
        std::filesystem::remove(content + "/data/f.json");
        if (c.weapons) Write("w.json", c.weapons);
        if (c.formulas) Write("f.json", c.formulas);
        // Empty tables, so that a count comes from this case's texts, not from the last case's.
        WeaponDataManager::LoadWeaponData("{}");
        FusionFormulaDataManager::Instance().LoadFusionFormulaData("{}");
        DataManager* dm = Make();
        log.Clear();
        rt.Tick(0.02);
        EXPECT_EQ(WeaponDataManager::WeaponDataMap().size(), c.weaponsLoad ? 1u : 0u);
        EXPECT_EQ(FusionFormulaDataManager::Instance().GetTotalCount(), c.formulasLoad ? 1 : 0);
        size_t errors = 0;
        for (const auto& line : log.lines()) errors += line.level == engine::LogLevel::Error;
        // One error line per failed text: the first case gives 1 + 0 = 1, the last 1 + 1 = 2.
        EXPECT_EQ(errors, size_t(!c.weaponsLoad) + size_t(!c.formulasLoad));
        EXPECT_EQ(log.ContainsSubstring("WeaponDataManager: content/data/w.json rejected"), !c.weaponsLoad);
        EXPECT_EQ(log.ContainsSubstring("FusionFormulaDataManager: content/data/f.json rejected"),
                  !c.formulasLoad);
        // The manager must be gone before the next case, since a second copy removes itself
        // without loading anything.
        engine::Object::Destroy(dm->gameObject());
        rt.Tick(0.02);
    }
}

TEST_F(DataManagerTest, ASecondCopyRemovesItselfAndTheTextsAreParsedOnce) {
    Write("w.json", kWeapons);
    Write("f.json", kFormulas);
    Write("other.json", R"({"1": {"name": "Impostor"}})");
    DataManager* first = Make("First");
    DataManager* second = Make("Second");
    // Both files define id 1, so the name found there tells which one was parsed.
    second->weaponDataConfig = "data/other.json";  // would win if the copy parsed too
    // The Ref is taken before the tick because the second object is destroyed during it;
    // afterwards it tests false, where the raw pointer could not be used.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    rt.Tick(0.02);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(DataManager::Instance(), first);
    ASSERT_NE(WeaponDataManager::GetWeaponData(1), nullptr);
    EXPECT_EQ(WeaponDataManager::GetWeaponData(1)->name, "Pistol");
}

}  // namespace
