/*
 * Checks economy rules against small hand-written tables: gem prices for missing resources, the
 * price of skipping timers, workshop lists and costs, raid tiers and the outpost bonus. Tests load
 * named rows into a table type, call the rule and compare the result with a number worked out by
 * hand. The tables are static state shared by the whole test program, so a load has to come before
 * the calls that read it, and the closing Clear calls keep rows from reaching later tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include "NamedRows.h"
#include "TableFixture.h"
#include "config/rules/DiamondPrice.h"
#include "config/rules/WorkshopFormula.h"
#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfCraftFormula.h"
#include "config/tables/ConfFoodPrice.h"
#include "config/tables/ConfGameResource.h"
#include "config/tables/ConfIronPrice.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfOutpostsAdd.h"
#include "config/tables/ConfRaidRank.h"
#include "config/tables/ConfTrainningFormula.h"

namespace {

using table_fixture::LoadNamed;
using table_fixture::Sns;

TEST(GemPrice, TheFoodCurvePricesEveryAmount) {
    LoadNamed<ConfFoodPrice>({{{"sn", "1"}, {"diamond", "10"}, {"resource", "100"}},
                              {{"sn", "2"}, {"diamond", "50"}, {"resource", "1000"}}});
    const std::vector<DiamondPair> food = DiamondPrice::InitDiamondPairs<ConfFoodPrice>();
    // Between two rows the price is interpolated and rounded up: 101 gives 10 + 1 x 40 / 900, so
    // 11. Below the first amount the first price is charged in full. Past the last amount, whole
    // multiples of it cost the last price and the remainder goes through the curve again: 2300 is
    // 2 x 50 for 2000, plus 10 + 200 x 40 / 900 = 18.9, rounded to 19, which makes 119.
    const std::vector<std::pair<std::int64_t, std::int64_t>> prices{
        {0, 0}, {50, 10}, {100, 10}, {101, 11}, {550, 30}, {1000, 50}, {2000, 100}, {2100, 110}, {2300, 119}, {-5, 0}};
    for (const auto& [amount, gems] : prices) EXPECT_EQ(DiamondPrice::GetLackTokForGem(amount, food), gems) << amount;
    // amounts a 32-bit price would overflow on
    EXPECT_EQ(DiamondPrice::GetLackTokForGem(100000000000LL, food), 5000000000LL);
    // and a price past the 64-bit end: held there, never wrapped to a gift of gems
    const std::vector<DiamondPair> dear{{1, 2147483647}};
    // The pair reads amount first, then gems, so one unit costs 2147483647 and the product with
    // 2^62 is far beyond 64 bits.
    EXPECT_EQ(DiamondPrice::GetLackTokForGem(std::int64_t{1} << 62, dear), std::numeric_limits<std::int64_t>::max());
    ConfFoodPrice::Clear();
}

TEST(GemPrice, ACurveThatCannotPriceGivesZeroAndSaysSo) {
    LoadNamed<ConfIronPrice>({});
    EXPECT_TRUE(DiamondPrice::InitDiamondPairs<ConfIronPrice>().empty());
    const std::vector<std::vector<DiamondPair>> broken{
        {},                                   // no rows
        {{0, 5}},                             // a last amount of 0 would divide the rest by zero
        {{100, 10}, {100, 20}, {1000, 50}},   // a repeated amount: a segment of no width
        {{1000, 50}, {100, 10}},              // not rising
    };
    for (const auto& curve : broken) {
        // A fresh capture per curve, so the log check below cannot be met by a line that an
        // earlier curve wrote.
        testconf::LogLines log;
        EXPECT_EQ(DiamondPrice::GetLackTokForGem(150, curve), 0);
        EXPECT_EQ(DiamondPrice::GetLackTokForGem(5000, curve), 0);
        EXPECT_NE(log.Text().find("gem price"), std::string::npos);
    }
}

TEST(SkipPrice, RunningTimersCostTheirRemainingShare) {
    LoadNamed<ConfBuilding>({{{"sn", "1"}, {"upgradeTime", "90"}, {"skipCost", "9"}},
                             {{"sn", "2"}, {"upgradeTime", "0"}, {"skipCost", "9"}},
                             {{"sn", "3"}, {"resource1PerHour", "1000"}},
                             {{"sn", "4"}, {"upgradeTime", "13"}, {"skipCost", "13"}}});
    // Refers to a row of the loaded table, so it must not be used after the Clear at the end.
    const ConfBuilding& b = *ConfBuilding::Get(1);
    EXPECT_EQ(b.SkipCost(90), 9);
    EXPECT_EQ(b.SkipCost(1), 1);   // at least one gem
    EXPECT_EQ(b.SkipCost(0), 1);
    EXPECT_EQ(b.SkipCost(45), 5);  // 4.5 rounded up
    EXPECT_EQ(b.SkipCost(30), 3);
    // Pins the order of the arithmetic: dividing first and then multiplying in float lands just
    // above 7, and rounding up turns that into 8. Multiplying first would give exactly 7.
    EXPECT_EQ(ConfBuilding::Get(4)->SkipCost(7), 8);  // 7 / 13 x 13 is 7.0000005 in single precision
    {
        testconf::LogLines log;
        // An upgrade time of 0 leaves no share to compute, so the minimum of one gem comes back
        // and a log line is written.
        EXPECT_EQ(ConfBuilding::Get(2)->SkipCost(40), 1);
        EXPECT_FALSE(log.Text().empty());
    }
    // The second argument is in seconds against an hourly rate, and the gain is truncated: 1000 x
    // 3599 / 3600 = 999.7 adds 999 to the 50 already waiting.
    EXPECT_EQ(ConfBuilding::Get(3)->WaitingAmount(50, 3599), 50 + 999);
    EXPECT_EQ(ConfBuilding::Get(3)->WaitingAmount(0, 7200), 2000);

    ConfBuilding::Clear();
}

TEST(WorkshopLists, ForgeAndCampListTheirLevelsPlusTwoAndPreviewTheTop) {
    std::vector<table_fixture::NamedRow> rows;
    // levels 1, 2, 4, 3, 5, 10, 10 in file order (groups keep the order they first appear in)
    const std::vector<std::pair<int, int>> snAndLevel{{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}, {6, 1}, {7, 10}, {8, 10}};
    for (const auto& [sn, level] : snAndLevel) rows.push_back({{"sn", std::to_string(sn)}, {"craftLevel", std::to_string(level)}});
    LoadNamed<ConfCraftFormula>(rows);
    // Moves the same levels to the other table's column, so both lists can be held to the same
    // expected order.
    for (auto& row : rows) {
        row["trainLevel"] = row["craftLevel"];
        row.erase("craftLevel");
    }
    LoadNamed<ConfTrainningFormula>(rows);

    EXPECT_EQ(ConfCraftFormula::CraftMaxLevel(), 10);
    // Level 3 lists rows up to level 5, grouped by level, so sn 6 joins sn 1 in the level 1 group.
    // Level 10 is out of reach and shows up as a single preview row at the end, sn 8 rather than
    // sn 7.
    EXPECT_EQ(Sns(ConfCraftFormula::GetConfCraftFormulas(3)), (std::vector<int>{1, 6, 2, 3, 4, 5, 8}));
    // 9 + 2 reaches past the top level, so both level 10 rows are listed normally and no preview
    // row is added a second time.
    EXPECT_EQ(Sns(ConfCraftFormula::GetConfCraftFormulas(9)), (std::vector<int>{1, 6, 2, 3, 4, 5, 7, 8}));
    EXPECT_EQ(Sns(ConfTrainningFormula::GetConfTrainningFormulas(1)), (std::vector<int>{1, 6, 2, 4, 8}));
    EXPECT_EQ(Sns(ConfTrainningFormula::GetConfTrainningFormulas(9)), Sns(ConfCraftFormula::GetConfCraftFormulas(9)));
    const auto index = WorkshopFormula::IndexBySn(ConfCraftFormula::GetConfCraftFormulas(3));
    // Positions count from zero in the returned list, not in the table: sn 6 is second there and
    // sn 8 is seventh.
    EXPECT_EQ(index.at(6), 1);
    EXPECT_EQ(index.at(8), 6);

    LoadNamed<ConfCraftFormula>({});
    EXPECT_TRUE(ConfCraftFormula::GetConfCraftFormulas(5).empty());
    ConfCraftFormula::Clear();
    ConfTrainningFormula::Clear();
}

TEST(WorkshopCosts, PiecesAffordableTakeTheScarcestCost) {
    using WorkshopFormula::Cost;
    const auto items = [](int id) -> std::int64_t { return id == 11 ? 9 : id == 13 ? -5 : 10; };
    const auto resources = [](int id) -> std::int64_t { return id == 2 ? 1050 : 3; };
    struct Case {
        std::vector<Cost> items, resources;
        int pieces;
    };
    // The smallest quotient over both cost lists wins. In the first case 9 / 2 = 4, 10 / 3 = 3 and
    // 1050 / 100 = 10, so 3. Costs below one are skipped, which leaves the int maximum when
    // nothing limits the count, and a negative stock yields 0 instead of a negative number of
    // pieces.
    for (const auto& [itemCosts, resourceCosts, pieces] : std::vector<Case>{
             {WorkshopFormula::ItemCosts({11, 12}, {2, 3}), {{2, 100}}, 3},  // 10 / 3
             {WorkshopFormula::ItemCosts({11, 12}, {2}), {{2, 100}}, 10},    // lists of two lengths: food only
             {{}, {{2, 200}, {4, 2}}, 1},                                    // 3 trainees / 2
             {{{11, 0}}, {{4, -1}}, 2147483647},                             // no cost of one or more
             {{{13, 1}}, {{2, 100}}, 0},                                     // a stock read below nothing
         })
        EXPECT_EQ(WorkshopFormula::PiecesAffordable(itemCosts, resourceCosts, items, resources), pieces) << pieces;
}

TEST(RaidLadder, TiersBadgesAndTheWatchtowerBonus) {
    LoadNamed<ConfRaidRank>({{{"sn", "1"}, {"min", "0"}, {"icon", "m1"}, {"nameColor1", "#111111"}, {"nameColor2", "#222222"}},
                             {{"sn", "2"}, {"min", "100"}, {"icon", "m2"}},
                             {{"sn", "3"}, {"min", "300"}, {"icon", "m3"}}});
    // A tier begins exactly at its min and lasts until the next one: 99 is still tier 1 and 300 is
    // already tier 3. Trophies below the lowest min fall back to tier 1.
    for (const auto& [trophies, tier] : std::vector<std::pair<int, int>>{{0, 1}, {99, 1}, {150, 2}, {300, 3}, {5000, 3}, {-1, 1}})
        EXPECT_EQ(ConfRaidRank::CalculateMedalLv(trophies), tier) << trophies;
    using Change = ConfRaidRank::BadgeChange;
    EXPECT_EQ(ConfRaidRank::MedalBadge(0).change, Change::None);
    // Tiers 0 and 4 have no row, so the badge is left as it is. That differs from tier 1, which
    // has an icon but actively hides the badge.
    EXPECT_EQ(ConfRaidRank::MedalBadge(4).change, Change::None);
    EXPECT_EQ(ConfRaidRank::MedalBadge(1).change, Change::Hide);
    EXPECT_EQ(ConfRaidRank::MedalBadge(2).change, Change::Show);
    EXPECT_EQ(ConfRaidRank::MedalBadge(2).icon, "m2");
    EXPECT_EQ(Sns(ConfRaidRank::BoxRewardList()), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(ConfRaidRank::NameGradient(1), (std::pair<std::string, std::string>{"#111111", "#222222"}));
    // With no row for tier 9, a built-in pair of colours is returned.
    EXPECT_EQ(ConfRaidRank::NameGradient(9), (std::pair<std::string, std::string>{"#daf1ff", "#6d75a2"}));
    LoadNamed<ConfRaidRank>({{{"sn", "1"}, {"min", "10"}}});
    EXPECT_EQ(ConfRaidRank::CalculateMedalLv(5), 1);

    LoadNamed<ConfOutpostsAdd>({{{"sn", "2"}, {"star1MaxLevel", "10"}}});
    // The column acts as a percentage on top of the yield: 1000 + 10% = 1100. Id 1 has no row, so
    // its yield below stays unchanged.
    EXPECT_EQ(ConfOutpostsAdd::WatchtowerYield(1000, 2), 1100);
    EXPECT_EQ(ConfOutpostsAdd::WatchtowerYield(1000, 1), 1000);
    ConfRaidRank::Clear();
    ConfLevelInfo::Clear();
    ConfOutpostsAdd::Clear();
}

}  // namespace
