// The rules under the equipment windows: the quality grade of a roll, the keys of the level and
// rank-up rows, the team rank of a piece (its wearer's), the level-up preview and the candidates'
// order.
#include <gtest/gtest.h>

#include <limits>

#include "EquipWindowFixture.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/tables/ConfEquipUpgrade.h"
#include "config/NamedRows.h"
#include "features/equipment/EquipPreview.h"

using EquipRules = EquipWindowTest;

TEST_F(EquipRules, TheRollGradeReadsTwoDecimalsInSinglePrecision) {
    // The sword's attack: base 30, roll range 10. The band edges fall where single precision puts them.
    const std::vector<std::pair<float, int>> cases{{0.01f, 0}, {0.02f, 1}, {0.21f, 1}, {0.41f, 2},
                                                   {0.61f, 4}, {0.81f, 5}, {0.0f, 5},  {0.5f, 3}};
    for (const auto& [fraction, grade] : cases) {
        const auto piece = Piece(9000, 40201, 1, 1, 0, 0, 30.0f + fraction * 10.0f);
        EXPECT_EQ(EquipModel::SetEquipInt(*piece, "Atk"), grade) << fraction;
    }
}

TEST_F(EquipRules, LevelAndRankUpKeysComeFromTheOneKeyBuilder) {
    EXPECT_EQ(ConfEquipUpgrade::Key(5, 2, 40, 3), 52403);
    EXPECT_EQ(ConfEquipUpLevel::Key(2, 1, 5), 21005);
    EXPECT_EQ(ConfEquipUpLevel::Key(2, 1, 10), 21010);
    const auto gloves = Piece(9001, kGloves, 10, 1);
    const ConfEquipUpgrade* row = equip_preview::RankUpRow(*gloves);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->sn, 21103);  // star 2, rank 1, cap 10, class 3
    EXPECT_EQ(equip_preview::RankUpRow(*Piece(9002, kGloves, 10, 3)), nullptr);  // no rank beyond the last
}

TEST_F(EquipRules, APieceIsInTheTeamsOfTheHeroWearingIt) {
    const auto worn = EquipModel::Instance().KeyChaData(5000);  // worn by hero 1000 of team 1
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(EquipData::WearerId(5000), 1000);
    EXPECT_EQ(EquipData::TeamSort(*worn), 1);
    // A piece whose id is also a hero's of team 2, worn by nobody: in no team.
    const auto unworn = Piece(1003, kGloves, 1, 1);
    EXPECT_EQ(EquipData::WearerId(1003), 0);
    EXPECT_EQ(EquipData::TeamSort(*unworn), std::numeric_limits<std::int32_t>::max());
}

TEST_F(EquipRules, TheLevelWalkCountsCoveredLevelsAndStopsAtTheRanksLast) {
    // Level 3 needs 55; a level-5 piece gives 30 (iron 25), level 9 gives 38 (iron 29), level 1 gives 22.
    struct Case {
        const char* what;
        int exp;
        std::vector<int> levels;
        int b;
        std::int64_t rest;
        bool isMax;
    };
    const std::vector<Case> cases{
        {"exactly the requirement: one level, nothing left", 25, {5}, 1, 0, false},
        {"one point short: no level", 25, {1}, 0, 47, false},
        {"past the rank's last level: the walk stops there", 200, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 7,
         580 - 55 - 60 - 65 - 70 - 75 - 80 - 85, true},
    };
    int id = 9100;
    for (const Case& c : cases) {
        const auto target = Piece(9010, kGloves, 3, 1, c.exp);
        std::vector<std::shared_ptr<EquipData>> chosen;
        for (int level : c.levels) chosen.push_back(Piece(id++, 40201, level, 1));
        const auto p = equip_preview::PreviewLevelUp(*target, chosen);
        EXPECT_EQ(p.b, c.b) << c.what;
        EXPECT_EQ(p.rest, c.rest) << c.what;
        EXPECT_EQ(p.IsMax, c.isMax) << c.what;
    }
    const auto target = Piece(9010, kGloves, 3, 1, 25);
    std::vector<std::shared_ptr<EquipData>> two{Piece(id++, 40201, 5, 1), Piece(id++, 40301, 9, 1)};
    const auto p = equip_preview::PreviewLevelUp(*target, two);
    EXPECT_EQ(p.cost, 25 + 39);  // the three-star piece's level row asks 39
    EXPECT_TRUE(p.haveThree);  // the second is a three-star piece
    // At the rank's cap nothing can be gained: the preview is at its maximum with nothing chosen.
    const auto capped = equip_preview::PreviewLevelUp(*Piece(9011, kGloves, 10, 1), {});
    EXPECT_EQ(capped.M, 0);
    EXPECT_TRUE(capped.IsMax);
}

TEST_F(EquipRules, CandidatesSortByTeamRankThenTheSavedOrderStably) {
    auto inTeam = Piece(5000, 40201, 1, 1);   // worn by hero 1000 of team 1
    auto strong = Piece(7001, 40301, 9, 1);   // no team, more power
    auto weak = Piece(7002, 40202, 1, 1);
    auto twin = Piece(7003, 40202, 1, 1);     // equal to `weak` in every key
    std::vector<std::shared_ptr<EquipData>> pieces{weak, strong, twin, inTeam};
    Window_EquipLevelUp::SortCandidates(pieces, HeroListSortType::Power);
    EXPECT_EQ(pieces, (std::vector<std::shared_ptr<EquipData>>{inTeam, strong, weak, twin}));
    pieces = {strong, twin, weak, inTeam};
    Window_EquipLevelUp::SortCandidates(pieces, HeroListSortType::Element);
    // Team rank, then class ascending; pieces equal in every key keep their order.
    EXPECT_EQ(pieces, (std::vector<std::shared_ptr<EquipData>>{inTeam, strong, twin, weak}));
}

TEST_F(EquipRules, TheLevelsGainedAreNotCappedAtTheRanksCap) {
    // Level rows whose last level still asks for experience: the walk counts its first covered
    // level and then up to M more, so it may end one level past the rank's cap.
    const std::vector<table_fixture::NamedRow> sample = SampleLevelRows();
    std::vector<table_fixture::NamedRow> rows;
    for (int level = 1; level <= 12; ++level)
        rows.push_back({{"sn", std::to_string(*ConfEquipUpLevel::Key(2, 1, level))}, {"star", "2"}, {"title", "1"},
                        {"level", std::to_string(level)}, {"upgradeExp", "10"}, {"equipIron", "1"}, {"supplyExp", "100"}});
    table_fixture::LoadNamed<ConfEquipUpLevel>(rows);
    const auto p = equip_preview::PreviewLevelUp(*Piece(9700, kGloves, 8, 1), {Piece(9701, 40201, 1, 1)});
    table_fixture::LoadNamed<ConfEquipUpLevel>(sample);
    EXPECT_EQ(p.M, 2);
    EXPECT_EQ(p.b, 3);
    EXPECT_EQ(p.rest, 70);
}
