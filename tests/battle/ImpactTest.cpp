/*
 * Runs the impact handlers for power, buffs, debuffs and attack rounds directly on bare units,
 * without a skill around them. Execute and ExecuteNoMovie return a callable, which the tests
 * invoke at once with the trailing parentheses; LogicFun gives the bare result. Every such run
 * gets a step of one shared join, and the join's callback raises completed, so a handler that
 * forgets to finish shows as a wrong count. The view hooks write to effects, and the random
 * counter tells how many draws a handler made.
 */
#include <gtest/gtest.h>

#include "UnitFixture.h"
#include "battle/flow/BattleConstants.h"
#include "battle/flow/CallBackContext.h"
#include "battle/rules/ImpactAddAttackRound.h"
#include "battle/rules/ImpactAddBuff.h"
#include "battle/rules/ImpactClearBuff.h"
#include "battle/rules/ImpactPower.h"
#include "battle/units/BattleEnemy.h"
#include "config/rules/ImpactType.h"

namespace {

using IT = ImpactType;

// Holds the join and the recorded effects that the handlers report to; both begin empty for each
// test, as gtest builds a new fixture object every time.
class Impacts : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        // The unit's position is part of the text, so a test can tell where an effect was shown. A
        // plain TestUnit stands at 2, hence the "@2" in the expectations.
        Install(UnitHooks::ShowSkillEffectNew, [this](BattleHuman& u, int id) {
            effects.push_back("effect " + std::to_string(id) + " @" + std::to_string(u.position));
        });
        Install(UnitHooks::ShowSkillEffectNew2, [this](BattleHuman&, const std::string& name) { effects.push_back(name); });
        Install(UnitHooks::CurBattleType, [] { return 1; });
        // The callback ignores its arguments and just counts. Init has to run before the first
        // Step, which adds to this join.
        step.Init([this](const std::vector<std::any>&) { ++completed; }, {});
    }
    // One step of the caller's join per impact, as the skill effects add it.
    CallBackContext* Step() {
        step.addAmount(1);
        return &step;
    }
    // Measures by difference, so earlier draws in the same test do not matter. Draws that leave
    // randomNum alone do not show here.
    int Draws(const std::function<void()>& f) {
        const int before = RandomBattle::randomNum;
        f();
        return RandomBattle::randomNum - before;
    }
    CallBackContext step;
    int completed = 0;
    std::vector<std::string> effects;
};

// A base above zero is a gain and anything else a loss, which is why a base of 0 plays the reduce
// movie. The rate is a percentage of maxPower: 10 with a maximum of 100 gives 10, so 50 becomes
// 60.
TEST_F(Impacts, PowerGainsAndLosses) {
    struct Case {
        std::vector<int> num, rate;
        int startPower, expectedPower, result;
        const char* movie;
    };
    const std::vector<Case> cases{
        {{-20}, {0}, 50, 30, -20, "reducePowerMovie"},
        {{0}, {0}, 50, 50, 0, "reducePowerMovie"},  // base 0: a loss of 0
        {{0}, {10}, 50, 60, 10, "addPowerMovie"},   // 10 % of 100
        {{INT32_MIN}, {0}, 50, 0, INT32_MIN, "reducePowerMovie"},  // its negation wraps to itself
    };
    for (const Case& c : cases) {
        TestUnit t;
        t.maxPower = 100;
        t.power = c.startPower;
        auto row = MakeImpact({.type = IT::POWER, .num = c.num, .rate = c.rate});
        // any_cast needs the exact type held, so the handler has to return a 32-bit integer;
        // another integer type would throw.
        EXPECT_EQ(std::any_cast<std::int32_t>(ImpactPower::Instance().LogicFun(-1, false, &t, *row, 1, nullptr)), c.result);
        EXPECT_EQ(t.power, c.expectedPower);
        // LogicFun has already changed the power, so it is put back to let Execute start from the
        // same figure.
        t.power = c.startPower;
        ImpactPower::Instance().Execute(-1, false, t, Step(), *row, 1)();
        EXPECT_EQ(t.shown.back(), c.movie);
    }
    // A positive base below 1 gains nothing and shows a loss.
    TestUnit t;
    t.maxPower = 5;
    auto small = MakeImpact({.type = IT::POWER, .num = {0}, .rate = {10}});  // 0.5
    EXPECT_EQ(std::any_cast<std::int32_t>(ImpactPower::Instance().LogicFun(-1, false, &t, *small, 1, nullptr)), 0);
    // Just the four Execute runs finish a step; the LogicFun calls get a null context and add
    // nothing.
    EXPECT_EQ(completed, static_cast<int>(cases.size()));
}

