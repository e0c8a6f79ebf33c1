#pragma once
// The two configuration texts (weapons, formulas) are read the same way: the ordered parse keeps
// the text's member order (a later member replaces an earlier one), the plain one feeds the checked
// reader, whose messages name each value by its path. Includes the JSON library: sources only.
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/data/Json.h"

namespace Core::Data {

struct ConfigText {
    nlohmann::ordered_json ordered;
    nlohmann::json plain;
};

// Null, with the rejection reported for `table`, when the text is not JSON. A key repeated in one
// object is not an error: the later member replaces the earlier one.
std::optional<ConfigText> ParseConfigText(std::string_view table, std::string_view text,
                                          std::string_view sourceName);

// A record is filled from the members it knows; the others are ignored. Development builds warn
// once per record, naming them with the record's path.
void NoteUnknownMembers(std::string_view table, const nlohmann::json& record, const std::string& path,
                        std::initializer_list<const char*> known);

}  // namespace Core::Data
