/*
 * Feeds small hand-written tables to the config classes and checks the rules they work out for
 * alliances, the home base, troops and player levels. Rows are pairs of column name and text, so a
 * test names just the columns its rule depends on. The tables are reached through static functions
 * and would outlive a test, so each test loads what it needs, asks its questions and ends by
 * clearing those tables. Many cases sit at the edges: a missing row, a missing column, a zero
 * divisor, a sign bit, the largest int.
 */
#include <gtest/gtest.h>

#include <limits>

#include "NamedRows.h"
#include "TableFixture.h"
#include "config/rules/LevelWalk.h"
#include "config/tables/ConfAllianceFlag.h"
#include "config/tables/ConfAllianceJurisdiction.h"
#include "config/tables/ConfAllianceRank.h"
#include "config/tables/ConfAllianceWarEnergy.h"
#include "config/tables/ConfBuilding.h"
#include "config/tables/ConfBuildingClass.h"
#include "config/tables/ConfBuildingDefaultSpace.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfHuman.h"
#include "config/tables/ConfInitialBlock.h"
#include "config/tables/ConfToopsFormula.h"
#include "config/tables/ConfTroops.h"
#include "config/tables/ConfTroopsUpLevel.h"

namespace {

using table_fixture::LoadNamed;
using table_fixture::Sns;

// The gain per step is 100 divided by the recovery column of the row found by sn, cut to a whole
// number. Charge adds that gain to the present power and caps the sum at 100.
TEST(AllianceWarSkill, ChargesByTheTruncatedSinglePrecisionShare) {
    std::vector<table_fixture::NamedRow> rows;
    // The sn and the divisor are the same number, so the loops can ask for a divisor directly by
    // its row.
    for (int recovery = 1; recovery <= 200; ++recovery)
        rows.push_back({{"sn", std::to_string(recovery)}, {"recovery", std::to_string(recovery)}});
    // Row 201 exists but divides by zero, which is a different case from sn 300, where no row is
    // found at all.
    rows.push_back({{"sn", "201"}, {"recovery", "0"}});
    LoadNamed<ConfAllianceWarEnergy>(rows);
    // Integer division gives the expected value: 3 gives 33, 7 gives 14, and 101 upward gives 0.
    // The whole range is walked because a float share could land just under a whole number for
    // some divisor and be cut one too low.
    for (int recovery = 1; recovery <= 200; ++recovery) EXPECT_EQ(ConfAllianceWarEnergy::ChargeGain(recovery), 100 / recovery);
    {
        // The capture lives in its own block, so it counts the messages of these two calls and
        // nothing from the checks that follow.
        testconf::LogLines log;
        EXPECT_EQ(ConfAllianceWarEnergy::ChargeGain(201), 0);  // a zero divisor charges nothing
        EXPECT_EQ(ConfAllianceWarEnergy::ChargeGain(300), 0);  // nor does a count without a row
        EXPECT_EQ(log.Count("alliance skill charge"), 2);
    }
    using State = ConfAllianceWarEnergy::ChargeState;
    const auto same = [](State a, State b) { return a.power == b.power && a.ready == b.ready; };
    // 90 + 33 is 123, held at 100. Reaching the cap does not set ready in the same call; the next
    // case starts from 100 and does.
    EXPECT_TRUE(same(ConfAllianceWarEnergy::Charge(1, 90, 3), {100, false}));  // capped, ready only next step
    EXPECT_TRUE(same(ConfAllianceWarEnergy::Charge(1, 100, 3), {100, true}));
    // With a count of 0, or a first argument of 0 as in the next case, the power stays at 40 and
    // ready stays false.
    EXPECT_TRUE(same(ConfAllianceWarEnergy::Charge(1, 40, 0), {40, false}));
    EXPECT_TRUE(same(ConfAllianceWarEnergy::Charge(0, 40, 3), {40, false}));
    // 100 / 7 is cut to 14, so 40 becomes 54.
    EXPECT_TRUE(same(ConfAllianceWarEnergy::Charge(1, 40, 7), {54, false}));
    ConfAllianceWarEnergy::Clear();
}

// A rank holds a bit mask in Permission, and each jurisdiction row names the bit it asks for in
// PermissionID. The enum value is turned into its name to find that row, so the sn strings here
// have to match the enum names.
TEST(AlliancePermissions, OnlyTheLowSignedBitsGrant) {
    // Rank 1 holds bit 3, rank 2 only bit 32 and rank 3 only bit 31. The last two do not fit a
    // signed 32-bit number, which is what the refusals below depend on.
    LoadNamed<ConfAllianceRank>({{{"sn", "1"}, {"Permission", "8"}, {"number", "1"}},
                                 {{"sn", "2"}, {"Permission", "4294967296"}, {"number", "2"}},
                                 {{"sn", "3"}, {"Permission", "2147483648"}}});
    LoadNamed<ConfAllianceJurisdiction>({{{"sn", "Kick"}, {"PermissionID", "8"}},
                                         {{"sn", "AllianceActive"}, {"PermissionID", "-2147483648"}},
                                         {{"sn", "Recell"}, {"PermissionID", "16"}}});
    using J = ConfAllianceRank::AllianceJurisdiction;
    EXPECT_TRUE(ConfAllianceRank::HasPermission(1, J::Kick));
    // 8 and 16 share no bit, so a rank with one permission does not gain another.
    EXPECT_FALSE(ConfAllianceRank::HasPermission(1, J::Recell));
    EXPECT_FALSE(ConfAllianceRank::HasPermission(2, J::Kick));            // bit 32 grants nothing
    EXPECT_FALSE(ConfAllianceRank::HasPermission(3, J::AllianceActive));  // bit 31 reads negative
    // Rank 4 has no row, and Transfer in the next check has no jurisdiction row. Either gap
    // refuses the permission instead of granting it.
    EXPECT_FALSE(ConfAllianceRank::HasPermission(4, J::Kick));
    EXPECT_FALSE(ConfAllianceRank::HasPermission(1, J::Transfer));
    EXPECT_EQ(ConfAllianceRank::JurisdictionName(J::Recell), "Recell");
    EXPECT_TRUE(ConfAllianceRank::CoLeaderSlotFree(1));
    EXPECT_FALSE(ConfAllianceRank::CoLeaderSlotFree(2));
    // Three rows are loaded; one of them is held back unless the argument is true.
    EXPECT_EQ(ConfAllianceJurisdiction::ExplanationRows(false).size(), 2u);
    EXPECT_EQ(ConfAllianceJurisdiction::ExplanationRows(true).size(), 3u);
    ConfAllianceRank::Clear();
    ConfAllianceJurisdiction::Clear();
}

// SplitPieces sorts the flag pieces into two carousels by type and puts an entry with sn 0 at both
// ends of each.
TEST(AllianceFlag, CarouselsGetEmptyEndsOnlyWhenThereArePieces) {
    LoadNamed<ConfAllianceFlag>({});
    EXPECT_TRUE(ConfAllianceFlag::SplitPieces().backgrounds.empty());
    EXPECT_TRUE(ConfAllianceFlag::SplitPieces().symbols.empty());
    // Both type 1 pieces land in the backgrounds, in table order. Type 3 goes into neither
    // carousel, and the symbols still get their two end entries because the table as a whole is
    // not empty.
    LoadNamed<ConfAllianceFlag>({{{"sn", "101"}, {"type", "1"}}, {{"sn", "102"}, {"type", "1"}}, {{"sn", "9"}, {"type", "3"}}});
    EXPECT_EQ(Sns(ConfAllianceFlag::SplitPieces().backgrounds), (std::vector<int>{0, 101, 102, 0}));
    EXPECT_EQ(Sns(ConfAllianceFlag::SplitPieces().symbols), (std::vector<int>{0, 0}));
    LoadNamed<ConfAllianceFlag>({{{"sn", "1"}, {"value", "1"}}, {{"sn", "2"}, {"value", "2"}}});
    // The value column decides here: 1 draws no symbol even when the argument is true, while 2
    // draws one with true and none with the default argument.
    EXPECT_FALSE(ConfAllianceFlag::Get(1)->DrawsSymbol(true));
    EXPECT_TRUE(ConfAllianceFlag::Get(2)->DrawsSymbol(true));
    EXPECT_FALSE(ConfAllianceFlag::Get(2)->DrawsSymbol());
    ConfAllianceFlag::Clear();
}

TEST(HomeBase, ConstructListsAndOpenPlaces) {
    // Class 5 has two rows at level 0 and one at level 1. FirstRows keeps one level 0 row per
    // class, so 5100 and 5001 both drop out.
    LoadNamed<ConfBuilding>({{{"sn", "5000"}, {"buildingClass", "5"}, {"level", "0"}, {"nextLevelSn", "5001"}},
                             {{"sn", "5001"}, {"buildingClass", "5"}, {"level", "1"}, {"nextLevelSn", "0"}},
                             {{"sn", "5100"}, {"buildingClass", "5"}, {"level", "0"}},
                             {{"sn", "6000"}, {"buildingClass", "6"}, {"level", "0"}},
                             {{"sn", "9900"}, {"buildingClass", "99"}, {"level", "0"}}});
    // Class 99 gets no class row on purpose: it still counts among the first rows, but
    // ConstructList(4) does not offer it.
    LoadNamed<ConfBuildingClass>({{{"sn", "5"}, {"build", "4"}}, {{"sn", "6"}, {"build", "1"}}});
    EXPECT_EQ(Sns(ConfBuilding::FirstRows()), (std::vector<int>{5000, 6000, 9900}));
    EXPECT_EQ(Sns(ConfBuilding::ConstructList(4)), (std::vector<int>{5000}));  // the second level-0 forge row is not offered
    EXPECT_TRUE(ConfBuilding::ConstructList(2).empty());
    EXPECT_TRUE(ConfBuilding::Get(5000)->OffersUpgrade());
    // A nextLevelSn of 0 marks the top level, so there is nothing to upgrade to.
    EXPECT_FALSE(ConfBuilding::Get(5001)->OffersUpgrade());

    // The areas are out of order to show the sorting: open places come by area first and then by
    // sn, giving 2, 3 (area 1) and then 1 (area 2).
    LoadNamed<ConfBuildingDefaultSpace>({{{"sn", "1"}, {"spaceType", "1"}, {"areaId", "2"}},
                                         {{"sn", "2"}, {"spaceType", "1"}, {"areaId", "1"}},
                                         {{"sn", "3"}, {"spaceType", "1"}, {"areaId", "1"}},
                                         {{"sn", "4"}, {"spaceType", "4"}, {"areaId", "0"}},
                                         {{"sn", "5"}, {"spaceType", "4"}, {"areaId", "9"}},
                                         {{"sn", "6"}, {"spaceType", "4"}, {"areaId", "3"}}});
    const auto places = ConfBuildingDefaultSpace::PlacesFor(2);
    EXPECT_EQ(places.open, (std::vector<int>{2, 3, 1}));
    // With area 2 open, the place in area 3 is listed as locked. Those in area 0 and area 9 appear
    // in neither list.
    EXPECT_EQ(places.locked, (std::vector<int>{6}));
    // The callback tells whether a place is taken. Place 2 is, so the next open place of type 1 is
    // given.
    EXPECT_EQ(ConfBuildingDefaultSpace::FreePlace(2, 1, [](int place) { return place == 2; }), 3);
    // No place of type 4 is open at area 2, so the result is 0 even though the callback reports
    // nothing as taken.
    EXPECT_EQ(ConfBuildingDefaultSpace::FreePlace(2, 4, [](int) { return false; }), 0);
    ConfBuilding::Clear();
    ConfBuildingClass::Clear();
    ConfBuildingDefaultSpace::Clear();
}

// LevelCap picks the formula row by its argument and the column by the troop's own stars, so a
// one-star troop reads star1MaxLevel. A missing row and a missing column both give no cap.
TEST(Troops, LevelCapsAreReadByStarColumnAndPreviewsStopAtTheTop) {
    LoadNamed<ConfToopsFormula>({{{"sn", "2"}, {"star1MaxLevel", "8"}, {"star4MaxLevel", "5"}}});
    LoadNamed<ConfTroops>({{{"sn", "1"}, {"star", "1"}, {"relation", "1"}, {"buffUpID", "7"}},
                           {{"sn", "21101"}, {"star", "2"}, {"relation", "1"}},
                           {{"sn", "51101"}, {"star", "5"}}});
    EXPECT_EQ(ConfTroops::Get(1)->LevelCap(2), std::optional<int>(8));
    EXPECT_EQ(ConfTroops::Get(1)->LevelCap(3), std::nullopt);
    {
        testconf::LogLines log;
        // Row 2 exists here; it is the column name built from five stars that is not found, and
        // that is logged.
        EXPECT_EQ(ConfTroops::Get(51101)->LevelCap(2), std::nullopt);  // no column for five stars
        EXPECT_EQ(log.Count("star5MaxLevel"), 1);
    }
    EXPECT_EQ(ConfTroops::Get(21101)->TeamPower(5), 25);
    EXPECT_EQ(ConfTroops::Get(1)->BuffUpKey(5), std::optional<int>(705));
    // Rows 1 and 21101 both have relation 1, and the one-star row is the default. Relation 6 has
    // no troop, hence the null below.
    EXPECT_EQ(ConfTroops::DefaultTroopFor(1)->sn, 1);
    EXPECT_EQ(ConfTroops::DefaultTroopFor(6), nullptr);

    // The sn is stars times 100 plus level: 205 is two stars at level 5. The 0 in row 207 marks a
    // level that cannot be left.
    LoadNamed<ConfTroopsUpLevel>({{{"sn", "205"}, {"upgradeExp", "10"}, {"cardFood", "30"}},
                                  {{"sn", "206"}, {"upgradeExp", "10"}}, {{"sn", "207"}, {"upgradeExp", "0"}}});
    EXPECT_EQ(ConfTroopsUpLevel::Find(2, 5)->LevelUpFood(3), 90);
    // Starting at level 5 with 100 experience, two steps cost 10 each. Level 7 asks for 0, so the
    // walk stops there with 80 left, below the cap of 10.
    const LevelWalk toTop = ConfTroops::Get(21101)->PreviewLevelUp(5, 100, 10);
    EXPECT_EQ(toTop.level, 7);
    EXPECT_EQ(toTop.exp, 80);
    EXPECT_EQ(ConfTroops::Get(21101)->PreviewLevelUp(5, 100, 6).level, 6);  // the cap holds first
    ConfToopsFormula::Clear();
    ConfTroops::Clear();
    ConfTroopsUpLevel::Clear();
}

// A colour's weight comes from the row whose sn is the number of team heroes of that colour.
TEST(PlayerTables, ColourWeightsAndExperienceGoals) {
    LoadNamed<ConfHero>({{{"sn", "1"}, {"relation", "1"}}, {{"sn", "2"}, {"relation", "1"}}, {{"sn", "3"}, {"relation", "1"}},
                         {{"sn", "4"}, {"relation", "4"}}, {{"sn", "5"}, {"relation", "4"}}});
    LoadNamed<ConfInitialBlock>({{{"sn", "1"}, {"InitialBlockRate", "10"}, {"InitialBlockRateAW", "11"}},
                                 {{"sn", "2"}, {"InitialBlockRate", "20"}, {"InitialBlockRateAW", "21"}},
                                 {{"sn", "3"}, {"InitialBlockRate", "30"}, {"InitialBlockRateAW", "31"}}});
    // Three heroes of colour 1 give 30 and two of colour 4 give 20. Colours without a hero get 10,
    // the same as row 1, so no lookup of a row 0 is needed in the table.
    EXPECT_EQ(ConfInitialBlock::ColourWeights({1, 2, 3, 4, 5}, false), (std::vector<int>{30, 10, 10, 20, 10}));
    // The flag switches to the AW column; the counting stays the same.
    EXPECT_EQ(ConfInitialBlock::ColourWeights({1, 2, 3, 4, 5}, true), (std::vector<int>{31, 11, 11, 21, 11}));
    LoadNamed<ConfHuman>({{{"sn", "1"}, {"exp", "0"}, {"pveEnergy", "30"}}, {{"sn", "2"}, {"exp", "400"}, {"pveEnergy", "32"}}});
    // The goal is read from the next level's row, so level 1 shows the 400 of level 2.
    EXPECT_EQ(ConfHuman::ExpGoal(1), 400);
    EXPECT_EQ(ConfHuman::ExpGoal(2), 400);  // the top level shows its own
    // Adding one to this level would overflow an int, so the row's own value has to be used
    // without computing a next level.
    LoadNamed<ConfHuman>({{{"sn", "2147483647"}, {"exp", "900"}}});
    EXPECT_EQ(ConfHuman::ExpGoal(std::numeric_limits<int>::max()), 900);  // no level past it to ask for
    LoadNamed<ConfHuman>({{{"sn", "1"}, {"exp", "0"}, {"pveEnergy", "30"}}, {{"sn", "2"}, {"exp", "400"}, {"pveEnergy", "32"}}});
    // Grown compares two level rows column by column. Energy rises from 30 to 32; the rows set
    // nothing else but exp, so the hero cap has not grown.
    EXPECT_TRUE(ConfHuman::Grown(1, 2).pveEnergy);
    EXPECT_FALSE(ConfHuman::Grown(1, 2).heroCap);
    ConfHero::Clear();
    ConfInitialBlock::Clear();
    ConfHuman::Clear();
}

}  // namespace
