// The troop level-up preview's walk over the level rows: the levels gained, the requirements
// consumed, the experience left and the cap, on small tables of requirements by level.
#include <gtest/gtest.h>

#include <map>

#include "features/teams/TroopLevelWalk.h"

namespace {

// Requirements of levels 5 to 10 of a 3-star troop; a level absent from the map has no row.
TroopLevelWalk::FindExp Rows(std::map<std::int32_t, std::int64_t> rows) {
    return [rows](std::int32_t level) -> std::optional<std::int64_t> {
        const auto it = rows.find(level);
        if (it == rows.end()) return std::nullopt;
        return it->second;
    };
}

const std::map<std::int32_t, std::int64_t> kRising = {{5, 100}, {6, 150}, {7, 200}, {8, 250}, {9, 300}, {10, 350}};

}  // namespace

TEST(TroopLevelWalk, WalksTheLevelsTheExperienceCoversWithinTheCap) {
    struct Case {
        const char* what;
        std::int64_t exp, r0, supply;
        std::int32_t maxAdd;
        std::map<std::int32_t, std::int64_t> rows;
        std::int32_t levels;
        std::vector<std::int64_t> consumed;
        std::int64_t rest;
        bool isMax;
    };
    const Case cases[] = {
        // 40 of 100 and 240 from the materials: level 6 is covered, 7 and above are not.
        {"the worked example", 40, 100, 240, 5, kRising, 2, {100, 150}, 30, false},
        {"exactly the requirement", 40, 100, 60, 5, kRising, 1, {100}, 0, false},
        {"one point short", 40, 100, 59, 5, kRising, 0, {}, 99, false},
        {"nothing chosen", 40, 100, 0, 5, kRising, 0, {}, 40, false},
        // Enough for every level: the cap gives two levels and stops further picks.
        {"stopped by the cap", 0, 100, 10000, 2, kRising, 2, {100, 150, 200}, 9550, true},
        {"a last level asks for nothing", 0, 100, 10000, 5, {{6, 150}, {7, 0}, {8, 250}}, 2, {100, 150}, 9750, false},
        {"a missing row ends the walk", 0, 100, 10000, 5, {{6, 150}}, 2, {100, 150}, 9750, false},
        // Level 6 costs more than what is left: the walk stops there, the cheaper level 7 beyond it
        // is not reached.
        {"an unaffordable level ends the walk", 0, 100, 200, 5, {{6, 150}, {7, 60}, {8, 500}}, 1, {100}, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TroopLevelWalk walk = TroopLevelWalk::Run(5, c.exp, c.r0, c.supply, c.maxAdd, Rows(c.rows));
        EXPECT_EQ(walk.levels, c.levels);
        EXPECT_EQ(walk.consumed, c.consumed);
        EXPECT_EQ(walk.rest, c.rest);
        EXPECT_EQ(walk.IsMax, c.isMax);
    }
}

TEST(TroopLevelWalk, ATroopAtItsLastLevelOrCapGainsNothingWhateverItEats) {
    // A requirement of 0 marks the last level: no level is gained, and no pick is taken.
    const TroopLevelWalk last = TroopLevelWalk::Run(10, 0, 0, 500, 3, Rows(kRising));
    EXPECT_EQ(last.levels, 0);
    EXPECT_TRUE(last.consumed.empty());
    EXPECT_TRUE(last.IsMax);
    // Already at the cap (or above it, after a lower magic building): never a negative gain.
    for (std::int32_t maxAdd : {0, -2}) {
        const TroopLevelWalk capped = TroopLevelWalk::Run(5, 40, 100, 500, maxAdd, Rows(kRising));
        EXPECT_EQ(capped.levels, 0) << maxAdd;
        EXPECT_TRUE(capped.IsMax) << maxAdd;
    }
}