// The first argument blocks when it is not -1, and 0 counts as blocked too; the flag after it
// blocks by itself. The five calls use one or the other, and each must still finish its step or
// the caller's join would wait forever.
TEST_F(Impacts, ABlockedTargetOnlyCompletesTheStep) {
    TestUnit t;
    t.maxPower = 100;
    t.power = 50;
    auto power = MakeImpact({.type = IT::POWER, .num = {-20}});
    auto clear = MakeImpact({.type = IT::CLEAR_BUFF});
    auto debuff = MakeImpact({.type = IT::CLEAR_DEBUFF});
    auto round = MakeImpact({.type = IT::ADD_ATTACK_ROUND, .num = {2}});
    auto buff = MakeImpact({.sn = 8, .type = IT::ATK_BUFF, .buffGroup = 3});
    // This buff must still be the single one at the end: neither clear took it and the refused
    // buff did not join it.
    t.addBuff(Buff({.sn = 2, .buffType = 1}, &t));
    ImpactPower::Instance().Execute(30, false, t, Step(), *power, 1)();
    ImpactClearBuff::Instance().Execute(-1, true, t, Step(), *clear, 1)();
    ImpactClearDebuff::Instance().ExecuteNoMovie(0, false, t, Step(), *debuff, 1)();
    ImpactAddAttackRound::Instance().Execute(5, false, t, Step(), *round, 1)();
    ImpactAddBuff::Instance().Execute(-1, true, t, Step(), *buff, 1, nullptr)();
    EXPECT_EQ(completed, 5);
    EXPECT_EQ(t.power, 50);
    EXPECT_EQ(t.buffs.size(), 1u);
    EXPECT_TRUE(effects.empty());
}

TEST_F(Impacts, AddBuffGates) {
    TestUnit enemy, caster;
    caster.TalentsSkillId = 1072;
    caster.TalentsSkillLv = 2;
    enemy.IsEnemy = true;
    // Of the positional values, 77 is the effect number, seen later as "effect 77 @2".
    auto talent = std::make_shared<ConfImpact>(
        40, "", "", "tip", IT::ATK_BUFF, 0, std::vector<std::int32_t>{}, 0, std::vector<std::int32_t>{}, 0,
        std::vector<std::int32_t>{77}, 0, 0, 0, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, 0, 0, "", 0, 2,
        0, 5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::vector<std::int32_t>{0}, std::vector<std::int32_t>{0},
        std::vector<std::int32_t>{0, 100});
    // The talent's roll comes before the gate: a countering target still costs one draw.
    EXPECT_EQ(Draws([&] { ImpactAddBuff::Instance().Execute(30, false, enemy, Step(), *talent, 1, &caster)(); }), 1);
    EXPECT_TRUE(enemy.buffs.empty());
    // The first value of a random log entry is the reason, so this shows that the draw was the
    // talent's roll and not some other.
    EXPECT_EQ(Entries(BattleLogType::Random).back().at(0), BattleRandomType::TALENT_HIT.reason);
    // Unblocked, a certain roll adds it and plays the talent's effect on the caster.
    EXPECT_EQ(Draws([&] { ImpactAddBuff::Instance().Execute(-1, false, enemy, Step(), *talent, 1, &caster)(); }), 1);
    EXPECT_EQ(enemy.buffs.size(), 1u);
    EXPECT_EQ(effects, (std::vector<std::string>{"effect 77 @2", "effect_talentAnimation72"}));
    // The headless form makes no roll.
    EXPECT_EQ(Draws([&] { ImpactAddBuff::Instance().ExecuteNoMovie(-1, false, enemy, Step(), *talent, 1, &caster)(); }),
              0);

    // A maze buff ignores protection in both forms.
    auto maze = MakeImpact({.sn = 41, .type = IT::ATK_BUFF, .buffGroup = 6, .buffType = BattleConstants::BUFF_TYPE_MAZE});
    TestUnit protectedUnit;
    // Both forms of protection are set here, 20 and true, and the buff is still added.
    ImpactAddBuff::Instance().Execute(20, true, protectedUnit, Step(), *maze, 1, nullptr)();
    ImpactAddBuff::Instance().ExecuteNoMovie(20, true, protectedUnit, Step(), *maze, 1, nullptr)();
    EXPECT_EQ(protectedUnit.buffs.size(), 1u);  // the second replaced the first in its group

    // A debuff against DEBUFF_AGAINST is refused and the view says so.
    TestUnit resistant;
    resistant.addBuff(Buff({.sn = 42, .type = IT::DEBUFF_AGAINST}, &resistant));
    auto poison = MakeImpact({.sn = 43, .type = IT::LAST_HURT, .buffGroup = 7, .buffType = 2});
    ImpactAddBuff::Instance().Execute(-1, false, resistant, Step(), *poison, 1, nullptr)();
    EXPECT_EQ(resistant.buffs.size(), 1u);
    // Stops the test before calls[0] would read from an empty list.
    ASSERT_FALSE(resistant.view.calls.empty());
    EXPECT_NE(resistant.view.calls[0].find("purple_fnt"), std::string::npos);

    // A second Wound buff in the same combo is not added and rolls nothing.
    auto wound = std::make_shared<ConfImpact>(
        44, "", "", "tip", IT::TALENTS_Wound_70, 0, std::vector<std::int32_t>{}, 0, std::vector<std::int32_t>{}, 0,
        std::vector<std::int32_t>{}, 0, 0, 0, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, 0, 0, "", 0, 2, 0,
        9, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::vector<std::int32_t>{0}, std::vector<std::int32_t>{0},
        std::vector<std::int32_t>{100, 100});
    TestUnit woundTarget;
    woundTarget.IsEnemy = true;
    // Both runs below happen under the same combo number, which is the condition for refusing the
    // second one.
    combo = 3;
    ImpactAddBuff::Instance().Execute(-1, false, woundTarget, Step(), *wound, 1, &caster)();
    ASSERT_EQ(woundTarget.buffs.size(), 1u);
    EXPECT_EQ(Draws([&] { ImpactAddBuff::Instance().Execute(-1, false, woundTarget, Step(), *wound, 1, &caster)(); }), 0);
    EXPECT_EQ(woundTarget.buffs.size(), 1u);
    // Eight runs, eight completions: the refused ones, by the counter, by DEBUFF_AGAINST and by
    // the repeated Wound, finish their step as well.
    EXPECT_EQ(completed, 8);
}

