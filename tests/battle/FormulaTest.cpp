/*
 * Holds the battle's damage, receive, heal and stat formulas to fixed figures. The tests build
 * units in code, hang buffs on them, pin the next random draw where a formula rolls, and compare
 * the result with a golden number. The damage formulas also leave their intermediates in static
 * fields of BattleUtils, so a check on those must directly follow the call it belongs to. The
 * random stream and the hurt type list are static too, hence the seeding before a rolled figure
 * and the clearing of the list after use. One damage vector also runs through a second build of
 * the same formulas, to show that its rounding matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "UnitFixture.h"
#include "battle/rules/BattleMath.h"
#include "battle/rules/BattleUtils.h"
#include "battle/skills/BattleSkill.h"
#include "config/rules/ImpactType.h"

// Declared by hand and outside the unnamed namespace: inside it this would name another, internal
// function and the link would fail. The parameter list has to stay equal to the definition's for
// the same reason.
int ContractedCommonHurt(const BattleHuman& h, int atk, int def, float fact, int heroNum, int elementDef, int combo,
                         float pvp);

namespace {

using IT = ImpactType;
const BattleRandomClass& kReason = BattleRandomType::SKILL_HURT_TARGET;

// Adds nothing to UnitTest; TEST_F needs a class of this name, as it also becomes the name of the
// suite.
class Formula : public UnitTest {};

// With atk = def and one hero the curve is 0.83^(3 / 5.45) = 0.9025; to the power 1.35 that is
// 0.87069, and x 100 / 3 gives 29.02. No combo scales it by 0.9, so 26.12 is cut to 26.
TEST_F(Formula, DamageVectorsWithAMiddleDraw) {
    TestUnit h;
    SeedNextDraw(1000, 500);
    EXPECT_EQ(BattleUtils::countCommonHurt(h, 100, 100, 1.0f, 1, 0, 0, 1.0f, BattleRandomType::GRID_ATTACK), 26);
    EXPECT_NEAR(BattleUtils::th1, 0.90252f, 1e-5f);
    EXPECT_NEAR(BattleUtils::atkXiao, 29.0231f, 1e-3f);

    // The call before used up the pinned draw, so it is pinned again. The skill base is the same
    // curve without the division by 3: 87.069.
    SeedNextDraw(1000, 500);
    EXPECT_EQ(BattleUtils::countCommonSkillHurt(100, 100, 1.0f, 0, 1.0f, kReason), 87);
    EXPECT_NEAR(BattleUtils::atkPu, 87.069f, 1e-3f);

    SeedNextDraw(1000, 500);
    EXPECT_EQ(BattleUtils::countSkillHurt(100, 100, 0, 100, 1.0f, 0, 0, 1.0f, kReason), 87);

    // r = 2: the exponent falls to def x 1.88 / atk = 0.94; a matching element adds 75 %.
    SeedNextDraw(1000, 500);
    // At r = 2 the curve gives 212.3; 1.5^0.94 = 1.464 raises it to 310.8 and the element to
    // 543.9. The flat 50 joins last and is not raised by the element: 593.9 is cut to 593. Adding
    // it earlier would give 631.
    EXPECT_EQ(BattleUtils::countSkillHurt(200, 100, 50, 150, 1.0f, 0, 1, 1.0f, kReason), 593);
    EXPECT_NEAR(BattleUtils::atkSkillXiu, BattleMath::Pow(1.5f, 0.94f), 1e-7f);
}

// The curve's powers are kept by input between calls: a sweep wide enough to share table places,
// asked twice in turn, gives each input its own curve every time and the intermediates of the last.
TEST_F(Formula, RepeatedAndCollidingInputsKeepTheirOwnCurve) {
    TestUnit h;
    // Works the curve out afresh in single precision, with the same grouping of operations,
    // because the comparison is exact: a regrouped product could round differently and fail. It
    // reads the static intermediates, so it only fits the call made just before.
    const auto expectCurve = [](int atk, int def, int n) {
        const float r = static_cast<float>(atk) / static_cast<float>(def);
        const float fn = static_cast<float>(n);
        const float th = BattleMath::Pow(0.83f, (r + 4.0f / (fn * fn + fn)) / (r / 20.0f + 5.4f));
        const float base = r < 0.1f ? th * 0.1f : (th * static_cast<float>(atk)) / static_cast<float>(def);
        EXPECT_EQ(BattleUtils::th1, th) << atk << "/" << def << " x" << n;
        EXPECT_EQ(BattleUtils::atkXiao, BattleMath::Pow(base, 1.35f) * 100.0f / 3.0f) << atk << "/" << def << " x" << n;
    };
    // The second pass asks for the same 100 inputs again, after other inputs may have taken their
    // places in the table. An entry returned without checking its whole input would show here as
    // another input's curve.
    for (int pass = 0; pass < 2; ++pass) {
        // Starts at 5 so that the sweep also enters the branch for ratios below 0.1 (5 / 100 =
        // 0.05); the next value, 25, is already above it.
        for (int atk = 5; atk <= 400; atk += 20) {
            for (int n = 1; n <= 5; ++n) {
                SeedNextDraw(1000, 500);
                BattleUtils::countCommonHurt(h, atk, 100, 1.0f, n, 0, 0, 1.0f, BattleRandomType::GRID_ATTACK);
                expectCurve(atk, 100, n);
            }
        }
    }
}

TEST_F(Formula, ARatioBelowOneTenthUsesATenthOfTheCurveBase) {
    TestUnit h;
    SeedNextDraw(1000, 500);
    BattleUtils::countCommonHurt(h, 5, 100, 1.0f, 1, 0, 0, 1.0f, BattleRandomType::GRID_ATTACK);
    EXPECT_EQ(BattleUtils::atkXiao, BattleMath::Pow(BattleUtils::th1 * 0.1f, 1.35f) * 100.0f / 3.0f);
    // Makes sure that the check above can tell the two apart: with the real ratio of 0.05 the
    // figure would be a different one.
    EXPECT_NE(BattleUtils::atkXiao, BattleMath::Pow(BattleUtils::th1 * 0.05f, 1.35f) * 100.0f / 3.0f);
}

// The results are cut, not rounded: 29.0231 x 0.9 / 1.75 = 14.93 gives 14, and 29.0231 x 1.4 =
// 40.63 gives 40.
TEST_F(Formula, CombosElementDefenceAndDamageChangeScaleTheCommonHit) {
    TestUnit h;
    auto change = Buff({.type = IT::HURT_DAMAGE_CHANGE, .rate = {50}}, &h);
    struct Case {
        int combo, elementDef;
        bool changed;
        int expected;
    };
    // 29.0231 x (0.9 + 0.1 x combo) / (1 + 0.75 x elementDef / 100) [x 1.5]
    for (const Case& c : std::vector<Case>{{0, 0, false, 26}, {5, 0, false, 40}, {0, 100, false, 14}, {0, 0, true, 39}}) {
        // The unit is shared by all rows, so the buff of an earlier row must not stay on it.
        h.buffs.clear();
        if (c.changed) h.buffs.push_back(change);
        SeedNextDraw(1000, 500);
        EXPECT_EQ(BattleUtils::countCommonHurt(h, 100, 100, 1.0f, 1, c.elementDef, c.combo, 1.0f,
                                               BattleRandomType::GRID_ATTACK),
                  c.expected)
            << c.combo << " " << c.elementDef << " " << c.changed;
    }
}

// A combo step of 0.1 x 3 is not exact in single precision: the sum rounds once more as written.
TEST_F(Formula, ABuildThatFusesMultiplyAndAddLosesAGoldenVector) {
    TestUnit h;
    SeedNextDraw(1000, 412);
    EXPECT_EQ(BattleUtils::countCommonHurt(h, 1237, 100, 1.0f, 1, 0, 3, 1.0f, BattleRandomType::GRID_ATTACK), 643);
#if defined(__x86_64__) || defined(__i386__)
    // The contracted build may hold instructions that a processor without them cannot run. The
    // skip leaves the test here, after the golden vector of the normal build has been checked.
    if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "no fused multiply-add on this machine";
#endif
    // Pins the same draw as before, so that the two builds differ in nothing but rounding: 643
    // against 642.
    SeedNextDraw(1000, 412);
    EXPECT_EQ(ContractedCommonHurt(h, 1237, 100, 1.0f, 1, 0, 3, 1.0f), 642);
}

// The number of draws is part of a formula's contract: the stream is sequential, so one draw more
// or less shifts every later roll of the battle, even when the figure itself comes out right.
TEST_F(Formula, EachFormulaDrawsExactlyItsRolls) {
    TestUnit mine, target;
    auto count = [](auto&& f) {
        const int before = RandomBattle::randomNum;
        f();
        return RandomBattle::randomNum - before;
    };
    const ConfImpact* c = nullptr;
    // A percentage of 0 skips the rolled base altogether; what is left is the flat value times the
    // factor, 40 x 1.5 = 60.
    EXPECT_EQ(count([&] { BattleUtils::countSkillHurt(100, 100, 40, 0, 1.5f, 0, 0, 1.0f, kReason); }), 0);
    EXPECT_EQ(BattleUtils::countSkillHurt(100, 100, 40, 0, 1.5f, 0, 0, 1.0f, kReason), 60);
    // Rolls even for a unit without buffs, and leaves the impact pointer untouched when it answers
    // false.
    EXPECT_EQ(count([&] { EXPECT_FALSE(BattleUtils::IsDamage(mine, IT::NORMAL_ATTACK_DAMAGE, c)); }), 1);
    EXPECT_EQ(c, nullptr);
    // An empty team still costs its roll; an early return for it would shift the stream.
    EXPECT_EQ(count([&] { EXPECT_FALSE(BattleUtils::IsCrit(std::vector<TestUnit*>{}, kReason)); }), 1);
    // Without a receive buff there is nothing to take a share of the base, so the base is not
    // rolled.
    EXPECT_EQ(count([&] { BattleUtils::GetNormalAttackReceive(mine, target, 1.0f, 1.0f, 0); }), 0);
    EXPECT_EQ(count([&] { BattleUtils::GetGridHitAttackReceive(mine, target, 1.0f, 0, 0, 1.0f, 0); }), 0);
    // One draw for the base however many receive buffs there are.
    mine.buffs.push_back(Buff({.type = IT::NORMAL_ATTACK_RECEIVE, .num = {1}, .rate = {10}}, &mine));
    mine.buffs.push_back(Buff({.type = IT::NORMAL_ATTACK_RECEIVE, .num = {2}, .rate = {20}}, &mine));
    EXPECT_EQ(count([&] { BattleUtils::GetNormalAttackReceive(mine, target, 1.0f, 1.0f, 0); }), 1);
    EXPECT_EQ(count([&] { BattleUtils::GetGridHitAttackReceive(mine, target, 1.0f, 0, 0, 1.0f, 0); }), 1);
    EXPECT_EQ(count([&] { BattleUtils::isHit(250, 3, kReason); }), 1);
    EXPECT_EQ(count([&] { BattleUtils::isSucces(0, kReason); }), 1);
    EXPECT_EQ(count([&] { BattleUtils::IsCrit(mine, kReason); }), 1);
    // The reason of the buff rolls is the stream's own.
    const auto randoms = Entries(BattleLogType::Random);
    // The first entry belongs to the IsDamage call, as the skill hits before it, with their
    // percentage of 0, drew nothing.
    EXPECT_EQ(randoms.at(0).at(0), BattleRandomType::IS_BUFF_DAMGE.reason);
}

TEST_F(Formula, ReceivesTakeTheirBaseOnceAndAddEachBuffsShare) {
    TestUnit mine, target;
    mine.buffs.push_back(Buff({.type = IT::NORMAL_ATTACK_RECEIVE, .num = {1}, .rate = {10}}, &mine));
    mine.buffs.push_back(Buff({.type = IT::NORMAL_ATTACK_RECEIVE, .num = {2}, .rate = {20}}, &mine));
    SeedNextDraw(1000, 500);
    // The shares are cut one by one: 10 % of 87 is 8, plus 1, and 20 % is 17, plus 2, together 28.
    // Summing the rates first would give 26 + 3 = 29.
    EXPECT_EQ(BattleUtils::GetNormalAttackReceive(mine, target, 1.0f, 1.0f, 0), 8 + 1 + 17 + 2);  // base 87
    mine.buffs.push_back(Buff({.type = IT::SKILL_ATTACK_RECEIVE, .num = {5}, .rate = {15}}, &mine));
    // The two normal attack buffs still on the unit do not count here: 15 % of 333 is cut to 49,
    // plus 5.
    EXPECT_EQ(BattleUtils::GetSkillAttackReceive(mine, 333), 49 + 5);
}

TEST_F(Formula, SmallRulesOfTheSkillCode) {
    TestUnit t(5000);
    EXPECT_EQ(BattleUtils::RateSkillHurt(5000, 10), 500);
    // Hit points beyond 32 bits and a product that overflows wrap as the server's arithmetic does.
    EXPECT_EQ(BattleUtils::RateSkillHurt(300'000'000, 10), -12949672);
    // 3,000,000,000 becomes -1,294,967,296 in 32 bits; times 10 it wraps again to -64,771,072, and
    // a hundredth of that, cut toward zero, is -647,710.
    EXPECT_EQ(BattleUtils::RateSkillHurt(3'000'000'000LL, 10), -647710);
    auto behead = MakeImpact({.data1 = 50, .data2 = 200});
    t.hp = 2500;
    // At exactly half of the 5000 hit points the rate of 80 is doubled by data2; one point lower,
    // below, it stays as it was.
    EXPECT_EQ(BattleUtils::BeheadRate(t, 80, *behead), 160);
    t.hp = 2499;
    EXPECT_EQ(BattleUtils::BeheadRate(t, 80, *behead), 80);
    EXPECT_EQ(BattleUtils::AddAtkWithDeadfriend(2, 80, *MakeImpact({.data1 = 15})), 110);
    t.maxPower = 300;
    t.power = 100;
    // Multiplies before it divides: 100 x 90 / 300 = 30. A whole percentage taken first, 33 % of
    // 90, would be cut to 29.
    EXPECT_EQ(BattleUtils::GetPowerPercent(t, *MakeImpact({.type = IT::DAMAGE_POWER_PERCENT, .data1 = 90})), 30);
    EXPECT_EQ(BattleUtils::GetPowerPercent(t, *MakeImpact({.type = IT::DAMAGE_PERCENT, .data1 = 90})), 0);
    // The level counts from 1, so level 2 reads the second entries: 30 % of 333 is cut to 99, plus
    // 4.
    EXPECT_EQ(BattleUtils::GetDamageRecive(333, *MakeImpact({.num = {0, 4}, .rate = {0, 30}}), 2), 103);
}

TEST_F(Formula, ElementRulesAndTheirMasks) {
    TestUnit h;
    // The mask is tested bit by bit against buffGroup2: 4 has no bit in common with 2, so the buff
    // counts, but shares one with 6, so it is passed over.
    h.buffsHide.push_back(Buff({.type = IT::PROTECT_RED, .buffGroup2 = 4}, &h));
    EXPECT_TRUE(BattleUtils::IsElementProtectBuff(h, 1, 2));
    EXPECT_FALSE(BattleUtils::IsElementProtectBuff(h, 1, 6));  // passed in the hidden list
    h.buffs.push_back(Buff({.type = IT::PROTECT_RED, .buffGroup2 = 4}, &h));
    EXPECT_TRUE(BattleUtils::IsElementProtectBuff(h, 1, 6));  // a visible one ignores the mask
    EXPECT_FALSE(BattleUtils::IsElementProtectBuff(h, 2, 0));

    TestUnit bare;
    EXPECT_EQ(BattleUtils::GetElementCounterNum(bare, 1, 0), -1);
    bare.buffsHide.push_back(Buff({.type = IT::PROTECT_COUNTER_GREEN, .rate = {0}}, &bare));
    // A counter with a rate of 0 reads like none at all, and does not hide the one behind it in
    // the list.
    EXPECT_EQ(BattleUtils::GetElementCounterNum(bare, 2, 0), -1);
    bare.buffsHide.push_back(Buff({.type = IT::PROTECT_COUNTER_GREEN, .rate = {25}}, &bare));
    EXPECT_EQ(BattleUtils::GetElementCounterNum(bare, 2, 0), 25);

    TestUnit owner, minion;
    minion.IsMinion = true;
    // A minion's element defence comes from its owner's buffs; the minion carries none here.
    minion.owner = &owner;
    owner.buffs.push_back(Buff({.type = IT::BLUE_DEFEND_BUFF, .rate = {40}}, &owner));
    EXPECT_EQ(BattleUtils::GetElementDef(minion, 3, -1), 40);
    EXPECT_EQ(BattleUtils::GetElementDef(minion, 2, -1), 0);

    // The place in the list is the element: 27 stands at place 2, so only element 2 matches.
    // Element 9 lies past the end and must give 0.
    ImpactType::IMPACT_HURT_LIST = {0, 26, 27, 28, 29, 30};
    EXPECT_EQ(BattleUtils::GetElementExtraDamage(27, 2), 1);
    EXPECT_EQ(BattleUtils::GetElementExtraDamage(27, 3), 0);
    EXPECT_EQ(BattleUtils::GetElementExtraDamage(27, 9), 0);
    // The list is static; left filled, these entries would reach whichever test runs next.
    ImpactType::IMPACT_HURT_LIST.clear();
    EXPECT_EQ(BattleUtils::GetElementExtraLastHurt(*MakeImpact({.type = IT::EXTRA_LASTHURT_3, .data1 = 30}), 3), 30);
    EXPECT_EQ(BattleUtils::GetElementExtraLastHurt(*MakeImpact({.type = IT::EXTRA_LASTHURT_3, .data1 = 30}), 2), 0);
}

// The skills' shared figures, which only the casts call.
struct SkillFigures : BattleSkill {
    using BattleSkill::MaxHpHeal;
    using BattleSkill::ReviveHp;
    using BattleSkill::ReviveHpOfProduct;
};

TEST_F(Formula, HitPointProductsPastTwoToTheSixtyThreeWrapIn64Bits) {
    // The heal, the revive and the buffed maximum multiply the 64-bit maximum by a rate: at 2^40
    // hit points a rate of 2^24 + 1 wraps the product to 2^40, the figure computed today, where a
    // plain product is left to the compiler (the sanitized tree stops on it).
    struct Row {
        std::int32_t rate;
        // The heal keeps only the low 32 bits. 2^40 has none set, which leaves the flat 5; in the
        // second row 10,995,116,277 becomes -1,889,785,611, plus 5.
        std::int32_t heal;
        // Both revives pass through single precision, whose step at this size is 1024, so
        // 10,995,116,277 comes out as 10,995,116,032.
        std::int64_t reviveOfProduct, reviveOfQuotient;
        std::int32_t buffRate;  // the maximum's factor is 100 + this
        std::int64_t buffedMax;
    };
    constexpr std::int64_t hp = 1LL << 40;
    const std::vector<Row> rows{
        {100, 5, 1'099'511'627'776, 1'099'511'627'776, 100, 2 * hp},
        {16'777'217, -1'889'785'606, 10'995'116'032, 10'995'116'032, 16'777'117, 10'995'116'277},
    };
    for (const Row& r : rows) {
        TestUnit h(hp);
        const auto row = MakeImpact({.type = IT::MAX_HP, .num = {5}, .rate = {r.rate}});
        EXPECT_EQ(SkillFigures::MaxHpHeal(h, *row, 1), r.heal) << r.rate;
        EXPECT_EQ(SkillFigures::ReviveHpOfProduct(h, *row, 1), r.reviveOfProduct) << r.rate;
        EXPECT_EQ(SkillFigures::ReviveHp(h, *row, 1, false), r.reviveOfQuotient) << r.rate;
        // Added last, so that the heal and the revives above are taken from a unit without buffs.
        h.buffs.push_back(Buff({.type = IT::MAX_HP, .num = {0}, .rate = {r.buffRate}}, &h));
        EXPECT_EQ(BattleUtils::getMaxHp(h), r.buffedMax) << r.rate;
    }
}

TEST_F(Formula, StatsUnderBuffs) {
    TestUnit h(1000, 100, 100);
    h.buffs.push_back(Buff({.type = IT::MAX_HP, .num = {50}, .rate = {10}}, &h));
    h.buffs.push_back(Buff({.type = IT::MAX_HP, .num = {50}, .rate = {10}}, &h));
    // Rates and flat parts are summed before they are applied: 1000 x 1.2 + 100. One buff upon the
    // other would give 1315.
    EXPECT_EQ(BattleUtils::getMaxHp(h), 1300);

    TestUnit zero(1000, 0, 0);
    // Attack and defence never fall below 1 here, even from a base of 0.
    EXPECT_EQ(BattleUtils::getAtk(zero, false), 1);
    EXPECT_EQ(BattleUtils::getDef(zero, false, -1), 1);

    TestUnit a(1000, 100, 100);
    a.buffs.push_back(Buff({.type = IT::SHITAILONG_ATK, .data1 = 50, .rate = {80}}, &a));
    a.buffs.push_back(Buff({.type = IT::ATK_BUFF, .rate = {10}}, &a));
    EXPECT_EQ(BattleUtils::getAtk(a, false), 150);
    // The flag leaves the first buff out, and only the 10 % remains. With it the result is 150,
    // not the 190 that both rates would add up to.
    EXPECT_EQ(BattleUtils::getAtk(a, true), 110);

    TestUnit d(1000, 100, 100);
    d.buffs.push_back(Buff({.type = IT::DEF_BUFF, .buffGroup2 = 4, .num = {5}, .rate = {20}}, &d));
    EXPECT_EQ(BattleUtils::getDef(d, false, 6), 100);
    EXPECT_EQ(BattleUtils::getDef(d, false, 2), 125);
    // -1 stands for no mask and not for all bits set, which would pass over this buff as 6 does.
    // Unlike element protection, defence applies the mask to visible buffs too.
    EXPECT_EQ(BattleUtils::getDef(d, false, -1), 125);
    d.buffs.push_back(Buff({.type = IT::SPECIAL_DEFEND_BUFF, .num = {3}, .rate = {10}}, &d));
    EXPECT_EQ(BattleUtils::getDef(d, false, -1), 125);
    // Only the flag lets the special buff in: 100 x 1.3 + 5 + 3.
    EXPECT_EQ(BattleUtils::getDef(d, true, -1), 138);

    TestUnit hit;
    hit.buffs.push_back(Buff({.type = IT::HIT_BUFF, .rate = {30}}, &hit));
    hit.EquipProperty.EquipAccur = 10;
    // 100 + 30 + 10 is capped at 100. The special skill's figure has no such cap and leaves the
    // equipment's accuracy out: 130.
    EXPECT_EQ(BattleUtils::getHit(hit), 100);
    EXPECT_EQ(BattleUtils::getSpecialSkillHit(hit), 130);
    hit.buffs.push_back(Buff({.type = IT::HIT_BUFF, .rate = {-60}}, &hit));
    EXPECT_EQ(BattleUtils::getHit(hit), 80);
}

TEST_F(Formula, PowerGainsAndHeals) {
    TestUnit h;
    EXPECT_EQ(BattleUtils::getAddPower(h, 7.0f), 7);
    h.buffs.push_back(Buff({.type = IT::POWER_PERCENT, .rate = {50}}, &h));
    EXPECT_EQ(BattleUtils::getAddPower(h, 7.0f), 10);
    h.buffs.push_back(Buff({.type = IT::LIMIT_POWER}, &h));
    h.buffs.push_back(Buff({.type = IT::POWER_PERCENT, .rate = {50}}, &h));
    // The limit wins over any percentage, whether that was added before or after it.
    EXPECT_EQ(BattleUtils::getAddPower(h, 7.0f), 0);

    TestUnit c(2000);
    auto receive = Buff({.type = IT::RECOVER, .num = {0}, .rate = {10}}, &c);
    c.buffs.push_back(Buff({.type = IT::CURE_PERCENT, .num = {35}, .rate = {50}}, &c));
    c.ReviceAdd = -200;
    // The flat 35 stands outside the percentage: it is still healed when ReviceAdd eats up the
    // rest. Without that, 10 % of 2000 is 200, x 1.5 = 300, plus 35.
    EXPECT_EQ(BattleUtils::getCureMax(c, *receive), 35);
    c.ReviceAdd = 0;
    EXPECT_EQ(BattleUtils::getCureMax(c, *receive), 35 + 300);
}

TEST_F(Formula, ReflectManaOnlyBelowFullPower) {
    TestUnit h;
    h.maxPower = 100;
    h.buffs.push_back(Buff({.type = IT::HURT_ADD_MANA, .data1 = 5, .data2 = 3}, &h));
    // The query has effects: a true answer adds power and counts the hit. The first call gives 5,
    // the second 5 + 3, so calling it once more just to look would change the battle.
    EXPECT_TRUE(BattleUtils::IsHaveBuff_ReflectGetMana(h));
    EXPECT_TRUE(BattleUtils::IsHaveBuff_ReflectGetMana(h));
    EXPECT_EQ(h.power, 5 + 8);
    EXPECT_EQ(h.RoundHitReflectNum, 2);
    h.power = 100;
    EXPECT_FALSE(BattleUtils::IsHaveBuff_ReflectGetMana(h));
    // A refused gain is not counted either.
    EXPECT_EQ(h.RoundHitReflectNum, 2);
}

// Buff sums past 2^31 wrap as the server's 32-bit sums do: two buffs at INT32_MAX add up to -2.
TEST_F(Formula, BuffSumsPastTwoToTheThirtyOneWrap) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t type;
        std::int32_t num, rate;
        std::function<std::int32_t(TestUnit&)> stat;
        std::int32_t expected;
    };
    // Critical and element defence start from 0 and end at -2, so these sums are not held at zero;
    // the hit figures start from 100 and end at 98.
    const Case cases[] = {
        // f = -2, p = 100 - 2: -2 + 98 x 100 / 100
        {"attack", IT::ATK_BUFF, kMax, kMax, [](TestUnit& h) { return BattleUtils::getAtk(h, false); }, 96},
        {"defence", IT::DEF_BUFF, kMax, kMax, [](TestUnit& h) { return BattleUtils::getDef(h, false, 0); }, 96},
        {"hit", IT::HIT_BUFF, 0, kMax, [](TestUnit& h) { return BattleUtils::getHit(h); }, 98},
        {"critical", IT::CRIT_BUFF, 0, kMax, [](TestUnit& h) { return BattleUtils::GetCritNum(h); }, -2},
        {"special hit", IT::SKILL_MISS, 0, kMax, [](TestUnit& h) { return BattleUtils::getSpecialSkillHit(h); }, 98},
        // each buff gives 100 + INT32_MAX; two of them 2 x (2^31 + 99) - 2^32
        {"skill receive", IT::SKILL_ATTACK_RECEIVE, kMax, 100,
         [](TestUnit& h) { return BattleUtils::GetSkillAttackReceive(h, 100); }, 198},
        {"cure", IT::CURE_PERCENT, kMax, 0,
         [this](TestUnit& h) { return BattleUtils::getCureMax(h, *Buff({.type = IT::RECOVER, .rate = {100}}, &h)); },
         -2 + 100},
        {"elements", IT::RED_DEFEND_BUFF, 0, kMax, [](TestUnit& h) { return BattleUtils::GetElementDef(h, 1, 0); }, -2},
    };
    for (const Case& c : cases) {
        // A new unit for each case, so that no buff carries over into the next sum.
        TestUnit h(100, 100, 100);
        for (int i = 0; i < 2; ++i) h.buffs.push_back(Buff({.type = c.type, .num = {c.num}, .rate = {c.rate}}, &h));
        EXPECT_EQ(c.stat(h), c.expected) << c.name;
    }
    ImpactRow friends{.data1 = 1};
    // One fallen friend adds 1 to INT32_MAX, which wraps to the smallest 32-bit value.
    EXPECT_EQ(BattleUtils::AddAtkWithDeadfriend(1, kMax, *MakeImpact(friends)), std::numeric_limits<std::int32_t>::min());
}

}  // namespace
