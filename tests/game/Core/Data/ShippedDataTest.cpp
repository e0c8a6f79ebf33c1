// The shipped catalogue, id table, weapon text and formula text agree with each other and with the
// human-readable id list, and load without a complaint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "game/Core/Data/FusionFormulaDataManager.h"
#include "game/Core/Data/ItemIdMapping.h"
#include "game/Core/Data/ItemInfo.h"
#include "game/Core/Data/WeaponDataManager.h"
#include "game/Core/Data/WorldItems.h"
#include "tests/game/GameTestSupport.h"

namespace {

using nlohmann::json;

// Reads and parses a content file. A failure is recorded but does not end the test; parsing is
// skipped when the read failed, and the caller gets a null JSON value.
json ReadContentJson(const std::string& relative) {
    std::string error;
    auto text = engine::ReadTextFile(engine::ContentPath(relative), &error);
    EXPECT_TRUE(text) << error;
    auto doc = text ? engine::ParseJson(*text, relative, &error) : std::nullopt;
    EXPECT_TRUE(doc) << error;
    return doc.value_or(json());
}

// The category of an id by the catalogue's numbering (1xxx characters ... 6xxx clothing).
int CategoryOfId(int id) {
    // Integer division drops the last three digits: 2103 gives 2, less 1 is category 1, the
    // Weapons section. The results 0 to 5 match the section order used in SetUp.
    return id / 1000 - 1;
}

// Reads the id table and the catalogue from the content folder before a test runs, and keeps them
// in forms that can be checked against each other.
class ShippedDataTest : public game_test::GameTest {
protected:
    void SetUp() override {
        const json ids = ReadContentJson(Core::Data::ItemIdMapping::kShippedPath);
        for (const auto& pair : ids["mappings"])
            table[pair["id"].get<int>()] = pair["prefab"].get<std::string>();
        const json catalogue = ReadContentJson(Core::Data::WorldItems::kShippedPath);
        // The position of a section is its category, so the order of both arrays matters. Flat
        // sections list their entries directly and take 0 to 2; grouped ones hold groups with an
        // "items" list and take 3 to 5. Blocks, at position 1 of the grouped ones, is category 4,
        // which is what ids from 5000 to 5999 give.
        const char* flat[] = {"Roles", "Weapons", "Explosives"};
        const char* grouped[] = {"Props", "Blocks", "Clothings"};
        for (int c = 0; c < 3; ++c)
            for (const auto& e : catalogue[flat[c]]) entries.push_back({c, e});
        for (int c = 0; c < 3; ++c)
            for (const auto& g : catalogue[grouped[c]])
                for (const auto& e : g.value("items", json::array())) entries.push_back({c + 3, e});
        // Turns the table round. Two ids with the same template would leave one entry here, which
        // the size comparison in the first test brings out.
        for (const auto& [id, name] : table) idOf[name] = id;
    }
    // The category comes from the section the entry stands in, not from its id, so that the two
    // can be compared.
    struct Entry {
        int category;
        json item;
    };
    std::map<int, std::string> table;  // id -> template
    std::map<std::string, int> idOf;
    std::vector<Entry> entries;
};

TEST_F(ShippedDataTest, EveryIdAndTemplateIsListedOnceAndEveryEntryHasAnId) {
    ASSERT_FALSE(table.empty());
    // The map keeps one entry per id, so a repeated id shows only as a difference from the raw
    // number of mappings.
    EXPECT_EQ(ReadContentJson(Core::Data::ItemIdMapping::kShippedPath)["mappings"].size(), table.size())
        << "an id is listed twice";
    EXPECT_EQ(idOf.size(), table.size()) << "a template is listed twice";
    EXPECT_EQ(table.count(0), 0u);
    std::set<std::string> inCatalogue;
    for (const Entry& e : entries) {
        std::string prefab = e.item["prefab"].get<std::string>();
        EXPECT_TRUE(inCatalogue.insert(prefab).second) << prefab << " is in the catalogue twice";
        // Has to stop the test, because idOf[prefab] on the next line would insert an id of 0 for
        // an unknown name.
        ASSERT_TRUE(idOf.count(prefab)) << prefab << " has no id";
        EXPECT_EQ(CategoryOfId(idOf[prefab]), e.category) << prefab << " is in the wrong range or tab";
    }
    // By now the catalogue's names are known to be distinct and to have ids. Equal sizes then mean
    // that the table has no template beyond those.
    EXPECT_EQ(inCatalogue.size(), table.size()) << "an id names a template the catalogue does not offer";
}

TEST_F(ShippedDataTest, TheReadableListMatchesTheIdTable) {
    std::ifstream in(engine::ContentPath("ITEM_IDS.md"));
    ASSERT_TRUE(in);
    std::map<int, std::string> listed;
    // Matches a row whose first cell is a number and whose second has no space or bar, such as "|
    // 2103 | Name |". Headings and separator rows have no digits there and are passed over.
    static const std::regex row(R"(^\| (\d+) \| ([^ |]+) \|)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) listed[std::stoi(m[1])] = m[2];
    }
    EXPECT_EQ(listed, table);
}

TEST_F(ShippedDataTest, IconsNameShippedSprites) {
    const json sprites = ReadContentJson("sprites/sprites.json")["sprites"];
    const json catalogue = ReadContentJson(Core::Data::WorldItems::kShippedPath);
    std::vector<std::string> icons;
    // An entry whose icon is not a string, such as null, is skipped; the group icons below get no
    // such allowance.
    for (const Entry& e : entries)
        if (e.item["icon"].is_string()) icons.push_back(e.item["icon"]);
    for (const char* key : {"Props", "Blocks", "Clothings"})
        for (const auto& g : catalogue[key]) icons.push_back(g["categoryIcon"]);
    for (const std::string& icon : icons) EXPECT_TRUE(sprites.contains(icon)) << icon;
}

TEST_F(ShippedDataTest, WeaponAndFormulaTextsLoadCleanAndReferToCatalogueItems) {
    std::string error;
    auto weapons = engine::ReadTextFile(engine::ContentPath("data/weapons.json"), &error);
    ASSERT_TRUE(weapons) << error;
    EXPECT_TRUE(Core::Data::WeaponDataManager::LoadWeaponData(*weapons, "weapons.json"));
    // A lower bound, so adding weapons to the shipped text does not break the test.
    EXPECT_GE(Core::Data::WeaponDataManager::WeaponDataMap().size(), 13u);
    auto formulas = engine::ReadTextFile(engine::ContentPath("data/fusion_formulas.json"), &error);
    ASSERT_TRUE(formulas) << error;
    // This local name hides the fixture's id table, which is why the checks below write
    // this->table.
    auto& table = Core::Data::FusionFormulaDataManager::Instance();
    EXPECT_TRUE(table.LoadFusionFormulaData(*formulas, "fusion_formulas.json"));
    EXPECT_GE(table.GetTotalCount(), 10);
    // Covers both loads above and any log level, so even a warning about shipped data fails.
    EXPECT_TRUE(log.lines().empty());
    for (const auto& f : table.GetAllFusionFormulaDatas()) {
        ASSERT_TRUE(this->table.count(f.resultID)) << "formula " << f.id;
        EXPECT_EQ(CategoryOfId(f.resultID), f.category) << "formula " << f.id;
        for (const auto& m : f.materials) {
            // This id stands for no catalogue item, so it is skipped before the lookup in the id
            // table.
            if (m.itemID == Core::Data::MaterialRequirement::kEnemyItemId) continue;
            ASSERT_TRUE(this->table.count(m.itemID)) << "formula " << f.id << " material " << m.itemID;
            // The chamber never lists explosives or blocks, so a formula must not ask for them.
            int c = CategoryOfId(m.itemID);
            // Categories 2 and 4 are ids 3xxx and 5xxx: a material of 5001 would give 4 and fail.
            EXPECT_TRUE(c != 2 && c != 4) << "formula " << f.id << " material " << m.itemID;
        }
    }
}

// Templates are authored by the world, character and item work; each one that exists must carry
// ItemInfo on its root with its id from the table.
TEST_F(ShippedDataTest, AuthoredTemplatesCarryTheirIdInItemInfo) {
    engine::content::InstallLoaders();
    for (const auto& [id, name] : table) {
        // An id without a template file is passed over, so a pass here does not mean that all
        // templates exist.
        if (!std::filesystem::exists(engine::ContentPath("templates/" + name + ".json"))) continue;
        std::string error;
        engine::GameObject* proto = engine::Templates::Find(name, &error);
        ASSERT_NE(proto, nullptr) << error;
        auto* info = proto->GetComponent<Core::Data::ItemInfo>();
        ASSERT_NE(info, nullptr) << name << " has no ItemInfo";
        EXPECT_EQ(info->itemId, id) << name;
        // The enum's values follow the same numbering as the ids: a template with id 4005 must
        // carry category 3.
        EXPECT_EQ(static_cast<int>(info->category), CategoryOfId(id)) << name;
    }
}

}  // namespace
