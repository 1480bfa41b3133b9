/*
 * Runs SkillPasses::Choose over a few skill rows and hand-built units, and checks who each pass
 * picks and which random draws it costs. The fixture reloads both tables before each test, because
 * skills refer to impacts by sn and the rows sit in shared table storage. A RecordingStream has to
 * exist before the choice is made, since it supplies the scripted answers and records the draws.
 * The last tests leave passes aside and check timing, maze start lists and per-level values on the
 * rows themselves.
 */
#include <gtest/gtest.h>

#include "RecordingStream.h"
#include "RuleTables.h"
#include "TargetUnit.h"
#include "config/rules/SkillPasses.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"

namespace {

using testconf::Row;

using testconf::IdsOf;
using testconf::Unit;

// Impacts: 1 damage, 2 revive, 3 chain of certain hits (up to 3), 4 bullets and a long delay,
// 5 life steal. Skills pair them with selector codes.
class SkillRules : public ::testing::Test {
protected:
    // Selectors and impacts are lists split at "|" and paired by position: skill 10 runs code 9
    // and then code 1, both with impact 1. Impact 99 in skill 13 has no row, and a test below
    // depends on that gap.
    void SetUp() override {
        tables.Load<ConfImpact>({
            {{"sn", "1"}, {"type", "1"}, {"delayTime", "300"}, {"delayEffect", "50"}, {"delayEffect2", "25"}},
            {{"sn", "2"}, {"type", "18"}},
            {{"sn", "3"}, {"type", "1"}, {"data1", "100"}, {"data2", "3"}},
            {{"sn", "4"}, {"type", "1"}, {"bulletID", "7|8"}, {"delayTime", "900"}},
            {{"sn", "5"}, {"type", "52"}},
        });
        tables.Load<ConfSkill>({
            {{"sn", "10"}, {"targetEnemy", "9|1"}, {"impactEnemy", "1|1"}},
            {{"sn", "11"}, {"targetFriend", "3"}, {"impactFriend", "2"}},
            {{"sn", "12"}, {"targetEnemy", "4|1"}, {"impactEnemy", "1|1"}},
            {{"sn", "13"}, {"targetFriend", "1|4"}, {"impactFriend", "99|1"}},
            {{"sn", "14"}, {"targetEnemy", "18"}, {"impactEnemy", "3"}},
            {{"sn", "15"}, {"targetEnemy", "1|1"}, {"impactEnemy", "1|4"}, {"targetFriend", "4|4"},
             {"impactFriend", "1|5"}, {"bulletTime", "600"}},
            {{"sn", "16"}, {"targetEnemy", "3|1"}, {"impactEnemy", "1"}},
            {{"sn", "17"}},
            {{"sn", "18"}, {"targetFriend", "6"}, {"impactFriend", "1"}},
        });
    }

    testconf::RuleTables tables;
    Unit a{1, 300}, b{2, 100}, c{3, 100};
    Unit hero{9, 500}, fallen1{7, 0}, fallen2{8, 0};
    std::vector<Unit*> enemies{&a, &b, &c};
    std::vector<Unit*> living{&hero}, dead{&fallen1, &fallen2};

