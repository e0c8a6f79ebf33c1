#pragma once
// Formula texts written by the fusion tests: one record per formula, in the shipped text's format.
#include <string>
#include <utility>
#include <vector>

namespace fusion_test {

// One formula of a test's formula text: "itemID:minCount" pairs, the result and its category.
struct Formula {
    int id;
    std::vector<std::pair<int, int>> materials;
    int resultID;
    int category;
    int status;
    std::string description = "";
};

inline std::string FormulaText(const std::vector<Formula>& formulas) {
    std::string text = "{";
    for (size_t i = 0; i < formulas.size(); ++i) {
        const Formula& f = formulas[i];
        text += (i ? "," : "") + std::string("\"f") + std::to_string(f.id) +
                "\":{\"id\":" + std::to_string(f.id) + ",\"materials\":[";
        for (size_t m = 0; m < f.materials.size(); ++m)
            text += (m ? "," : "") + std::string("{\"itemID\":") + std::to_string(f.materials[m].first) +
                    ",\"minCount\":" + std::to_string(f.materials[m].second) + "}";
        text += "],\"resultID\":" + std::to_string(f.resultID) +
                ",\"category\":" + std::to_string(f.category) + ",\"description\":\"" + f.description +
                "\",\"status\":" + std::to_string(f.status) + "}";
    }
    return text + "}";
}

}  // namespace fusion_test
