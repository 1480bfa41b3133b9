/*
 * Pins the equipment arithmetic to exact integers: stat totals, power, roll grades, composed table
 * keys and the level-up preview. The results depend on single-precision rounding and on where
 * fractions are cut, so the expected values sit close to those edges, and one test checks that the
 * build does not fuse multiplies with adds. The formula tests share rows loaded once for their
 * suite and must leave them unchanged, while the level-up test loads its own equipment rows and
 * clears them afterwards.
 */
#include <gtest/gtest.h>

#include "NamedRows.h"
#include "config/rules/LevelWalk.h"
#include "config/tables/ConfDisenchantLoot.h"
#include "config/tables/ConfEquip.h"
#include "config/tables/ConfEquipAffix.h"
#include "config/tables/ConfEquipUpLevel.h"
#include "config/tables/ConfEquipUpgrade.h"
#include "config/tables/ConfQualityRatio.h"
#include "config/tables/ConfTalentGrid.h"
#include "config/tables/ConfTroopsUpLevel.h"

// Stays outside the unnamed namespace, which would give it internal linkage and keep it from
// linking to its definition.
float ContractionProbeProductPlus(float a, float b, float c);

namespace {

using table_fixture::LoadNamed;

// Columns left out of a row count as zero or absent, and several tests rely on that. The rows are
// loaded once before the suite's first test, so a test that reloaded or cleared these tables would
// break the ones after it.
class EquipFormula : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        LoadNamed<ConfEquip>({
            {{"sn", "1"}, {"star", "3"}, {"classA", "1"}, {"title", "1"}, {"maxTitle", "3"}, {"titleLv", "10|10|20"},
             {"power", "100"}, {"atk", "30"}, {"atkFloat", "10"}, {"atkUpLv", "1.25"}, {"atkUpTitle", "3.5"},
             {"defUpLv", "2"}, {"powerUpLv", "2.5"}, {"powerUpTitle", "10"}},
            // growth that lands a hair below a whole number: only separate rounding keeps it below
            {{"sn", "2"}, {"classA", "1"}, {"titleLv", "20"}, {"atk", "1"}, {"atkUpLv", "0.1"}},
            // a main stat of 0: its roll bonus would divide by zero
            {{"sn", "3"}, {"classA", "2"}, {"titleLv", "10"}, {"power", "50"}},
            {{"sn", "4"}, {"classA", "7"}, {"titleLv", "10"}, {"power", "50"}, {"atk", "30"}},
            {{"sn", "5"}, {"classA", "3"}, {"titleLv", "10"}, {"critical", "2"}, {"criFloat", "0"}},
        });
        LoadNamed<ConfEquipAffix>({
            {{"sn", "7"}, {"power", "20"}, {"atk", "5"}, {"atkUpLv", "0.75"}, {"atkUpTitle", "1.5"}, {"powerUpLv", "0.5"},
             {"powerUpTitle", "2"}},
            {{"sn", "8"}, {"defence", "4"}, {"defUpLv", "0.5"}},
        });
    }
    // Dereferences without a check, so the sn must be one of the rows loaded above.
    static const ConfEquip& Equip(int sn) { return *ConfEquip::Get(sn); }
    // Gives a raw pointer because the formulas accept null for equipment without an affix; the
    // cases below use affix 0 for that.
    static const ConfEquipAffix* Affix(int sn) { return ConfEquipAffix::Get(sn).get(); }
};

TEST(FloatContraction, TheBuildNeverFusesAMultiplyAndAnAdd) {
    // 1 + 2^-12 squared needs one bit more than a float holds; a fused add keeps it and leaves 2^-24.
    volatile float a = 1.0f + 0x1p-12f;
    // The product's extra 2^-24 is a tie that rounds to even, leaving 1 + 2^-11, which this
    // constant cancels to exactly 0. Volatile keeps the compiler from working out the values in
    // advance.
    volatile float c = -(1.0f + 0x1p-11f);
#if defined(__x86_64__) || defined(__i386__)
    // Without the instruction the result would be 0 whatever the build flags are, so a pass would
    // prove nothing.
    if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "no fused multiply-add on this machine";
#endif
    EXPECT_EQ(ContractionProbeProductPlus(a, a, c), 0.0f);
}

