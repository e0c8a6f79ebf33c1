#pragma once
// The two configuration texts (weapons, formulas) are read the same way: the ordered parse keeps
// the text's member order (a later member replaces an earlier one), the plain one feeds the checked
// reader, whose messages name each value by its path. Includes the JSON library: sources only.
#include <optional>
#include <string_view>

#include "engine/data/Json.h"

namespace Core::Data {

struct ConfigText {
    nlohmann::ordered_json ordered;
    nlohmann::json plain;
};

// Null, with the rejection reported for `table`, when the text is not JSON.
std::optional<ConfigText> ParseConfigText(std::string_view table, std::string_view text,
                                          std::string_view sourceName);

}  // namespace Core::Data
