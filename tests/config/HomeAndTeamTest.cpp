/*
 * Checks three table classes that read lists or column positions: building counts per stronghold
 * level, a walker's path between points, and the star limits of special attacks. Rows are given as
 * plain cells in column order, so a cell's place in the row decides its meaning. The walk needs no
 * table and is driven by its point count alone.
 */
#include <gtest/gtest.h>

#include "foundation/LogCapture.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfPersonPath.h"
#include "config/tables/ConfSpecialAttack.h"
#include "config/tables/ConfStrongholdLimit.h"

namespace {

// The cells are the level, the building counts and the open area. Counts are looked up by a
// position starting at 1, so position 0 is as invalid as one past the end.
TEST(ConfStrongholdLimit, CountsAndAreasByStrongholdLevel) {
    table_fixture::Load<ConfStrongholdLimit>({{"1", "1|2|1", "1"}, {"2", "1|3|1|1", "3"}, {"3", "1|4|2|2|1", "3"}});
    EXPECT_EQ(ConfStrongholdLimit::GetBuildingMaxCount(2, 2), 3);
    EXPECT_EQ(ConfStrongholdLimit::GetBuildingMaxCount(2, 5), 0);   // past the end of the counts
    EXPECT_EQ(ConfStrongholdLimit::GetBuildingMaxCount(9, 1), 0);   // no row for the level
    EXPECT_EQ(ConfStrongholdLimit::GetBuildingMaxCount(2, 0), 0);
    // This reads the highest level's row: level 3 allows 4 of the second building.
    EXPECT_EQ(ConfStrongholdLimit::GetMaxLevelBuildingMaxCount(2), 4);
    EXPECT_EQ(ConfStrongholdLimit::OpenArea(2), 3);
    EXPECT_EQ(ConfStrongholdLimit::OpenArea(9), std::nullopt);
    // The answer is the lowest level whose area reaches the one asked for, not one that matches it
    // exactly.
    EXPECT_EQ(ConfStrongholdLimit::GetNextAreaStrongholdLevel(3), 2);
    EXPECT_EQ(ConfStrongholdLimit::GetNextAreaStrongholdLevel(2), 2) << "level 2 opens areas 2 and 3 at once";
    EXPECT_EQ(ConfStrongholdLimit::GetNextAreaStrongholdLevel(5), 1) << "no level reaches area 5";
}

// The walk turns round at either end without repeating the end point.
TEST(ConfPersonPath, WalkGoesBackAndForth) {
    auto visits = [](std::int32_t points, std::int32_t start, int steps) {
        ConfPersonPath::Walk walk(points, start);
        std::vector<std::int32_t> seen{walk.Current()};
        for (int i = 1; i < steps; ++i) {
            walk.Step();
            seen.push_back(walk.Current());
        }
        return seen;
    };
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(visits(3, 0, 7), V({0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(visits(3, 2, 5), V({2, 1, 0, 1, 2}));
    EXPECT_EQ(visits(1, 0, 3), V({0, 0, 0}));
    // A start beyond the last point falls back to point 0.
    EXPECT_EQ(visits(3, 7, 2), V({0, 1}));
}

// After three leading cells come three pairs of kind and stars. Limits take the stars by pair
// position, whatever the kind; badges take the pairs with a kind above 0. In row 1 the third pair
// is 0 and 2: a limit of 2, but no badge.
TEST(ConfSpecialAttack, LimitsFromColumnPositionsAndBadgesFromKinds) {
    table_fixture::Load<ConfSpecialAttack>({{"1", "t", "n", "3", "4", "6", "3", "0", "2", "0", ""},
                                            {"2", "t", "n", "3", "4", "3", "2", "9", "5", "0", ""},
                                            {"3", "t", "n", "259", "4", "-1", "3", "0", "", "0", ""}});
    using Limits = ConfSpecialAttack::TeamStarLimits;
    using Badge = ConfSpecialAttack::ConditionBadge;
    EXPECT_EQ(ConfSpecialAttack::LimitsOf(1), (Limits{4, 3, 2}));
    EXPECT_EQ(ConfSpecialAttack::Get(1)->Badges(),
              (std::vector<Badge>{{3, 4, "special_team_condition_001"}, {6, 3, "special_team_condition_002"}}));
    // The same kind twice keeps its first place with the later stars.
    EXPECT_EQ(ConfSpecialAttack::Get(2)->Badges(),
              (std::vector<Badge>{{3, 2, "special_team_condition_001"}, {9, 5, "special_team_condition_006"}}));

    // A kind outside the three has a badge without a title, and a kind of 0 or less none; an empty
    // limit column limits nothing.
    EXPECT_EQ(ConfSpecialAttack::Get(3)->Badges(), (std::vector<Badge>{{259, 4, ""}}));

    const auto none = ConfSpecialAttack::kNoLimit;
    EXPECT_EQ(ConfSpecialAttack::LimitsOf(3), (Limits{4, 3, none}));
    EXPECT_EQ(ConfSpecialAttack::LimitsOf(77), (Limits{none, none, none}));
    // Capturing starts after LimitsOf(77), so the list holds the message of EditorRow alone.
    LogCapture log;
    EXPECT_EQ(ConfSpecialAttack::EditorRow(77), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"编队界面，confSpecialAttack is null "});
}

}  // namespace