    // A null anchor is replaced by hero, so this helper cannot express a cast without a caster;
    // that test calls SkillPasses::Choose directly.
    SkillPasses::Plan<Unit> Choose(int skill, Unit* selected = nullptr, Unit* anchor = nullptr) {
        return SkillPasses::Choose(*ConfSkill::Get(skill), enemies, living, dead, selected, anchor ? anchor : &hero);
    }
};

TEST_F(SkillRules, ALowestHpPassSelectsTheTargetOfTheNextPass) {
    RecordingStream stream;
    const auto plan = Choose(10);
    ASSERT_EQ(plan.passes.size(), 2u);
    EXPECT_EQ(IdsOf(plan.passes[0].units), std::vector<int>{2});  // 100 twice: the earlier
    EXPECT_EQ(IdsOf(plan.passes[1].units), std::vector<int>{2});
    EXPECT_EQ(plan.selectedTarget, &b);
    // Code 1 draws when nothing is selected, so an empty draw list shows that the second pass
    // reused b.
    EXPECT_TRUE(stream.draws.empty());
}

TEST_F(SkillRules, ReviveChoosesAmongTheDeadOnly) {
    RecordingStream stream;
    const auto plan = Choose(11);
    ASSERT_EQ(plan.passes.size(), 1u);
    // Impact 2 has type 18, which switches the candidates to the dead list: hero, id 9, is absent.
    EXPECT_EQ(IdsOf(plan.passes[0].units), (std::vector<int>{7, 8}));
}

TEST_F(SkillRules, AnOwnSideCodeOnTheEnemyPassChoosesNobodyAndKeepsTheTarget) {
    // The answer is a zero-based index into enemies: 2 picks c, whose id is 3.
    RecordingStream stream({2});
    const auto plan = Choose(12);
    EXPECT_TRUE(plan.passes[0].units.empty());
    EXPECT_EQ(IdsOf(plan.passes[1].units), std::vector<int>{3});  // drawn: nothing was selected
    ASSERT_EQ(stream.draws.size(), 1u);
    EXPECT_EQ(stream.draws[0].reason, RandomBattleHook::SELECT_TARGET);
}

TEST_F(SkillRules, AFriendPassWithoutItsImpactRowIsSkippedWithoutADraw) {
    RecordingStream stream;
    const auto plan = Choose(13);
    // The pair naming impact 99 leaves no empty entry behind, so index 0 is the row's second pair,
    // code 4 with impact 1.
    ASSERT_EQ(plan.passes.size(), 1u);
    EXPECT_EQ(plan.passes[0].impactSn, 1);
    EXPECT_EQ(IdsOf(plan.passes[0].units), std::vector<int>{9});
    EXPECT_TRUE(stream.draws.empty());
}

TEST_F(SkillRules, FollowUpHitsComeFromThePairedImpactRow) {
    // The first 0 picks a. Then each roll of 0 passes the chance of 100 and is followed by a pick:
    // 1 is b, 2 is c, 0 is a again. A unit may be hit twice, and no roll follows the third hit.
    RecordingStream stream({0, 0, 1, 0, 2, 0, 0});
    const auto plan = Choose(14);
    EXPECT_EQ(IdsOf(plan.passes[0].units), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(stream.draws.size(), 7u);  // main pick, then a roll and a pick per hit
}

TEST_F(SkillRules, NoOpponentsMeansNoPasses) {
    RecordingStream stream;
    enemies.clear();
    const auto plan = Choose(15);
    EXPECT_TRUE(plan.noOpponents);
    // Skill 15 has friend pairs too, so an empty plan means they are dropped along with the enemy
    // ones.
    EXPECT_TRUE(plan.passes.empty());
    EXPECT_TRUE(ConfSkill::Get(17)->targetEnemy.empty());
    EXPECT_TRUE(Choose(17).passes.empty());
}

TEST_F(SkillRules, ACasterlessSkillAnchorsItsFriendPassesOnTheSelectedTarget) {
    RecordingStream stream;
    const auto plan = SkillPasses::Choose(*ConfSkill::Get(15), enemies, living, dead, &c, static_cast<Unit*>(nullptr));
    ASSERT_EQ(plan.passes.size(), 4u);
    // Enemy passes come first, so index 2 is the first friend pair, code 4, which would normally
    // choose the caster.
    EXPECT_EQ(IdsOf(plan.passes[2].units), std::vector<int>{3});
}

TEST_F(SkillRules, SpecialImpactsAndTiming) {
    const ConfSkill& skill = *ConfSkill::Get(15);
    ASSERT_TRUE(skill.BulletImpact());
    EXPECT_EQ(skill.BulletImpact()->sn, 4);
    ASSERT_TRUE(skill.LifeStealImpact());
    EXPECT_EQ(skill.LifeStealImpact()->sn, 5);
    EXPECT_EQ(ConfSkill::Get(10)->BulletImpact(), nullptr);
    // A null entry is passed over, and the largest delay counts, not the sum.
    EXPECT_EQ(ConfSkill::MaxImpactDelay({ConfImpact::Get(1).get(), ConfImpact::Get(4).get(), nullptr}), 900);
    // 300 + 50 + 25: the delay and both effect delays add up.
    EXPECT_EQ(ConfImpact::Get(1)->TotalDelay(), 375);

    struct Case {
        ConfSkill::CompletionInput in;
        float expected;
    };
    // The first value and the second are added to the bullet time of 600, and the third is
    // subtracted. A cleared wave adds 1000, an enemy's common attack 200, a minion's 50. The fifth
    // case is 375 + 600 - 500 + 200 = 675.
    const std::vector<Case> cases{
        {{375, 0, 0, false, false, false}, 975.0f},
        {{375, 0, 0, true, false, false}, 1975.0f},   // the cast cleared the wave
        {{375, 0, 0, false, true, false}, 1175.0f},   // an enemy's common attack
        {{375, 0, 0, false, true, true}, 1025.0f},    // a minion's
        {{375, 0, 500, false, true, false}, 675.0f},  // the last enemy to act
        {{375, 120, 0, false, false, false}, 1095.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skill.CompletionDelay(c.in), c.expected);
    }
}

TEST_F(SkillRules, MazeStartLists) {
    // Skill 15 has pairs for both sides and lands in both lists, in input order; 404 has no row
    // and is dropped.
    const auto lists = ConfSkill::SplitMazeStartSkills({15, 11, 10, 404});
    EXPECT_EQ(lists.friendSide, (std::vector<int>{15, 11}));
    EXPECT_EQ(lists.enemySide, (std::vector<int>{15, 10}));
    EXPECT_EQ(ConfSkill::Find(0), nullptr);
    EXPECT_EQ(ConfSkill::Find(404), nullptr);
}

TEST_F(SkillRules, PerLevelValuesReadAtLevelLessOne) {
    tables.Load<ConfImpact>({{{"sn", "1"}, {"num", "10|20|30"}, {"rate", "100|110"}, {"talentRate", ""}}});
    const ConfImpact& impact = *ConfImpact::Get(1);
    EXPECT_EQ(impact.NumAt(3), 30);
    EXPECT_EQ(impact.RateAt(2), 110);
    EXPECT_EQ(impact.RateAt(3), 0);  // beyond the list: a logged miss, not a read past it
    EXPECT_EQ(impact.NumAt(0), 0);
    // The text decides which list is read: a "%" after the placeholder takes the rate, 100, and
    // without it the number, 10.
    EXPECT_EQ(impact.TipValue(1, "deals {0}% damage"), 100);
    EXPECT_EQ(impact.TipValue(1, "deals {0} damage"), 10);
    EXPECT_EQ(impact.TalentChance(1), std::nullopt);  // an empty list always lands
}

}  // namespace