TEST_F(Impacts, RoundImpactOnEnemiesOnlyAndDelayedEffects) {
    auto round = MakeImpact({.type = IT::ADD_ATTACK_ROUND, .num = {2}});
    BattleEnemy e("npc", 1, 100, 1, 1, 0, -1);
    e.round = 1;
    ImpactAddAttackRound::Instance().Execute(-1, false, e, Step(), *round, 1)();
    // The impact's number is added to the countdown: 1 + 2 = 3, and later 3 - 1 = 2 through the
    // form without a movie.
    EXPECT_EQ(e.round, 3);
    TestUnit hero;
    // A hero has no countdown to change, but its step still has to complete, which the count of 4
    // below includes.
    ImpactAddAttackRound::Instance().Execute(-1, false, hero, Step(), *round, 1)();
    auto minus = MakeImpact({.type = IT::ADD_ATTACK_ROUND, .num = {-1}});
    ImpactAddAttackRound::Instance().ExecuteNoMovie(-1, false, e, Step(), *minus, 1)();
    EXPECT_EQ(e.round, 2);

    // Effect 12 with a delay of 1000, in milliseconds: nothing is shown at once, and a frame of
    // 1.1 seconds carries the clock past it.
    auto late = std::make_shared<ConfImpact>(
        45, "", "", "tip", IT::CLEAR_BUFF, 0, std::vector<std::int32_t>{}, 0, std::vector<std::int32_t>{}, 0,
        std::vector<std::int32_t>{12}, 0, 1000, 0, std::vector<std::int32_t>{}, std::vector<std::int32_t>{}, 0, 0, "", 0, 2,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::vector<std::int32_t>{0}, std::vector<std::int32_t>{0},
        std::vector<std::int32_t>{});
    effects.clear();
    TestUnit t;
    ImpactClearBuff::Instance().Execute(-1, false, t, Step(), *late, 1)();
    EXPECT_EQ(completed, 4);  // the step completes at once
    EXPECT_TRUE(effects.empty());
    Frame(1.1);
    EXPECT_EQ(effects, (std::vector<std::string>{"effect 12 @2"}));
    EXPECT_EQ(t.view.calls.back(), "white");
}

TEST_F(Impacts, OneInstancePerHandler) {
    EXPECT_EQ(&ImpactPower::Instance(), &ImpactPower::Instance());
    // The two handlers are of different types, so their addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(&ImpactClearBuff::Instance()), static_cast<void*>(&ImpactClearDebuff::Instance()));
}

}  // namespace
