// Building the weapon table from its text.
#include "game/Core/Data/WeaponDataManager.h"

#include <gtest/gtest.h>

#include "tests/game/GameTestSupport.h"

using Core::Data::WeaponData;
using Core::Data::WeaponDataManager;
using Core::Data::WeaponType;

namespace {

// Fixture for the weapon table, which is reached through static functions and so is shared between
// tests. The base supplies the log that the refusal tests read.
class WeaponDataManagerTest : public game_test::GameTest {};

// The key decides the id: the record under "7" is weapon 7 although it says 99, and nothing is
// found under 99. The key "x7" is no number, so its record is left out without refusing the rest,
// and two weapons remain.
TEST_F(WeaponDataManagerTest, MembersAreReadByNameAndTheMemberNameIsTheId) {
    ASSERT_TRUE(WeaponDataManager::LoadWeaponData(R"({
        "7": {"id": 99, "name": "Rifle", "type": 1, "range": 10.5, "speed": 6, "damage": 8, "recoil": 1.25,
              "bulletCount": 1, "explosionRange": 0, "bulletSpeed": 25},
        "x7": {"name": "not a weapon id"},
        "12": {"name": "Sword", "type": 2}
    })"));
    EXPECT_EQ(WeaponDataManager::WeaponDataMap().size(), 2u);
    const WeaponData* rifle = WeaponDataManager::GetWeaponData(7);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->id, 7);
    EXPECT_EQ(rifle->name, "Rifle");
    EXPECT_EQ(rifle->type, WeaponType::Gun);
    EXPECT_DOUBLE_EQ(rifle->range, 10.5);
    EXPECT_DOUBLE_EQ(rifle->speed, 6);
    EXPECT_EQ(rifle->damage, 8);
    EXPECT_DOUBLE_EQ(rifle->recoil, 1.25);
    EXPECT_EQ(rifle->bulletCount, 1);
    EXPECT_EQ(rifle->bulletSpeed, 25);
    const WeaponData* sword = WeaponDataManager::GetWeaponData(12);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->type, WeaponType::Melee);
    EXPECT_EQ(sword->damage, 0);  // absent members keep their defaults
    EXPECT_EQ(WeaponDataManager::GetWeaponData(99), nullptr);
}

// To the JSON reader "7" and " 07" are different keys, so both records reach the table. Both names
// parse to 7, and the table itself has to let the later one win.
TEST_F(WeaponDataManagerTest, ALaterMemberWithTheSameNumberReplacesAnEarlierOne) {
    ASSERT_TRUE(WeaponDataManager::LoadWeaponData(R"({"7": {"name": "first"}, " 07": {"name": "second"}})"));
    ASSERT_NE(WeaponDataManager::GetWeaponData(7), nullptr);
    EXPECT_EQ(WeaponDataManager::GetWeaponData(7)->name, "second");
}

