#include <gtest/gtest.h>

#include "RecordingStream.h"
#include "RuleTables.h"
#include "config/rules/ScriptedColumn.h"
#include "config/tables/ConfCombos.h"
#include "config/tables/ConfElement.h"
#include "config/tables/ConfSpecialBlock.h"

namespace {

class BoardRules : public ::testing::Test {
protected:
    testconf::RuleTables tables;
};

TEST_F(BoardRules, ComboSteeringDrawsOnceAgainstTheBattleKindsColumn) {
    // combo 1 has no row; combo 2 campaign 0, PvP -1; combo 3 campaign 999
    tables.Load<ConfCombos>({{{"sn", "2"}, {"CombobonusRate", "0"}, {"ComboBRtype2", "-1"}, {"ComboBRtype7", "500"}},
                             {{"sn", "3"}, {"CombobonusRate", "999"}}});
    EXPECT_EQ(ConfCombos::ColumnName(1), "CombobonusRate");
    EXPECT_EQ(ConfCombos::ColumnName(2), "ComboBRtype2");
    EXPECT_EQ(ConfCombos::ColumnName(7), "ComboBRtype7");
    struct Case {
        int combo;
        int battleType;
        bool guide;
        int draw;
        bool steers;
        std::size_t draws;
    };
    const std::vector<Case> cases{
        {1, 1, false, 0, false, 0},    // no row: no draw
        {2, 1, true, 0, false, 0},     // local guide battle: no draw
        {2, 1, false, 0, true, 1},     // a value of 0 still passes a draw of 0
        {2, 1, false, 1, false, 1},
        {2, 2, false, 0, false, 1},    // -1 never
        {2, 7, false, 500, true, 1},
        {2, 7, false, 501, false, 1},
        {3, 1, false, 999, true, 1},
        {2, 9, false, 0, false, 1},    // a kind without a column: the draw stands, no steering
    };
    for (const Case& c : cases) {
        RecordingStream stream({c.draw});
        EXPECT_EQ(ConfCombos::IsComboNext(c.combo, ConfCombos::ColumnName(c.battleType), c.guide), c.steers)
            << "combo " << c.combo << " kind " << c.battleType << " draw " << c.draw;
        ASSERT_EQ(stream.draws.size(), c.draws);
        for (const auto& draw : stream.draws) {
            EXPECT_EQ(draw.maxValue, 1000);
            EXPECT_EQ(draw.reason, RandomBattleHook::RANDOM_COMBO);
            EXPECT_TRUE(draw.params.empty());
        }
    }
}

TEST_F(BoardRules, MatchCountIsDrawnByTheThreeWeights) {
    struct Case {
        std::vector<int> weights;
        std::vector<int> draws;      // one r per draw
        std::vector<int> expected;
        int total;
    };
    const std::vector<Case> cases{
        {{0, 0, 5}, {0, 4}, {3, 3}, 5},
        {{1, 1, 1}, {0, 1, 2}, {1, 2, 3}, 3},
        {{0, 2, 3}, {0, 1, 2, 4}, {2, 2, 3, 3}, 5},  // a zero first weight never yields 1
        {{60, 30, 10}, {59, 60, 89, 90, 99}, {1, 2, 2, 3, 3}, 100},
        // Past 2^31 the total and the walk wrap in 32 bits as the server's replay sums them.
        {{INT32_MAX, INT32_MAX, 5}, {0, 2}, {1, 1}, 3},
        {{INT32_MIN, INT32_MIN, 5}, {0, 4}, {3, 3}, 5},  // r wraps out past the first weights and back
    };
    for (const Case& c : cases) {
        std::vector<testconf::Row> rows;
        for (int n = 1; n <= 3; ++n) {
            rows.push_back({{"sn", std::to_string(n)}, {"SpecialBlockRate", std::to_string(c.weights[n - 1])}});
        }
        tables.Load<ConfSpecialBlock>(rows);
        const auto weights = ConfSpecialBlock::ReadMatchWeights();
        EXPECT_EQ(weights.MatchControlNumList, c.weights);
        RecordingStream stream({c.draws.begin(), c.draws.end()});
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(ConfSpecialBlock::GetRandomMatchIndex(weights), c.expected[i]) << "r " << c.draws[i];
        }
        ASSERT_EQ(stream.draws.size(), c.draws.size());
        EXPECT_EQ(stream.draws[0].maxValue, weights.TotalMatchControl);
        EXPECT_EQ(weights.TotalMatchControl, c.total);
        EXPECT_EQ(stream.draws[0].reason, RandomBattleHook::RANDOM_COMBO_MATCH);
    }
}

TEST_F(BoardRules, MissingWeightRowsLeaveNothingToDraw) {
    tables.Load<ConfSpecialBlock>({{{"sn", "4"}, {"SpecialBlockRate", "9"}}});
    const auto weights = ConfSpecialBlock::ReadMatchWeights();
    EXPECT_EQ(weights.TotalMatchControl, 0);
    RecordingStream stream;
    EXPECT_EQ(ConfSpecialBlock::GetRandomMatchIndex(weights), 1);
    EXPECT_TRUE(stream.draws.empty());
}

TEST_F(BoardRules, AScriptedColumnGivesFiveStartCellsThenTwentyFourDrops) {
    testconf::Row row{{"sn", "1"}};
    for (int line = 1; line <= 30; ++line) {
        row["line" + std::to_string(line)] = std::to_string(line <= 5 ? 0 : (line == 7 ? 0 : line % 5 + 1));
    }
    tables.Load<ConfElement>({row});
    ScriptedColumn column(ConfElement::Get(1));
    for (int cell = 1; cell <= 5; ++cell) {
        EXPECT_EQ(column.Next(), 0);  // an all-zero start is random
    }
    EXPECT_EQ(column.Counter(), 6);
    EXPECT_EQ(column.Next(), 6 % 5 + 1);  // line6
    EXPECT_EQ(column.Next(), 0);          // line7 is 0: random, the counter still moves
    for (int line = 8; line <= 29; ++line) {
        EXPECT_EQ(column.Next(), line % 5 + 1) << line;
    }
    EXPECT_EQ(column.Next(), 0);  // the 25th drop: line30 is never read
    ScriptedColumn unbound(nullptr);
    EXPECT_EQ(unbound.Next(), 0);
}

}  // namespace
