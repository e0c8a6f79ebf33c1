// The fusion formula list: parsing, sort order, unlocks and their persistence.
#include "game/Core/Data/FusionFormulaDataManager.h"

#include <gtest/gtest.h>

#include "tests/game/GameTestSupport.h"

using Core::Data::FormulaState;
using Core::Data::FusionFormulaDataManager;

namespace {

// Fixture around the one shared formula table. Since that instance outlives a test, a test loads
// its own text before it looks at the list; unlocks go to the store.
class FusionFormulaDataManagerTest : public game_test::GameTest {
protected:
    FusionFormulaDataManager& table = FusionFormulaDataManager::Instance();

    // Returns the ids in list order, so one comparison checks both which formulas are present and
    // how they are sorted.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& f : table.GetAllFusionFormulaDatas()) ids.push_back(f.id);
        return ids;
    }
    // Builds one member of the text. Formula(5, 1) gives the key "f5" with id 5 and status 1; the
    // other members are fixed, because the tests that use it vary only id and status.
    static std::string Formula(int id, int status) {
        return "\"f" + std::to_string(id) + "\": {\"id\": " + std::to_string(id) +
               ", \"materials\": [{\"itemID\": 2101, \"minCount\": 2}], \"resultID\": 2103, \"category\": 1, "
               "\"description\": \"d\", \"status\": " +
               std::to_string(status) + "}";
    }
    static std::string Text(const std::vector<std::pair<int, int>>& formulas) {
        std::string text = "{";
        // The text is longer than one character once a formula follows the opening brace, so the
        // first formula gets no comma and later ones do.
        for (auto& [id, status] : formulas) text += (text.size() > 1 ? ", " : "") + Formula(id, status);
        return text + "}";
    }
};

// The key "anything" has no bearing on the result: the formula is found under its id member, 3. A
// negative itemID is kept as written, and status 2 reads as Secret.
TEST_F(FusionFormulaDataManagerTest, RecordsAreReadByMemberName) {
    ASSERT_TRUE(
        table.LoadFusionFormulaData(R"({"anything": {"id": 3, "materials": [{"itemID": -1, "minCount": 1},
        {"itemID": 4005, "minCount": 2}], "resultID": 3104, "category": 2, "description": "变僵尸", "status": 2}})"));
    ASSERT_EQ(table.GetTotalCount(), 1);
    const auto* f = table.GetFusionFormulaData(3);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->materials.size(), 2u);
    EXPECT_EQ(f->materials[0].itemID, -1);
    EXPECT_EQ(f->materials[1].itemID, 4005);
    EXPECT_EQ(f->materials[1].minCount, 2);
    EXPECT_EQ(f->resultID, 3104);
    EXPECT_EQ(f->category, 2);
    EXPECT_EQ(f->description, "变僵尸");
    EXPECT_EQ(table.GetFormulaState(3), FormulaState::Secret);
    EXPECT_EQ(table.GetFusionFormulaData(4), nullptr);
}

// A member a formula or a material does not know is ignored, and a repeated key is read as the
// later one: one slip does not empty the list.
TEST_F(FusionFormulaDataManagerTest, UnknownMembersAndRepeatedKeysDoNotRejectTheText) {
    log.Clear();
    ASSERT_TRUE(table.LoadFusionFormulaData(R"({
        "a": {"id": 1, "materials": [{"itemID": 5, "minCount": 1, "note": "x"}], "resultID": 2, "colour": 3},
        "b": {"id": 4, "materials": [], "resultID": 6, "resultID": 7},
        "a": {"id": 8, "materials": [{"itemID": 9, "minCount": 2}], "resultID": 10}
    })",
                                            "formulas.json"));
    // The second "a" replaces the first one whole, so id 1 is gone and id 8 stays. Neither
    // remaining formula gives a status, so they share a state and sort by id.
    EXPECT_EQ(Ids(), (std::vector<int>{4, 8}));
    ASSERT_NE(table.GetFusionFormulaData(4), nullptr);
    EXPECT_EQ(table.GetFusionFormulaData(4)->resultID, 7);
    ASSERT_NE(table.GetFusionFormulaData(8), nullptr);
    EXPECT_EQ(table.GetFusionFormulaData(8)->materials.size(), 1u);
    // In the text above, the record with the unknown members was itself replaced. It is loaded
    // alone here to show that "note" and "colour" do not get it refused.
    ASSERT_TRUE(table.LoadFusionFormulaData(
        R"({"a": {"id": 1, "materials": [{"itemID": 5, "minCount": 1, "note": "x"}], "resultID": 2, "colour": 3}})"));
    ASSERT_NE(table.GetFusionFormulaData(1), nullptr);
    EXPECT_EQ(table.GetFusionFormulaData(1)->materials[0].itemID, 5);
    // Only error lines are ruled out; a line at a lower level would pass.
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Status is the first sort key, 0 before 1 before 2, and id breaks ties. In the first case 9 has
// status 0 and leads, 1 and 5 share status 1 and follow by id, and 2 with status 2 comes last.
TEST_F(FusionFormulaDataManagerTest, TheListIsSortedByStateThenId) {
    struct Case {
        std::vector<std::pair<int, int>> formulas;  // (id, status) in text order
        std::vector<int> order;
    };
    const Case cases[] = {
        {{{5, 1}, {2, 2}, {9, 0}, {1, 1}}, {9, 1, 5, 2}},
        {{{3, 0}, {1, 0}, {2, 0}}, {1, 2, 3}},
        {{{4, 2}, {8, 1}, {6, 0}}, {6, 8, 4}},
        {{}, {}},
    };
    // A load replaces the list from the case before. The last case, a text with no formulas, is
    // accepted and gives an empty list, which is different from a refusal.
    for (const Case& c : cases) {
        ASSERT_TRUE(table.LoadFusionFormulaData(Text(c.formulas)));
        EXPECT_EQ(Ids(), c.order);
    }
}