TEST_F(EquipFormula, TotalsAddBothRollsInSinglePrecisionAndTruncateAtTheWrittenPoints) {
    struct Case {
        int equip, stat, affix, rank, level;
        float basePro, affixPro;
        int expected;
        const char* why;
    };
    // The affix's growth is truncated apart from the equipment's. In the third case, affix 7 gives
    // trunc(0.75 x 10) = 7 for the finished rank and trunc(0.75 x 4 + 1.5) = 4 for the current
    // one. The equipment side is 32.5 + 4.5 + 1.25 x 4 + 3.5 + 12 = 57.5, and the sum of 68.5 is
    // cut to 68.
    const std::vector<Case> cases{
        {1, 1, 0, 1, 1, 35.7f, 2.6f, 38, "rank 1, level 1: trunc(B + A)"},
        {1, 1, 0, 3, 1, 30.0f, 0.0f, 61, "each completed rank's growth truncated: 12 + 12, then + 3.5 x 2"},
        {1, 1, 7, 2, 5, 32.5f, 4.5f, 68, "affix 7 + trunc(3 + 1.5); equipment 37 + 5 + 3.5 + 12"},
        {1, 2, 0, 2, 5, 30.0f, 4.5f, 0, "defence carried by neither row, though it grows per level"},
        {1, 2, 8, 1, 3, 32.0f, 4.5f, 41, "carried by the affix alone: 1 + (36.5 + 2 x 2)"},
        {1, 7, 7, 2, 5, 32.0f, 4.5f, 0, "no such stat"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Equip(c.equip).GetEquipStat(c.stat, Affix(c.affix), c.rank, c.level, c.basePro, c.affixPro), c.expected)
            << c.why;
    }
}

TEST_F(EquipFormula, BaseAndAffixPartsSplitTheTotal) {
    const ConfEquip& e = Equip(1);
    // 12 + (1.25 x 4 + 32.5 + 3.5) = 53; 7 + trunc(4.5) + 4.5 = 15.5
    EXPECT_EQ(e.GetEquipBaseValue(1, 2, 5, 32.5f), 53);
    // The affix roll joins after the growth is truncated: 7 + 4 + 4.5 = 15.5, cut to 15. Together
    // with the 53 above, this matches the total of 68 in the previous test.
    EXPECT_EQ(e.GetEquipAffixValue(1, Affix(7), 2, 5, 4.5f), 15);
    EXPECT_EQ(e.GetEquipAffixValue(1, nullptr, 2, 5, 4.5f), 0);
    // A stat the affix does not carry gives 0, even when a roll value is passed in.
    EXPECT_EQ(e.GetEquipAffixValue(2, Affix(7), 2, 5, 4.5f), 0);
    EXPECT_EQ(e.GetEquipBaseValue(2, 2, 5, 32.5f), 0);
    // 0.1f x 9 rounds to 0.9f before 1.0999999 is added: exactly 2 (a fused multiply-add gives 1.9999999)
    EXPECT_EQ(Equip(2).GetEquipBaseValue(1, 1, 10, 1.0999999f), 2);
}

