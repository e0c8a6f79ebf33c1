#include "game/Core/Data/ConfigText.h"

#include <string>

#include "game/Core/Data/DataTextErrors.h"

namespace Core::Data {

std::optional<ConfigText> ParseConfigText(std::string_view table, std::string_view text,
                                          std::string_view sourceName) {
    std::string error;
    auto ordered = engine::ParseOrderedJson(text, sourceName, &error);
    auto plain = ordered ? engine::ParseJson(text, sourceName, &error) : std::nullopt;
    if (!ordered || !plain) {
        ReportRejectedText(table, sourceName, {error});
        return std::nullopt;
    }
    return ConfigText{std::move(*ordered), std::move(*plain)};
}

}  // namespace Core::Data
