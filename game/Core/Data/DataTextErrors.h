#pragma once
// Shared by the loaders of the two configuration texts: a rejected text is reported in one line.
#include <string>
#include <string_view>
#include <vector>

namespace Core::Data {

// Logs "<table>: <source> rejected, table left empty: <problem>; <problem>..." at error level.
// Bad shipped data must be seen in every build, so this goes to the engine log directly.
void ReportRejectedText(std::string_view table, std::string_view sourceName,
                        const std::vector<std::string>& problems);

}  // namespace Core::Data
