#include "Game/Store/LadderRules.h"
#include "Game/Store/GrowthAreas.h"
#include <gtest/gtest.h>

TEST(LadderRules, OnlyTheNextRowCanBeBoughtAndOnlyWhenItsRequirementsAreMet) {
    using S = LadderRules::State;
    struct Case {
        int row, current, storeLevel, requiredLevel, requiredStep;
        S expected;
    } cases[] = {
        {0, 1, 1, 1, 1, S::Owned},   // the first step is owned from the start
        {1, 1, 2, 2, 2, S::Buyable}, // the next one, requirements met
        {1, 1, 1, 2, 2, S::Locked},  // store level too low
        {1, 1, 9, 2, 3, S::Locked},  // the ladder is not far enough
        {2, 1, 9, 1, 1, S::Locked},  // a later row, even with lax requirements
        {2, 3, 9, 4, 3, S::Owned},   // bought already
        {3, 3, 9, 4, 4, S::Buyable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LadderRules::RowState(c.row, c.current, c.storeLevel, c.requiredLevel, c.requiredStep),
                  c.expected)
            << "row " << c.row << " at level " << c.current;
}

TEST(LadderRules, DescriptionPointsAreTrimmedAndBlankOnesDropped) {
    EXPECT_EQ(LadderRules::Points(" Cheese Pizza |Water, Cola||  |Fridge"),
              (std::vector<std::string>{"Cheese Pizza", "Water, Cola", "Fridge"}));
    EXPECT_TRUE(LadderRules::Points("").empty());
    EXPECT_EQ(LadderRules::Points("One"), std::vector<std::string>{"One"});
}

TEST(GrowthAreas, TheStageShownIsClampedToTheStagesThereAre) {
    struct Case {
        int growth, count, expected;
    } cases[] = {{1, 3, 0}, {3, 3, 2}, {5, 4, 3}, {0, 3, 0}, {-2, 3, 0}, {2, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GrowthAreas::StageIndex(c.growth, c.count), c.expected) << c.growth << " of " << c.count;
}
