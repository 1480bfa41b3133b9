/*
 * Builds one small talent tree in the static config tables and checks the rules that read it:
 * which cells open, in what order learning is refused, what learned talents add, and what a reset
 * gives back and costs. The rules take lists of learned cell numbers, follow a cell to its talent
 * row, and sum from there. The tables are shared by the whole suite, so a test that loads other
 * rows must put the suite's rows back before it ends.
 */
#include <gtest/gtest.h>

#include "NamedRows.h"
#include "TableFixture.h"
#include "config/rules/TalentResetPrice.h"
#include "config/tables/ConfConstants.h"
#include "config/tables/ConfTalent.h"
#include "config/tables/ConfTalentClassRelation.h"
#include "config/tables/ConfTalentGrid.h"

namespace {

using table_fixture::LoadNamed;
using table_fixture::NamedRow;

// Rows hold text, so the numbers are turned into strings here. A prerequisite left at 0 means
// none, and talent is the sn looked up in ConfTalent, not a cell number.
NamedRow Cell(int sn, int row, int column, int talent, int require1 = 0, int require2 = 0, int items = 0) {
    return {{"sn", std::to_string(sn)}, {"talentGridId", "3"}, {"row", std::to_string(row)}, {"column", std::to_string(column)},
            {"requirePosId1", std::to_string(require1)}, {"requirePosId2", std::to_string(require2)},
            {"relatedTalentId", std::to_string(talent)}, {"reqItemCount", std::to_string(items)}};
}

NamedRow Talent(int sn, int power, int statType, int statValue, int skill = 0, int skillLevel = 0) {
    return {{"sn", std::to_string(sn)}, {"power", std::to_string(power)}, {"statType", std::to_string(statType)},
            {"statValue", std::to_string(statValue)}, {"passiveSkillId", std::to_string(skill)},
            {"passiveSkillLevel", std::to_string(skillLevel)}};
}

// Tree 3: a single cell, a pair, a single cell joined to both, another single cell whose talent is
// missing, a gap at row 5 and a cell at row 6 that is never drawn.
class TalentTree : public ::testing::Test {
protected:
    // Runs once before the suite, and is also called by tests at their end to put the shared rows
    // back.
    static void SetUpTestSuite() {
        // The item counts 3, 4 and 5 add up to the 12 that the reset tests start from.
        LoadNamed<ConfTalentGrid>({Cell(3010, 1, 0, 1, 0, 0, 3), Cell(3021, 2, 1, 2, 3010, 0, 4), Cell(3022, 2, 2, 3, 3010, 0, 5),
                                   Cell(3030, 3, 0, 4, 3021, 3022), Cell(3040, 4, 0, 99, 3030), Cell(3060, 6, 0, 6, 3040)});
        // Talent 4 carries both a skill and 50 points of a stat, which shows below that the skill
        // wins. Number 99, named by cell 3040, is left out on purpose.
        LoadNamed<ConfTalent>({Talent(1, 10, 4, 150), Talent(2, 20, 4, 150), Talent(3, 30, 0, 0, 5003, 2),
                               Talent(4, 40, 1, 50, 5004, 1), Talent(6, 5, 1, 25)});
        LoadNamed<ConfTalentClassRelation>({{{"sn", "305"}, {"talentGridId", "3"}, {"powerRate", "1.5"}},
                                            {{"sn", "304"}, {"talentGridId", "3"}, {"powerRate", "0"}}});
        // Both rates are in ten-thousandths: 8000 is 0.8 and 15000 is 1.5.
        LoadNamed<ConfConstants>({{{"sn", "RESET_TALENT_GRID_GEM_RETURN_RATE"}, {"value", "8000"}},
                                  {{"sn", "RESET_TALENT_GRID_GEM_COST_RATE"}, {"value", "15000"}}});
    }
    // Static tables outlive the suite, so rows left here would still be seen by later suites in
    // the same program.
    static void TearDownTestSuite() {
        ConfTalentGrid::Clear();
        ConfTalent::Clear();
        ConfTalentClassRelation::Clear();
        ConfConstants::Clear();
    }
    // Dereferences without a check, so ask just for a cell that is loaded at that moment.
    static const ConfTalentGrid& Grid(int sn) { return *ConfTalentGrid::Get(sn); }
};

TEST_F(TalentTree, APairIsOneOrTheOtherAndEitherUnlocksTheCellBelow) {
    const std::vector<int> learned{3010, 3021};
    // Cells 3021 and 3022 share row 2 and stand in columns 1 and 2, which makes each the other's
    // pair.
    EXPECT_EQ(Grid(3021).PairKey(), std::optional<int>(3022));
    EXPECT_EQ(Grid(3030).PairKey(), std::nullopt);
    EXPECT_TRUE(Grid(3021).DrawnBright(learned));
    EXPECT_FALSE(Grid(3022).Open(learned));  // its pair is learned
    EXPECT_FALSE(Grid(3022).DrawnBright(learned));
    EXPECT_TRUE(Grid(3030).Open(learned));
    EXPECT_TRUE(Grid(3030).Open({3010, 3022}));
    // Cell 3030 is open but not yet learned, so 3040 below it is neither learned nor open.
    EXPECT_FALSE(Grid(3040).DrawnBright(learned));
    EXPECT_TRUE(Grid(3010).Open({}));
    // A 0 in the list is no cell: it meets no unset second prerequisite.
    EXPECT_FALSE(Grid(3040).Open({0}));
    EXPECT_FALSE(Grid(3040).DrawnBright({0, -1}));
}

TEST_F(TalentTree, OnlyColumnsOneAndTwoArePaired) {
    // All three cells share row 2 and prerequisite 3010, so the column alone decides whether
    // learning 3021 closes a neighbour.
    LoadNamed<ConfTalentGrid>({Cell(3021, 2, 1, 2, 3010), Cell(3023, 2, 3, 2, 3010), Cell(3020, 2, 0, 2, 3010)});
    const std::vector<int> learned{3010, 3021};
    for (int sn : {3023, 3020}) {
        EXPECT_EQ(Grid(sn).PairKey(), std::nullopt) << sn;
        EXPECT_TRUE(Grid(sn).Open(learned)) << sn;
    }
    SetUpTestSuite();
}

// Each case meets one more requirement than the case before it while the later ones still fail, so
// a changed order of checks shows as a wrong refusal. Values equal to the requirement pass: level
// 10, 4 items, 1000 food.
TEST_F(TalentTree, LearningChecksRunInOrder) {
    LoadNamed<ConfTalentGrid>({{{"sn", "1"}, {"reqLevel", "10"}, {"reqAscention", "2"}, {"reqSpeicalSkillLevel", "3"},
                                {"reqItemCount", "4"}, {"reqResCount1", "1000"}, {"reqResCount2", "500"}}});
    using R = ConfTalentGrid::LearnRefusal;
    struct Case {
        int level, rank, skill;
        std::int64_t items, food, iron;
        R refusal;
    };
    // Taken after the load and not used once the suite's rows are put back, since it refers to a
    // row of the table loaded now.
    const ConfTalentGrid& cell = Grid(1);
    for (const Case& c : std::vector<Case>{{9, 1, 1, 0, 0, 0, R::Level},
                                           {10, 1, 1, 0, 0, 0, R::Rank},
                                           {10, 2, 2, 0, 0, 0, R::SkillLevel},
                                           {10, 2, 3, 3, 0, 0, R::Items},
                                           {10, 2, 3, 4, 999, 0, R::Food},
                                           {10, 2, 3, 4, 1000, 499, R::Iron},
                                           {10, 2, 3, 4, 1000, 500, R::None}}) {
        EXPECT_EQ(cell.CheckLearn(c.level, c.rank, c.skill, c.items, c.food, c.iron), c.refusal) << c.level << c.rank << c.skill;
    }
    SetUpTestSuite();
}

TEST_F(TalentTree, BonusesSumPerKindBeforeTheyApply) {
    using S = ConfTalent::StatType;
    // Cells 3010 and 3021 lead to talents 1 and 2, each with a rate of 150. The results fit a rate
    // cut to whole percents after summing: 300 gives 3 percent, while 150 gives 1, not 1.5.
    const auto both = ConfTalent::GetTalentAddition({3010, 3021});
    EXPECT_EQ(both.Sum(S::AtkRate), 300);
    EXPECT_EQ(both.ApplyAtk(1000), 1030);  // 150 and 150 alone would each give 1010
    EXPECT_EQ(ConfTalent::GetTalentAddition({3010}).ApplyAtk(1000), 1010);
    EXPECT_EQ(ConfTalent::GetTalentAddition({3010, 3060}).ApplyAtk(1000), 1035);  // rate first, then points
    EXPECT_EQ(both.ApplyHp(1000), 1000);

    // the last talent with a skill names it, the highest level wins; a skill talent adds no stat
    const auto skills = ConfTalent::GetTalentAddition({3022, 3030});
    // Cell 3022 brings skill 5003 at level 2 and cell 3030 skill 5004 at level 1, so the name and
    // the level come from different talents.
    EXPECT_EQ(skills.passiveSkillId, 5004);
    EXPECT_EQ(skills.passiveSkillLevel, 2);
    EXPECT_EQ(skills.Sum(S::AtkNum), 0);
    EXPECT_EQ(ConfTalent::GetTalentAddition({3040, 12345}).power, 0);  // missing rows add nothing

    // The powers 10, 20 and 30 sum to 60. Row 305 scales that by 1.5 to 90; a rate of 0 or no
    // matching row leaves it at 60 instead of wiping it out.
    const std::vector<int> learned{3010, 3021, 3022};
    EXPECT_FLOAT_EQ(ConfTalent::GetTalentAddPower(learned, ConfTalentClassRelation::ForHero(30, 5).get()), 60.0f);
    EXPECT_FLOAT_EQ(ConfTalent::GetTalentAddPower(learned, ConfTalentClassRelation::ForHero(3, 5).get()), 90.0f);
    EXPECT_FLOAT_EQ(ConfTalent::GetTalentAddPower(learned, ConfTalentClassRelation::ForHero(3, 4).get()), 60.0f);
}

// What the reset window shows: the items given back and their gem price, from the constants now.
int ResetRefund(const std::vector<int>& learned) { return TalentResetPrice::Read().GivenBack(learned); }
// The price follows the items given back after rounding, not the items once spent, and one Read
// supplies the rates for both steps.
int ResetGemCost(const std::vector<int>& learned) {
    const TalentResetPrice price = TalentResetPrice::Read();
    return price.GemCost(price.GivenBack(learned));
}

TEST_F(TalentTree, ResetRefundsItemsAtTheReturnRate) {
    EXPECT_EQ(ResetRefund({3010, 3021, 3022}), 9);  // 12 x 0.8 = 9.6
    EXPECT_EQ(ResetGemCost({3010, 3021, 3022}), 14);  // 9 x 1.5 = 13.5, rounded up
    // Even with nothing learned the refund is held at 1 or more, and 1 x 1.5 = 1.5 is rounded up
    // to 2 gems.
    EXPECT_EQ(ResetRefund({}), 1);
    EXPECT_EQ(ResetGemCost({}), 2);
}

// A rate written with a decimal point is a rate, not a free reset; its fraction of a
// ten-thousandth is dropped.
TEST_F(TalentTree, ResetRatesReadAsFloatOrZero) {
    struct Case {
        const char *returnRate, *costRate;
        int refund, cost;
    };
    // Refunds round down and costs round up. In the second case 2500.5 reads as 2500, and 3 x 0.05
    // = 0.15 becomes 1 gem. A cost rate that reads 0 makes the reset free, as the minimum of 1
    // applies to the refund alone.
    const std::vector<Case> cases{{"7500.0", "15000.0", 9, 14},  // 12 x 0.75; 9 x 1.5 = 13.5 up
                                  {"2500.5", "500", 3, 1},       // 12 x 0.25 = 3; 3 x 0.05 up
                                  {"-8000", "15000", 1, 2},       // a negative rate reads 0
                                  {"abc", "15000", 1, 2},         // a malformed rate reads 0: at least 1 back
                                  {"8000", "x", 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.returnRate) + " " + c.costRate);
        LoadNamed<ConfConstants>({{{"sn", "RESET_TALENT_GRID_GEM_RETURN_RATE"}, {"value", c.returnRate}},
                                  {{"sn", "RESET_TALENT_GRID_GEM_COST_RATE"}, {"value", c.costRate}}});
        EXPECT_EQ(ResetRefund({3010, 3021, 3022}), c.refund);
        EXPECT_EQ(ResetGemCost({3010, 3021, 3022}), c.cost);
    }
    // Puts the suite's rates back, so the other tests hold in whatever order they run.
    LoadNamed<ConfConstants>({{{"sn", "RESET_TALENT_GRID_GEM_RETURN_RATE"}, {"value", "8000"}},
                              {{"sn", "RESET_TALENT_GRID_GEM_COST_RATE"}, {"value", "15000"}}});
}

}  // namespace
