// Which formula the contents of the chamber make: every requirement met and, unless a zombie is
// asked for, nothing else beside; the first match in list order wins.
#include "game/Fusion/FusionMatcher.h"

#include <gtest/gtest.h>

namespace {

using Core::Data::FusionFormulaData;
using Fusion::FusionContents;
using Fusion::FusionMatcher;

// Checks FusionMatcher in two ways: Matches is asked about one formula and one chamber at a time,
// and FindMatch is asked to pick from an ordered list. Both tests describe formulas and chambers
// as literal lists, which Make and Contents turn into the real types. Make sets only the id and
// the materials, so the other fields of a formula keep their defaults.
FusionFormulaData Make(int id, std::vector<std::pair<int, int>> materials) {
    FusionFormulaData f;
    f.id = id;
    for (auto [item, count] : materials) f.materials.push_back({item, count});
    return f;
}

// Items as (id, whether it is an enemy character).
FusionContents Contents(std::vector<std::pair<int, bool>> items) {
    FusionContents c;
    // One Add for each piece, so a count arises from repetition: {5, false} listed three times is
    // three of item 5.
    for (auto [id, zombie] : items) c.Add(id, zombie);
    return c;
}

TEST(FusionMatcherTest, EveryRequirementIsMetAndNothingElseLiesBesideUnlessAZombieIsAsked) {
    const FusionFormulaData twoOfFive = Make(1, {{5, 2}});
    // The id -1 asks for any zombie: the cases meet it with 1101 or 1103, because the flag decides
    // and not the id.
    const FusionFormulaData zombieAndNine = Make(2, {{-1, 1}, {9, 1}});
    const FusionFormulaData fiveAndSeven = Make(3, {{5, 1}, {7, 1}});
    struct Case {
        const char* what;
        // A reference, so the formulas above must be declared before the table and outlive it.
        const FusionFormulaData& formula;
        FusionContents contents;
        bool matches;
    } cases[] = {
        {"5,5,5 is two of 5 and more", twoOfFive, Contents({{5, false}, {5, false}, {5, false}}), true},
        {"5,5 is exactly two of 5", twoOfFive, Contents({{5, false}, {5, false}}), true},
        {"5,5,7 holds another kind", twoOfFive, Contents({{5, false}, {5, false}, {7, false}}), false},
        {"a single 5 is too few", twoOfFive, Contents({{5, false}}), false},
        {"an empty chamber", twoOfFive, Contents({}), false},
        {"zombie, 9 and junk", zombieAndNine, Contents({{1103, true}, {9, false}, {4001, false}}), true},
        {"two zombies of different kinds and 9", zombieAndNine,
         Contents({{1101, true}, {1103, true}, {9, false}}), true},
        {"9 without a zombie", zombieAndNine, Contents({{9, false}, {4001, false}}), false},
        {"a zombie without 9", zombieAndNine, Contents({{1103, true}, {4001, false}}), false},
        {"5 and 7", fiveAndSeven, Contents({{7, false}, {5, false}}), true},
        {"5 and 7 and a zombie beside", fiveAndSeven, Contents({{7, false}, {5, false}, {1103, true}}),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(FusionMatcher::Matches(c.formula, c.contents), c.matches) << c.what;
}

TEST(FusionMatcherTest, TheFirstMatchInListOrderWins) {
    // The counts fall from 3 to 1 because surplus of the same item still matches. Three 5s satisfy
    // all three formulas, so only the list order makes formula 1 the answer.
    const std::vector<FusionFormulaData> list = {Make(1, {{5, 3}}), Make(2, {{5, 2}}), Make(3, {{5, 1}})};
    const FusionFormulaData* three =
        FusionMatcher::FindMatch(list, Contents({{5, false}, {5, false}, {5, false}}));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->id, 1);
    // Two 5s fall short of formula 1 but satisfy both 2 and 3, and the earlier of those is
    // returned.
    const FusionFormulaData* two = FusionMatcher::FindMatch(list, Contents({{5, false}, {5, false}}));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->id, 2);
    EXPECT_EQ(FusionMatcher::FindMatch(list, Contents({{6, false}})), nullptr);
}

}  // namespace
