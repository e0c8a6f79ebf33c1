#pragma once
// LanguageConfig: the translation table, content/data/language.json, read on first use. Each row
// has three columns: a version tag ("1.0"), the Chinese text and the English text. Rows may repeat
// a text; lookups take the first matching row.
//
//   { "version": "1.0", "columns": ["version", "Chinese", "English"],
//     "rows": [ ["1.0", "树叶伪装", "Leaf camouflage"], ["1.0", "玩家", "Player"], ... ] }
//
// A table that does not read is reported with the file, the row and the problem, and the game runs
// untranslated (every lookup then leaves its text as it is).
#include <array>
#include <string>
#include <vector>

namespace Localization {

class LanguageConfig {
public:
    static constexpr const char* kTablePath = "data/language.json";
    static constexpr int kChineseColumn = 1;
    static constexpr int kEnglishColumn = 2;

    using Row = std::array<std::string, 3>;

    // The table (loaded on first use).
    static const std::vector<Row>& languageArray();
    // A third language column; none ships.
    static const std::vector<std::string>& arlarr();
    // The first row whose `column` (1 or 2) equals `text` exactly, or -1.
    static int FindRow(int column, const std::string& text);

    // Reads table text; false with *error naming `source`, the row and what is wrong.
    static bool Parse(const std::string& text, const std::string& source, std::vector<Row>* rows,
                      std::string* error);
    // Reads the table file again on the next use.
    static void Reload();
};

}  // namespace Localization