TEST_F(EquipFormula, PowerCountsTheCumulativeLevelAndOnlyRollsAboveTheBase) {
    const ConfEquip& e = Equip(1);
    EXPECT_EQ(e.TotalLevel(1, 7), 7);
    // Adds the caps of the finished ranks to the current level: 10 + 5 here, and 10 + 10 + 5 for
    // rank 3. Power growth then counts the levels above the first, hence the 14 below.
    EXPECT_EQ(e.TotalLevel(2, 5), 15);
    EXPECT_EQ(e.TotalLevel(3, 5), 25);
    // Each point rolled above the main stat is worth power / main stat; a roll under the base
    // gives 0, not a deduction.
    EXPECT_FLOAT_EQ(e.RollBonus(35.0f), 5.0f * (100.0f / 30.0f));
    EXPECT_EQ(e.RollBonus(25.0f), 0.0f);
    // 2.5 x 14 + 100 + 10 + 16.67 = 161.67; with the affix + 7 + 20 + 2 + (6 - 5) x 20 / 5
    EXPECT_EQ(e.GetPower(nullptr, 2, 5, 35.0f, 0.0f), 161);
    EXPECT_EQ(e.GetPower(Affix(7), 2, 5, 35.0f, 6.0f), 194);
    EXPECT_EQ(e.GetPower(nullptr, 1, 1, 25.0f, 0.0f), 100);
    // no main stat, or none at all: no bonus and no division by zero
    EXPECT_EQ(Equip(3).RollBonus(40.0f), 0.0f);
    EXPECT_EQ(Equip(3).GetPower(Affix(8), 1, 1, 40.0f, 9.0f), 50);
    // classA picks the main stat, and 7 picks none, so the row's atk of 30 is not used.
    EXPECT_EQ(Equip(4).RollBonus(60.0f), 0.0f);
}

TEST_F(EquipFormula, RollGradesByTheTwoDigitsOfThePosition) {
    // Restates the expected bands independently of the table class. The digits 00 are the special
    // case: they stand for a full roll and get the best grade, while 01 gets none.
    const auto gradeOfDigits = [](int dd) {
        if (dd == 0) return 5;
        if (dd == 1) return 0;
        if (dd <= 21) return 1;
        if (dd <= 41) return 2;
        if (dd <= 60) return 3;
        if (dd <= 80) return 4;
        return 5;
    };
    for (int dd = 0; dd < 100; ++dd) {
        EXPECT_EQ(ConfQualityRatio::GradeOfPosition(static_cast<float>(dd) / 100.0f), gradeOfDigits(dd)) << dd;
    }
    EXPECT_EQ(ConfQualityRatio::GradeOfPosition(1.0f), 5);
    // Only the two digits after the point count: 1.3 is read as 30, and -0.25 as 25 without its
    // sign.
    EXPECT_EQ(ConfQualityRatio::GradeOfPosition(1.3f), 2);
    EXPECT_EQ(ConfQualityRatio::GradeOfPosition(-0.25f), 2);

    const ConfEquip& e = Equip(1);
    EXPECT_EQ(ConfQualityRatio::RollGrade(e, 1, 35, 30.0f), 5);   // at the base
    EXPECT_EQ(ConfQualityRatio::RollGrade(e, 1, 45, 40.0f), 5);   // at the top of the width
    EXPECT_EQ(ConfQualityRatio::RollGrade(e, 1, 35, 30.1f), 0);   // 0.01: no grade
    // The position is (33.5 - 30) / 10 = 0.35, which falls in the 22 to 41 band. The total of 35
    // does not enter the position, but a total of 0 skips the calculation, as the next check
    // shows.
    EXPECT_EQ(ConfQualityRatio::RollGrade(e, 1, 35, 33.5f), 2);
    EXPECT_EQ(ConfQualityRatio::RollGrade(e, 1, 0, 33.5f), 5);    // no total
    EXPECT_EQ(ConfQualityRatio::RollGrade(Equip(5), 3, 3, 2.5f), 0);  // no width to measure by
}

