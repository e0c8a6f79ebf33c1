/*
 * Parses a configuration text twice and hands back both trees or neither. A failed parse is
 * reported here, so callers need only test the result. The check for unknown members warns in
 * development builds and does nothing in the others.
 */
#include "game/Core/Data/ConfigText.h"

#include <string>

#include "game/Core/Data/DataTextErrors.h"
#include "game/Utils/GameLogger.h"

namespace Core::Data {

std::optional<ConfigText> ParseConfigText(std::string_view table, std::string_view text,
                                          std::string_view sourceName) {
    std::string error;
    auto ordered = engine::ParseOrderedJsonLastKeyWins(text, sourceName, &error);
    // Runs only when the ordered parse succeeded, so error still holds the first failure's message
    // when it is reported.
    auto plain = ordered ? engine::ParseJsonLastKeyWins(text, sourceName, &error) : std::nullopt;
    if (!ordered || !plain) {
        ReportRejectedText(table, sourceName, {error});
        return std::nullopt;
    }
    return ConfigText{std::move(*ordered), std::move(*plain)};
}

void NoteUnknownMembers(std::string_view table, const nlohmann::json& record, const std::string& path,
                        std::initializer_list<const char*> known) {
#if TY_DEVELOPMENT_BUILD
    if (!record.is_object()) return;
    std::string unknown;
    for (const auto& [name, value] : record.items()) {
        bool listed = false;
        for (const char* k : known) listed = listed || name == k;
        // Quotes each name and puts a comma between them: members a and b give "a", "b".
        if (!listed) unknown += (unknown.empty() ? "\"" : ", \"") + name + "\"";
    }
    if (!unknown.empty())
        Utils::GameLogger::Warning(std::string(table) + ": " + path + ": ignored unknown members " + unknown);
#else
    (void)table, (void)record, (void)path, (void)known;
#endif
}

}  // namespace Core::Data
