#pragma once
// The fusion formula list, built from the formula text and kept sorted by state (unlocked first,
// then locked, then secret) and id. Unlocks persist as settings "FORMULA_UNLOCK_<id>" = 1 and
// override the text's state on every load.
//
// Text format: one JSON object whose member names are not read; each value is an object with id,
// materials ([{itemID, minCount}]), resultID, category (0-5), description and status (0-2).
// A text that does not parse, or holds a bad record, leaves the list empty and logs one error line.
// Each load also asks the installed result check whether every result can be made; a formula
// whose result cannot is logged once (an error in every build) and kept, marked unavailable.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Core/Data/FormulaState.h"
#include "game/Core/Data/FusionFormulaData.h"

namespace Core::Data {

class FusionFormulaDataManager {
public:
    static constexpr const char* FORMULA_STATE_KEY = "FORMULA_UNLOCK_";

    // The single instance, made at first use and kept for the run.
    static FusionFormulaDataManager& Instance();

    // Rebuilds the list from the text. False (and an empty list) when the text was rejected.
    bool LoadFusionFormulaData(std::string_view text, std::string_view sourceName = "fusion formula data");
    // The first formula with that id, or null.
    const FusionFormulaData* GetFusionFormulaData(int32_t id) const;
    // The sorted list itself.
    const std::vector<FusionFormulaData>& GetAllFusionFormulaDatas() const { return fusionFormulaDataList; }
    // Marks the formula unlocked, stores and saves the unlock, re-sorts; nothing for an unknown id.
    void UnlockFormula(int32_t id);
    int GetUnlockCount() const;
    int GetTotalCount() const { return static_cast<int>(fusionFormulaDataList.size()); }
    // The formula's current state; Secret for an id the list does not hold (nothing to show).
    FormulaState GetFormulaState(int32_t id) const;

    static std::string UnlockKey(int32_t id) { return FORMULA_STATE_KEY + std::to_string(id); }

    // True when the formula's result has a catalogue entry and a template (as the result check
    // found at the last load); false for an id the list does not hold.
    bool IsResultAvailable(int32_t id) const;
    // Installed by the fusion code, which knows the catalogue and the id table: true when the
    // formula's result can be made. Without a check every result counts as available.
    using ResultCheck = std::function<bool(const FusionFormulaData&)>;
    static void SetResultCheck(ResultCheck check);

private:
    FusionFormulaDataManager() = default;
    void Sort();
    void CheckResults(std::string_view sourceName);

    std::vector<FusionFormulaData> fusionFormulaDataList;
};

}  // namespace Core::Data
