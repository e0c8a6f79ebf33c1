/*
 * Joins the problems found in a rejected text into one error line for the engine log.
 */
#include "game/Core/Data/DataTextErrors.h"

#include "engine/core/Log.h"

namespace Core::Data {

void ReportRejectedText(std::string_view table, std::string_view sourceName,
                        const std::vector<std::string>& problems) {
    std::string line = std::string(table) + ": " + std::string(sourceName) + " rejected, table left empty: ";
    // The separator is skipped at index 0, so two problems give "a; b".
    for (size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
    engine::Log::Error(line);
}

}  // namespace Core::Data
