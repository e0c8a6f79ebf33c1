/*
 * Loads the translation table once into a function-local static and answers exact-text lookups
 * from it. A lookup goes through languageArray, which reads and parses the file on the first call
 * and returns the kept rows afterwards. Parsing is all or nothing: one bad row rejects the whole
 * table.
 */
#include "game/Localization/LanguageConfig.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/data/ContentPaths.h"
#include "engine/data/Json.h"

namespace Localization {

namespace {

struct Table {
    bool loaded = false;
    std::vector<LanguageConfig::Row> rows;
};

Table& T() {
    static Table table;
    return table;
}

}  // namespace

bool LanguageConfig::Parse(const std::string& text, const std::string& source, std::vector<Row>* rows,
                           std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = source + ": " + what;
        return false;
    };
    std::string parseError;
    std::optional<nlohmann::json> doc = engine::ParseJson(text, source, &parseError);
    if (!doc) {
        if (error) *error = parseError;
        return false;
    }
    if (!doc->is_object() || !doc->contains("rows") || !(*doc)["rows"].is_array())
        return fail("expected an object with a \"rows\" array");
    // Rows gather in a local list and reach the caller only at the end, so a failure leaves the
    // caller's rows untouched.
    std::vector<Row> out;
    const nlohmann::json& list = (*doc)["rows"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& r = list[i];
        std::string where = "row " + std::to_string(i) + ": ";
        if (!r.is_array() || r.size() != 3) return fail(where + "expected [version, Chinese, English]");
        Row row;
        for (size_t c = 0; c < 3; ++c) {
            if (!r[c].is_string()) return fail(where + "column " + std::to_string(c) + " is not a text");
            row[c] = r[c].get<std::string>();
        }
        // An empty translation would blank the label it is put on, so it is refused here; the
        // version tag may be empty.
        if (row[1].empty() || row[2].empty()) return fail(where + "a translation is empty");
        out.push_back(std::move(row));
    }
    *rows = std::move(out);
    return true;
}

const std::vector<LanguageConfig::Row>& LanguageConfig::languageArray() {
    Table& t = T();
    if (t.loaded) return t.rows;
    // Set before reading, so a missing or bad file is reported once and not read again at every
    // lookup until Reload.
    t.loaded = true;
    std::string error;
    std::optional<std::string> text = engine::ReadTextFile(engine::ContentPath(kTablePath), &error);
    if (!text || !Parse(*text, kTablePath, &t.rows, &error)) {
        t.rows.clear();
        engine::Log::Error("LanguageConfig: " + error + "; texts stay untranslated");
    }
    return t.rows;
}

const std::vector<std::string>& LanguageConfig::arlarr() {
    static const std::vector<std::string> none;
    return none;
}

int LanguageConfig::FindRow(int column, const std::string& text) {
    if (column < 0 || column > 2) return -1;
    const std::vector<Row>& rows = languageArray();
    // A linear scan from the top, which is what makes the first of several equal texts win.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i][static_cast<size_t>(column)] == text) return static_cast<int>(i);
    return -1;
}

void LanguageConfig::Reload() {
    // Clears the rows as well as the flag, so don't keep a reference to a row across this call.
    T() = {};
}

}  // namespace Localization
