#pragma once
// Which formula the contents of the fusion chamber make. Contents are counted per item id, with
// the enemy characters (zombies) counted apart as well. A formula matches when every requirement
// is met (a zombie requirement by the zombie count, any other by the count of its id) and, unless
// it has a zombie requirement, nothing else lies beside: the number of distinct ids equals the
// number of requirements. So two pieces of item 5 asked for are met by three, but not by two
// beside an item 7; with a zombie requirement anything may lie beside.
#include <cstdint>
#include <map>
#include <vector>

#include "game/Core/Data/FusionFormulaData.h"

namespace Fusion {

struct FusionContents {
    std::map<int32_t, int> counts;  // item id -> listed items with that id
    int zombies = 0;                // listed characters on the enemy side

    void Add(int32_t itemId, bool isZombie) {
        ++counts[itemId];
        zombies += isZombie ? 1 : 0;
    }
};

class FusionMatcher {
public:
    static bool Matches(const Core::Data::FusionFormulaData& formula, const FusionContents& contents);
    // The first formula of the list (in its order) that the contents match, or null.
    static const Core::Data::FusionFormulaData* FindMatch(
        const std::vector<Core::Data::FusionFormulaData>& formulas, const FusionContents& contents);
};

}  // namespace Fusion
