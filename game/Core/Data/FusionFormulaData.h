#pragma once
// One fusion formula: what must lie in the chamber, and which catalogue item it produces.
#include <cstdint>
#include <string>
#include <vector>

#include "game/Core/Data/MaterialRequirement.h"

namespace Core::Data {

struct FusionFormulaData {
    int32_t id = 0;
    std::vector<MaterialRequirement> materials;
    int32_t resultID = 0;
    int32_t category = 0;  // ItemCategory of the result, to find its catalogue entry
    std::string description;
    int32_t status = 0;  // FormulaState: the initial state in the text, the current one in memory
    // Not from the text: false when the result has no catalogue entry or no template, found when
    // the text loads. The chamber never acts on such a formula.
    bool resultAvailable = true;
};

}  // namespace Core::Data
