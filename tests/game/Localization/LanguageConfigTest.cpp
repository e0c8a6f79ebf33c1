// The shipped translation table: its shape, its sample rows, a row for every text the game shows,
// and clear errors for a table that does not read.
#include "game/Localization/LanguageConfig.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"
#include "game/ad/ADManager.h"
#include "game/ad/VivoScript.h"

namespace {

using Localization::LanguageConfig;

TEST(LanguageConfigTest, TheShippedTableHasItsShapeAndSampleRows) {
    const auto& rows = LanguageConfig::languageArray();
    // Rows are added as the game gains texts; what matters is the shape and that every text the
    // game shows has its row (the next test).
    ASSERT_GT(rows.size(), 154u);
    for (const auto& r : rows) {
        EXPECT_EQ(r[0], "1.0");
        EXPECT_FALSE(r[1].empty());
        EXPECT_FALSE(r[2].empty()) << r[1] << " has no English";
    }
    struct Sample {
        size_t row;
        const char* chinese;
        const char* english;
    };
    const Sample samples[] = {{0, "树叶伪装", "Leaf camouflage"},
                              {1, "玩家", "Player"},
                              {2, "会员", "VIP"},
                              {17, "手枪", "Pistol"},
                              {25, "暂停", "PAUSE"},
                              {90, "蝙蝠", "Bat"},
                              {108, "无", "None"},
                              {154, "太阳眼镜", "Sun Glasses"}};
    for (const Sample& s : samples) {
        EXPECT_EQ(rows[s.row][1], s.chinese) << s.row;
        EXPECT_EQ(rows[s.row][2], s.english) << s.row;
    }
    EXPECT_TRUE(LanguageConfig::arlarr().empty());
}

TEST(LanguageConfigTest, EveryShownTextHasARow) {
    std::set<std::string> chinese;
    for (const auto& r : LanguageConfig::languageArray()) chinese.insert(r[1]);
    // Catalogue names and fusion formula descriptions.
    std::string error;
    auto catalogue =
        engine::ParseJson(*engine::ReadTextFile(engine::ContentPath("data/catalogue.json")), "catalogue");
    ASSERT_TRUE(catalogue);
    auto expectRow = [&](const nlohmann::json& text) {
        EXPECT_TRUE(chinese.count(text.get<std::string>())) << text;
    };
    for (const auto& [category, entries] : catalogue->items()) {
        for (const auto& entry : entries) {
            if (!entry.contains("items")) {
                expectRow(entry["name"]);
                continue;
            }
            expectRow(entry["groupName"]);  // a sub-category with its own items
            for (const auto& item : entry["items"]) expectRow(item["name"]);
        }
    }
    auto formulas =
        engine::ParseJson(*engine::ReadTextFile(engine::ContentPath("data/fusion_formulas.json")), "f");
    ASSERT_TRUE(formulas);
    for (const auto& [id, f] : formulas->items())
        EXPECT_TRUE(chinese.count(f["description"].get<std::string>())) << f["description"];
    // The advert bridge's toasts, with the same English the bridge shows overseas.
    using ad::ADManager;
    for (const char* const* toast :
         {ADManager::kRewardToast, ADManager::kNoAdToast, ADManager::kClosedToast, ADManager::kShowToast}) {
        int row = LanguageConfig::FindRow(LanguageConfig::kChineseColumn, toast[0]);
        ASSERT_GE(row, 0) << toast[0];
        EXPECT_EQ(LanguageConfig::languageArray()[size_t(row)][2], toast[1]);
    }
    EXPECT_GE(LanguageConfig::FindRow(1, ad::VivoScript::kRewardToast), 0);
}

TEST(LanguageConfigTest, ABrokenTableNamesTheFileAndTheRow) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"rows": [["1.0", "玩家", "Player"], ["1.0", "会员"]]})",
         "lang.json: row 1: expected [version, Chinese, English]"},
        {R"({"rows": [["1.0", "玩家", 3]]})", "lang.json: row 0: column 2 is not a text"},
        {R"({"rows": [["1.0", "", "Player"]]})", "lang.json: row 0: a translation is empty"},
        {R"({"table": []})", "lang.json: expected an object with a \"rows\" array"},
        {R"({"rows": [)", "lang.json:1:"},
    };
    for (const Case& c : cases) {
        std::vector<LanguageConfig::Row> rows = {{"1.0", "keep", "keep"}};
        std::string error;
        EXPECT_FALSE(LanguageConfig::Parse(c.text, "lang.json", &rows, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(rows.size(), 1u);  // nothing lost
    }
}

}  // namespace