TEST_F(FusionFormulaDataManagerTest, AnUnlockIsStoredAndSurvivesARestart) {
    const std::string text = Text({{5, 1}, {2, 2}, {9, 0}, {1, 1}});
    ASSERT_TRUE(table.LoadFusionFormulaData(text));
    // Only formula 9 has status 0, and that is the state counted as unlocked.
    EXPECT_EQ(table.GetUnlockCount(), 1);
    table.UnlockFormula(5);
    // Formula 5 now shares the unlocked state with 9 and goes before it by id. Unlocking therefore
    // sorts the list again, and a position or pointer taken before the call should not be relied
    // on after it.
    EXPECT_EQ(Ids(), (std::vector<int>{5, 9, 1, 2}));
    EXPECT_EQ(table.GetUnlockCount(), 2);
    EXPECT_EQ(table.GetFormulaState(5), FormulaState::Unlocked);
    EXPECT_FALSE(store->HasUnsavedChanges());  // written to disk at once

    // The table still has the unlock in memory, so reopening the store alone would prove little.
    // Loading the text again forces the state to be rebuilt from what was stored.
    store.Reopen();
    EXPECT_EQ(store->GetInt("FORMULA_UNLOCK_5"), 1);
    ASSERT_TRUE(table.LoadFusionFormulaData(text));
    EXPECT_EQ(table.GetFormulaState(5), FormulaState::Unlocked);  // the text says Locked
    EXPECT_EQ(Ids(), (std::vector<int>{5, 9, 1, 2}));
}

TEST_F(FusionFormulaDataManagerTest, UnlockingAnUnknownIdChangesAndStoresNothing) {
    ASSERT_TRUE(table.LoadFusionFormulaData(Text({{5, 1}, {2, 2}})));
    table.UnlockFormula(12);
    EXPECT_EQ(Ids(), (std::vector<int>{5, 2}));
    EXPECT_EQ(table.GetUnlockCount(), 0);
    EXPECT_FALSE(store->HasKey("FORMULA_UNLOCK_12"));
    EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST_F(FusionFormulaDataManagerTest, OnlyTheStoredValueOneCountsAsUnlocked) {
    // Neither the integer 2 nor the string "1" counts: the key must hold the integer 1. Formulas 5
    // and 2 thus keep the states from the text, and none is unlocked.
    store->SetInt("FORMULA_UNLOCK_5", 2);
    store->SetString("FORMULA_UNLOCK_2", "1");
    ASSERT_TRUE(table.LoadFusionFormulaData(Text({{5, 1}, {2, 2}})));
    EXPECT_EQ(table.GetUnlockCount(), 0);
}

// The texts cover a status and a category out of range, a material without minCount, a formula
// without materials, an id given as a string, and text that is not JSON. One bad formula refuses
// the whole text.
TEST_F(FusionFormulaDataManagerTest, ARejectedTextLeavesTheListEmptyAndSaysWhyInOneLine) {
    const char* cases[] = {
        R"({"a": {"id": 1, "materials": [], "resultID": 2, "status": 3}})",
        R"({"a": {"id": 1, "materials": [{"itemID": 5}], "resultID": 2}})",
        R"({"a": {"id": 1, "resultID": 2}})",
        R"({"a": {"id": 1, "materials": [], "resultID": 2, "category": 6}})",
        R"({"a": {"id": "1", "materials": [], "resultID": 2}})",
        "not json",
    };
    for (const char* text : cases) {
        // A good text goes in first, so a count of zero afterwards shows that the refusal emptied
        // the table.
        ASSERT_TRUE(table.LoadFusionFormulaData(Text({{5, 1}})));
        // Cleared after the good load, so the single line counted below belongs to the refused
        // text.
        log.Clear();
        EXPECT_FALSE(table.LoadFusionFormulaData(text, "formulas.json")) << text;
        EXPECT_EQ(table.GetTotalCount(), 0) << text;
        ASSERT_EQ(log.lines().size(), 1u) << text;
        EXPECT_EQ(log.lines()[0].text.rfind(
                      "FusionFormulaDataManager: formulas.json rejected, table left empty: ", 0),
                  0u)
            << log.lines()[0].text;
    }
}

}  // namespace