// One authoring slip does not empty the table: a member the record does not know is ignored, and a
// repeated key (a weapon number or a member inside a record) is read as the later one.
TEST_F(WeaponDataManagerTest, UnknownMembersAndRepeatedKeysDoNotRejectTheText) {
    struct Case {
        const char* name;
        const char* text;
        int32_t id;
        const char* weaponName;
        int32_t damage;
    };
    // Each text ends up with two weapons, one of them number 2, so the same checks fit all cases.
    // A repeated weapon number replaces the whole record and does not merge it: the second "7"
    // gives no damage, so the value is the default 0 and not the earlier 1.
    const Case cases[] = {
        {"an unknown member",
         R"({"1": {"name": "Pistol", "nmae": "typo", "damage": 3}, "2": {"name": "Axe"}})", 1, "Pistol", 3},
        {"a repeated weapon number",
         R"({"7": {"name": "first", "damage": 1}, "2": {}, "7": {"name": "second"}})", 7, "second", 0},
        {"a repeated member", R"({"5": {"name": "Sniper", "damage": 1, "damage": 40}, "2": {}})", 5, "Sniper",
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        ASSERT_TRUE(WeaponDataManager::LoadWeaponData(c.text, "weapons.json"));
        EXPECT_EQ(WeaponDataManager::WeaponDataMap().size(), 2u);
        const WeaponData* w = WeaponDataManager::GetWeaponData(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name, c.weaponName);
        EXPECT_EQ(w->damage, c.damage);
        EXPECT_NE(WeaponDataManager::GetWeaponData(2), nullptr);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// A number may have surrounding spaces, one sign and leading zeros, but nothing else may be left
// over, so "7x", "1.5" and "0x10" fail. The largest 32-bit value is accepted, and one more is
// refused instead of wrapping to a negative id.
TEST_F(WeaponDataManagerTest, MemberNamesAreDecimal32BitIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {{"7", true, 7},           {" 7 ", true, 7},
                          {"+7", true, 7},          {"-3", true, -3},
                          {"007", true, 7},         {"x7", false, 0},
                          {"7x", false, 0},         {"", false, 0},
                          {"1.5", false, 0},        {"2147483647", true, INT32_MAX},
                          {"2147483648", false, 0}, {"++7", false, 0},
                          {"0x10", false, 0}};
    for (const Case& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(WeaponDataManager::ParseId(c.text, v), c.ok) << '"' << c.text << '"';
        // The output is compared only on success; what a refused text leaves in it is not
        // promised.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST_F(WeaponDataManagerTest, ARejectedTextLeavesTheTableEmptyAndSaysWhyInOneLine) {
    struct Case {
        const char* text;
        const char* problem;  // part of the one error line
    };
    const Case cases[] = {
        {"{\"1\": {\"name\": \"Pistol\"", "weapons.json:1:"},
        {"[1, 2]", "expected an object"},
        {R"({"1": {"name": "Pistol", "type": 3}})", "/1/type: expected integer in [1, 2]"},
        {R"({"1": {"name": "Pistol", "damage": 2.5}})", "/1/damage"},
        {R"({"1": {"name": "Pistol", "range": "far"}})", "/1/range: expected a number"},
        {R"({"1": 5})", "/1: expected an object"},
    };
    for (const Case& c : cases) {
        // Fills the table first, so that finding it empty afterwards shows the refusal cleared it.
        ASSERT_TRUE(WeaponDataManager::LoadWeaponData(R"({"1": {"name": "Pistol"}})", "weapons.json"));
        log.Clear();
        EXPECT_FALSE(WeaponDataManager::LoadWeaponData(c.text, "weapons.json")) << c.text;
        EXPECT_TRUE(WeaponDataManager::WeaponDataMap().empty()) << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        const std::string& line = log.lines()[0].text;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(line.rfind("WeaponDataManager: weapons.json rejected, table left empty: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    }
}

// A deeply nested or huge bad value is refused in one short line, never dumped whole (a deep one
// used to exhaust the stack while the error was written).
TEST_F(WeaponDataManagerTest, DeepOrHugeBadValuesAreRefusedInAShortLine) {
    // The two depths fail in different places. 50000 levels are refused while the nesting is being
    // read, so the message has a path that goes down into the arrays. 60 levels are still read,
    // and the value then fails as a range that is not a number, with an excerpt of its brackets.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string nearLimit = std::string(60, '[') + std::string(60, ']');
    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {"{\"1\": {\"range\": " + deep + "}}", "/1/range/0/0/0"},
        {"{\"1\": {\"range\": " + nearLimit + "}}", "/1/range: expected a number, got [[[[[[[[[["},
        {"{\"1\": {\"name\": 7, \"range\": \"" + std::string(100000, 'x') + "\"}}",
         "/1/range: expected a number"},
    };
    // In the third text both name and range have the wrong type, and the single line must name
    // range.
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(WeaponDataManager::LoadWeaponData(c.text, "weapons.json"));
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0].text;
        // Prints only the start of the line on failure, since a line that breaks the limit could
        // be as long as the bad value.
        EXPECT_NE(line.find(c.problem), std::string::npos) << line.substr(0, 300);
        // The limit covers the whole line, path and excerpt included, so neither may grow with the
        // depth or length of the value.
        EXPECT_LT(line.size(), 400u) << line.substr(0, 300);
    }
}

}  // namespace