TEST_F(EquipFormula, KeysAreWrittenFromTheirParts) {
    using K = std::optional<int>;
    // The parts are joined as decimal digits, with the level padded to three places: 2, 1, 009.
    // The padding keeps levels 9 and 10 at the same key length.
    EXPECT_EQ(ConfEquipUpLevel::Key(2, 1, 9), K(21009));
    EXPECT_EQ(ConfEquipUpLevel::Key(2, 1, 10), K(21010));
    EXPECT_EQ(ConfEquipUpLevel::Key(3, 2, 7), K(32007));
    EXPECT_EQ(ConfEquipUpgrade::Key(3, 1, 20, 2), K(31202));
    EXPECT_EQ(ConfDisenchantLoot::Key(5, 3), K(53));
    EXPECT_EQ(ConfDisenchantLoot::Key(12, 3), K(123));
    // A missing first part is written as 1.
    EXPECT_EQ(ConfDisenchantLoot::Key(std::nullopt, 1), K(11));
    EXPECT_EQ(ConfDisenchantLoot::Key(std::nullopt, 2), K(12));
    // The middle part takes two digits, 3, 01, 2, while the first may grow longer, as in 21, 01,
    // 0.
    EXPECT_EQ(ConfTalentGrid::CellKey(3, 1, 2), K(3012));
    EXPECT_EQ(ConfTalentGrid::CellKey(2, 10, 1), K(2101));
    EXPECT_EQ(ConfTalentGrid::CellKey(21, 1, 0), K(21010));
    EXPECT_EQ(ConfTroopsUpLevel::Key(2, 5), K(205));
    EXPECT_EQ(ConfTroopsUpLevel::Key(2, 10), K(210));
    EXPECT_EQ(ConfTroopsUpLevel::Key(3, 15), K(315));
    // Equipment 1 lists three caps in titleLv, so rank 4 has neither a cap nor an upgrade row.
    EXPECT_EQ(Equip(1).RankCap(4), std::nullopt);
    EXPECT_EQ(Equip(1).UpgradeRow(4), nullptr);
}

TEST(EquipLevelUp, PreviewStopsAtTheFirstLevelThePoolCannotPayAndAtTheCap) {
    LoadNamed<ConfEquip>({{{"sn", "1"}, {"star", "2"}, {"classA", "1"}, {"titleLv", "4|6"}, {"atk", "10"}}});
    // Keys combine star, rank and level, so 22001 is star 2, rank 2, level 1. The 0 at 22002 comes
    // before rank 2's cap of 6, and the payable row after it shows that the walk really ends
    // there.
    LoadNamed<ConfEquipUpLevel>({
        {{"sn", "21001"}, {"upgradeExp", "10"}}, {{"sn", "21002"}, {"upgradeExp", "20"}},
        {{"sn", "21003"}, {"upgradeExp", "5"}}, {{"sn", "21004"}, {"upgradeExp", "0"}},
        {{"sn", "22001"}, {"upgradeExp", "10"}}, {{"sn", "22002"}, {"upgradeExp", "0"}},
        {{"sn", "22003"}, {"upgradeExp", "10"}},
    });
    const ConfEquip& e = *ConfEquip::Get(1);
    struct Case {
        int rank, level;
        std::int64_t exp;
        int level2;
        std::int64_t exp2;
    };
    for (const Case& c : std::vector<Case>{
             {1, 1, 9, 1, 9},       // not even the first level
             {1, 1, 35, 4, 0},      // 10 + 20 + 5 to the cap
             {1, 1, 29, 2, 19},     // level 3 is cheaper, but level 2's 20 is not paid
             {1, 4, 500, 4, 500},   // at the cap: no preview
             {2, 1, 1000, 2, 990},  // a last-level row ends the walk with experience left
         }) {
        // Each step pays the cost of the level being left. With 29 experience, level 1 takes 10
        // and leaves 19, which is short of the 20 for level 2, so the walk returns level 2 with 19
        // unspent.
        const LevelWalk walk = e.PreviewLevelUp(c.rank, c.level, c.exp);
        EXPECT_EQ(walk.level, c.level2) << c.rank << "/" << c.level << " with " << c.exp;
        EXPECT_EQ(walk.exp, c.exp2) << c.rank << "/" << c.level << " with " << c.exp;
    }
    ConfEquip::Clear();
    ConfEquipUpLevel::Clear();
}

}  // namespace
