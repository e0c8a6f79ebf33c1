/*
 * Finds the formula that counted chamber contents make by walking the formulas in list order and
 * tallying, for each, how many of its requirements are met.
 */
#include "game/Fusion/FusionMatcher.h"

namespace Fusion {

using Core::Data::FusionFormulaData;
using Core::Data::MaterialRequirement;

bool FusionMatcher::Matches(const FusionFormulaData& formula, const FusionContents& contents) {
    size_t met = 0;
    bool hasZombieRequirement = false;
    for (const MaterialRequirement& m : formula.materials) {
        if (m.itemID == MaterialRequirement::kEnemyItemId) {
            hasZombieRequirement = true;
            met += contents.zombies >= m.minCount ? 1 : 0;
            continue;
        }
        auto it = contents.counts.find(m.itemID);
        met += it != contents.counts.end() && it->second >= m.minCount ? 1 : 0;
    }
    if (met != formula.materials.size()) return false;
    // Without a zombie requirement each met id is present in counts, so with distinct requirement
    // ids equal sizes mean no extra id: requirements for 5 and 7 fail once a 9 makes three.
    return hasZombieRequirement || contents.counts.size() == formula.materials.size();
}

const FusionFormulaData* FusionMatcher::FindMatch(const std::vector<FusionFormulaData>& formulas,
                                                  const FusionContents& contents) {
    for (const FusionFormulaData& f : formulas)
        if (Matches(f, contents)) return &f;
    return nullptr;
}

}  // namespace Fusion
