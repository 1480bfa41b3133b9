/*
 * Pins the unit rules for damage, power, death, minions, stats and buffs with small hand-checked
 * numbers. A typical test builds one or more TestUnit objects, calls the rule directly, then
 * compares the unit's fields with the battle log and the recorded view calls. Log entries open
 * with side, config number and position, followed by the amount and the resulting value for hits,
 * power and recovery. Because the log runs through a whole test, units and loop cases in one test
 * add to the same lists, and the order of calls decides what a check sees.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PowerLossRows.h"
#include "UnitFixture.h"
#include "battle/rules/BattleUtils.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"

namespace {

using IT = ImpactType;
using Entry = std::vector<std::int32_t>;

class Units : public UnitTest {};

// The amount reported and logged is the full hit, even past the hit points left: 1200 on 1000
// gives real 1200 while `hp` stops at 0.
TEST_F(Units, HurtLogsTheRealDamageAndIgnoresNothingToDo) {
    TestUnit u(1000);
    // Starts at -1 so that the later 0 proves hurt writes its result even when there is nothing to
    // do.
    std::int32_t real = -1;
    u.hurt(0, real);
    u.hurt(-5, real);
    EXPECT_EQ(real, 0);
    EXPECT_EQ(u.LastHurtDamage(), 0);
    EXPECT_TRUE(Entries(BattleLogType::Hurt).empty());
    u.hurt(1200, real);
    EXPECT_EQ(real, 1200);
    EXPECT_EQ(u.hp, 0);
    EXPECT_TRUE(u.IsAttcked);
    EXPECT_EQ(Entries(BattleLogType::Hurt), (std::vector<Entry>{{2, 7, 2, 1200, 0}}));
    EXPECT_FALSE(u.isDead());  // at zero but not dead until the kill check
}

// The unit keeps 64-bit hit points but a log parameter has 32 bits: 4,999,999,999 less
// 4,294,967,296 is logged as 705,032,703. The entry opens with 1 here because `enemySide` is set.
TEST_F(Units, HitPointsBeyondThirtyTwoBitsAreLoggedByTheirLowBits) {
    TestUnit u(5'000'000'000LL);
    u.enemySide = true;
    std::int32_t real = 0;
    u.hurt(1, real);
    EXPECT_EQ(Entries(BattleLogType::Hurt), (std::vector<Entry>{{1, 7, 2, 1, BattleServerModel::Low32(4'999'999'999LL)}}));
    EXPECT_EQ(u.hp, 4'999'999'999LL);
}

TEST_F(Units, MinionsAbsorbFromTheOldestAndPassTheRestOn) {
    TestUnit owner(1000), young(150), old(100);
    for (TestUnit* m : {&young, &old}) {
        m->IsMinion = true;
        m->owner = &owner;
    }
    owner.AddMinion(&old);
    owner.AddMinion(&young);  // newest first
    std::int32_t real = 0;
    // Aimed at a minion, the hit reaches its owner's line.
    young.hurt(300, real);
    // The 300 is spent in order: `old` takes 100, `young` takes 150, and the last 50 reach the
    // owner, 1000 to 950. `real` is that remainder, while LastHurtDamage keeps the whole 300.
    EXPECT_EQ(real, 50);
    EXPECT_EQ(owner.hp, 950);
    EXPECT_EQ(owner.LastHurtDamage(), 300);
    EXPECT_EQ(old.hp, 0);
    EXPECT_EQ(young.hp, 0);
    EXPECT_TRUE(old.isDead() && young.isDead());
    // Dead minions leave the living list for _deadMinionList, so a later hit no longer meets them.
    EXPECT_TRUE(owner.MinionList.empty());
    EXPECT_EQ(owner._deadMinionList.size(), 2u);

    TestUnit o2(1000), m1(100);
    m1.IsMinion = true;
    m1.owner = &o2;
    o2.AddMinion(&m1);
    o2.hurt(100, real);  // equal to the minion's hit points: it dies, nothing passes on
    EXPECT_EQ(real, 0);
    EXPECT_EQ(o2.hp, 1000);
    EXPECT_TRUE(m1.isDead());
}

TEST_F(Units, PowerRecoverDeathAndRevive) {
    TestUnit u(1000);
    u.maxPower = 100;
    // A gain is logged as asked, next to the capped result: 30 plus 90 gives the entry 90, 100.
    u.addPower(30);
    u.addPower(90);
    u.addPower(5);  // full: no entry
    // Losing 0 still writes an entry, unlike gaining at full power; the loss that writes none is
    // the one that starts from an empty bar.
    u.reducePower(0);
    u.reducePower(150);
    u.reducePower(1);  // at 0: no entry
    EXPECT_EQ(Entries(BattleLogType::AddPower), (std::vector<Entry>{{2, 7, 2, 30, 30}, {2, 7, 2, 90, 100}}));
    EXPECT_EQ(Entries(BattleLogType::ReducePower), (std::vector<Entry>{{2, 7, 2, 0, 100}, {2, 7, 2, 150, 0}}));
    TestUnit wrapped(1000);
    wrapped.maxPower = 100;
    wrapped.power = 10;
    // 10 + 2,147,483,647 wraps to -2,147,483,639, which is below the maximum, so the cap leaves it
    // alone.
    wrapped.addPower(INT32_MAX);
    EXPECT_EQ(wrapped.power, INT32_MIN + 9) << "the headless hero's gain wraps to the same figure";
    for (const PowerLossRow& r : PowerLossRows()) {
        // Power is set afresh for each row, and the check below takes the last entry because
        // earlier losses are still in the log.
        wrapped.power = r.power;
        wrapped.reducePower(r.loss);
        EXPECT_EQ(wrapped.power, r.expected) << r.power << " - " << r.loss;
        EXPECT_EQ(Entries(BattleLogType::ReducePower).back(), (Entry{2, 7, 2, r.loss, r.expected}));
    }

    u.hp = 900;
    std::int32_t real = 0;
    // Recovery stops at the maximum, 900 to 1000, though the log keeps the 500 asked for. The
    // empty return value means there is no follow-up for the caller to run.
    EXPECT_FALSE(static_cast<bool>(u.recover(500, real)));
    EXPECT_EQ(u.hp, 1000);
    EXPECT_EQ(Entries(BattleLogType::Recover), (std::vector<Entry>{{2, 7, 2, 500, 1000}}));

    u.KillNoMovie();  // hit points above 0: nothing
    u.hp = 0;
    u.SiliceUiNum = 2;
    // Pushed straight into the list, past addBuff, so neither group replacement nor an AddBuff
    // entry takes part.
    u.buffs.push_back(Buff({.type = IT::ATK_BUFF, .buffType = 1}, &u));
    u.buffs.push_back(Buff({.type = IT::ATK_BUFF, .buffType = 3}, &u));
    u.KillNoMovie();
    u.KillNoMovie();  // twice before the view's kill: the server sees two Dead entries
    EXPECT_EQ(Entries(BattleLogType::Dead).size(), 2u);
    EXPECT_EQ(u.SiliceUiNum, 0);
    ASSERT_EQ(u.buffs.size(), 1u);
    // TestUnit::kill sets the dead flag, and from then on KillNoMovie adds no entry although `hp`
    // is still 0.
    u.kill(nullptr);
    u.KillNoMovie();
    EXPECT_EQ(Entries(BattleLogType::Dead).size(), 2u);

    u.power = 40;
    // Revival is capped at the maximum, 5000 to 1000, and leaves the power and the remaining buff
    // as they were.
    u.revive(5000);
    EXPECT_EQ(u.hp, 1000);
    EXPECT_FALSE(u.isDead());
    EXPECT_EQ(u.power, 40);
    EXPECT_EQ(u.buffs.size(), 1u);
}

TEST_F(Units, MinionSlotsAndAnnouncedHits) {
    TestUnit owner, a, b, c;
    owner.AddMinion(&a);
    owner.AddMinion(&b);
    // With two minions there is nothing to remove. The third makes room necessary, and the one
    // given back is the oldest, at the end of the newest-first list.
    EXPECT_EQ(owner.RemoveLastMinion(), nullptr);
    owner.AddMinion(&c);
    EXPECT_EQ(owner.RemoveLastMinion(), &a);

    TestUnit u(0);
    // Three hits of one skill are announced, and each CanPlayDeadMovie call uses up one. The death
    // may play on the third, so it does not start while hits are still to land.
    for (int i = 0; i < 3; ++i) u.UpdateDeadSkillId(1, 0, &owner);
    EXPECT_FALSE(u.CanPlayDeadMovie(1, &owner));
    EXPECT_FALSE(u.CanPlayDeadMovie(1, &owner));
    EXPECT_TRUE(u.CanPlayDeadMovie(1, &owner));
}

TEST_F(Units, StatSetUpFoldsEquipmentThenTalents) {
    TestUnit u(1000, 100, 50);
    u.EquipProperty = HeroEquipProperty{};
    u.EquipProperty.EquipAtk = 20;
    u.EquipProperty.EquipHp = 7;
    u.EquipProperty.EquipAccur = 99;
    // Equipment must be folded in first, since the talent rate works on the sum: 100 + 20 = 120,
    // and 10.5% of that gives 132 without the fraction, then 5 flat makes 137.
    u.AddEquip();
    EXPECT_EQ(u.atk, 120);
    EXPECT_EQ(u.ReviceAdd, 7);
    // Rates are hundredths of a percent; flat values are added after the rate.
    u.TalentsAddDictionary = {{1, 5}, {4, 1050}, {5, 2000}, {3, 1}, {12, 999}};
    u.AddTalentsBonus();
    EXPECT_EQ(u.atk, 120 * 110 / 100 + 5);
    EXPECT_EQ(u.maxHp, 1200);
    EXPECT_EQ(u.def, 51);
    // The 20% rate raises the maximum to 1200 but does not heal: current hit points stay at 1000.
    EXPECT_EQ(u.hp, 1000);
}

// ---------------------------------------------------------------- buffs

TEST_F(Units, SameGroupReplacesAndStacksByMode) {
    struct Case {
        int mode;
        // 0 means the second buff has the same `sn` as the first, which is 5.
        int otherSn;
        int number, value;
    };
    // Mode 3 counts up to 2 when both rows share an `sn`, and starts again at 1 when they differ.
    // Mode 4 adds the values, 4 + 6 = 10, and keeps the number at 1. Mode 0 simply replaces.
    for (const Case& c : std::vector<Case>{{3, 0, 2, 0}, {4, 0, 1, 0}, {0, 0, 1, 0}, {3, 9, 1, 0}}) {
        TestUnit u;
        auto first = Buff({.sn = 5, .buffAdd = c.mode, .buffGroup = 8}, &u);
        first->AddValue(4);
        u.addBuff(first);
        auto second = Buff({.sn = c.otherSn ? c.otherSn : 5, .buffAdd = c.mode, .buffGroup = 8}, &u);
        second->AddValue(6);
        u.addBuff(second);
        ASSERT_EQ(u.buffs.size(), 1u);
        // Even when stacking, the newer object takes the place and carries over what the mode
        // keeps; the old one is dropped.
        EXPECT_EQ(u.buffs[0], second);
        EXPECT_EQ(second->AddNumber(), c.number) << c.mode;
        EXPECT_EQ(second->AddValue(), c.mode == 4 ? 10 : 6) << c.mode;
        EXPECT_EQ(u.AddbuffId, second->getConf().sn);
    }
    TestUnit u;
    u.addBuff(Buff({.sn = 3}, &u));
    u.addBuff(Buff({.sn = 3}, &u));  // group 0 replaces nothing
    EXPECT_EQ(u.buffs.size(), 2u);
    EXPECT_EQ(Entries(BattleLogType::AddBuff).back(), (Entry{2, 7, 2, 3, 1, 0, 0}));
    // All four removals come from the loop, one per case, which shows that the two group 0 buffs
    // removed nothing.
    EXPECT_EQ(Entries(BattleLogType::RemoveBuff).size(), 4u);
}

TEST_F(Units, CountDownBySideOfTheCaster) {
    TestUnit hero, enemy;
    // The caster's IsEnemy decides which turn end counts a buff down, not the side of the unit
    // that carries it.
    enemy.IsEnemy = true;
    auto byEnemy = Buff({.sn = 1, .buffTime = 1}, &hero, &enemy);
    auto byHero = Buff({.sn = 2, .buffTime = 2}, &hero, &hero);
    auto uncast = Buff({.sn = 3, .buffTime = 1}, &hero);
    for (auto& b : {byEnemy, byHero, uncast}) hero.addBuff(b);
    hero.countBuff(true);  // end of the enemies' turn: the heroes' buffs and the uncast ones
    EXPECT_EQ(hero.buffs, (std::vector<BattleBuffPtr>{byEnemy, byHero}));
    EXPECT_EQ(byHero->remainRound, 1);
    // Now the buff cast by the enemy runs from 1 to 0 and goes, while the hero's own keeps its 1
    // round.
    hero.countBuff(false);
    EXPECT_EQ(hero.buffs, (std::vector<BattleBuffPtr>{byHero}));
    EXPECT_EQ(hero.shown, (std::vector<std::string>{"refreshBuffUI", "refreshBuffUI"}));
}

TEST_F(Units, CountingBuffsRegisterAndCount) {
    TestUnit u;
    // Groups make the second add walk the list and register the first again.
    auto hits = Buff({.sn = 1, .buffAdd = 2, .buffGroup = 1, .data2 = 2}, &u);
    auto attacks = Buff({.sn = 2, .buffAdd = 1, .buffGroup = 2}, &u);
    u.addBuff(hits);
    u.addBuff(attacks);
    std::int32_t real = 0;
    // Each pass is one hit taken and one attack made. `hits` has buffAdd 2 and counts the first
    // kind, `attacks` has buffAdd 1 and counts the second.
    for (int i = 0; i < 3; ++i) {
        u.hurt(1, real);
        u.AddAttkBuffNum();
    }
    EXPECT_EQ(hits->GetAttackedNum(), 2);  // stops at data2
    EXPECT_EQ(attacks->GetAttackNum(), 3);
}

TEST_F(Units, SilenceMarks) {
    TestUnit u;
    auto silence = Buff({.sn = 1, .type = IT::SILENCE_BUFF, .buffGroup = 4}, &u);
    u.addBuff(silence);
    EXPECT_TRUE(u.silence());
    // The rule and its display are separate steps: addBuff makes silence() true, and this call
    // raises the display count and tells the view.
    u.AddBuffEffect(silence);
    EXPECT_EQ(u.SiliceUiNum, 1);
    // A buff of the same group replaces it: the count falls, the view is not told, silence stays.
    u.addBuff(Buff({.sn = 2, .type = IT::ATK_BUFF, .buffGroup = 4}, &u));
    EXPECT_EQ(u.SiliceUiNum, 0);
    EXPECT_TRUE(u.silence());
    EXPECT_EQ(u.shown, (std::vector<std::string>{"silence on"}));

    TestUnit v;
    auto limit = Buff({.sn = 3, .type = IT::LIMIT_POWER, .buffType = 2}, &v);
    auto mute = Buff({.sn = 4, .type = IT::SILENCE_BUFF, .buffType = 2}, &v);
    for (auto& b : {limit, mute}) {
        v.addBuff(b);
        v.AddBuffEffect(b);
    }
    // Both kinds light the same mark, so removing the two debuffs turns it off once, when none is
    // left, rather than once per buff.
    v.clearDebuff();
    EXPECT_FALSE(v.silence());
    EXPECT_EQ(v.shown, (std::vector<std::string>{"silence on", "silence on", "silence off"}));
    // A null buff is reported in the error log and the call returns normally.
    v.AddBuffEffect(nullptr);
    const auto errors = log.Of(engine::LogType::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
        return e.find("AddBuffEffect without a buff") != std::string::npos;
    }));
}

TEST_F(Units, ClearsByKind) {
    TestUnit u;
    auto good = Buff({.sn = 1, .buffType = 1, .buffType2 = 1}, &u);
    auto bad = Buff({.sn = 2, .buffType = 2}, &u);
    auto screen = Buff({.sn = 3, .type = IT::HIT_BUFF, .buffType = 3}, &u);
    auto screen2 = Buff({.sn = 4, .type = IT::HIT_BUFF, .buffType = 3}, &u);
    for (auto& b : {good, bad, screen, screen2}) u.addBuff(b);
    EXPECT_EQ(u.GetGoodBuffCount(), 1);
    EXPECT_EQ(u.buffsScreenCatch.size(), 2u);
    // Removes the first buff of the type and stops, so `screen2` stays. Both lists must lose the
    // same buff, or buffsScreenCatch would keep one that the unit no longer has.
    u.ClearBuffWithType(IT::HIT_BUFF);
    EXPECT_EQ(u.buffs, (std::vector<BattleBuffPtr>{good, bad, screen2}));
    EXPECT_EQ(u.buffsScreenCatch, (std::vector<BattleBuffPtr>{screen2}));
    // Takes the buffs of buffType 1 and leaves types 2 and 3.
    u.clearBuff();
    EXPECT_EQ(u.buffs, (std::vector<BattleBuffPtr>{bad, screen2}));
}

TEST_F(Units, PerRoundEffects) {
    TestUnit caster(1000, 250), u(1000);
    u.maxPower = 100;
    u.power = 10;
    u.enemySide = true;
    // -num + trunc(rate x caster attack / 100): negative means damage.
    u.addBuff(Buff({.sn = 1, .type = IT::LAST_HURT, .num = {-20}, .rate = {10}, .cutTime = {300}, .buffIcon = "burn"}, &u,
                   &caster));
    u.addBuff(Buff({.sn = 2, .type = IT::LAST_POWER, .num = {0}}, &u));
    u.addBuff(Buff({.sn = 3, .type = IT::LAST_RECOVER, .num = {5}, .rate = {1}}, &u));
    u.CountBuffEffect();
    // 20 plus 10% of the caster's 250 attack is 45, so 1000 falls to 955. The recovery then adds 5
    // plus 1% of the maximum 1000, which is 15, and ends at 970.
    EXPECT_EQ(Entries(BattleLogType::Hurt), (std::vector<Entry>{{1, 7, 2, 45, 955}}));
    EXPECT_EQ(Entries(BattleLogType::ReducePower), (std::vector<Entry>{{1, 7, 2, 0, 10}}));  // value 0 reduces by 0
    EXPECT_EQ(Entries(BattleLogType::Recover), (std::vector<Entry>{{1, 7, 2, 15, 970}}));
    EXPECT_EQ(u.view.calls, (std::vector<std::string>{"recover 15 "}));
    // The log has the damage at once, but the view hears of it later: nothing new after the first
    // 0.1 s, then the call after the second.
    Frame(0.1);
    EXPECT_EQ(u.view.calls.size(), 1u);
    Frame(0.1);
    EXPECT_EQ(u.view.calls.back(), "buffHurt 45 45 burn 300");
}

TEST_F(Units, PerRoundPowerKeepsTheFractionOfItsRate) {
    TestUnit u;
    u.maxPower = 10;
    u.PowerAdd = 100;
    u.addBuff(Buff({.sn = 1, .type = IT::LAST_POWER, .num = {0}, .rate = {15}}, &u));
    u.CountBuffEffect();
    // Cutting 1.5 to 1 before doubling would give 2, so the fraction has to survive until the end.
    EXPECT_EQ(u.power, 3);  // 1.5 doubled by the power bonus, truncated once
    EXPECT_EQ(u.shown, (std::vector<std::string>{"addPowerMovie"}));
}

TEST_F(Units, PerRoundPowerLossPastTheRangeEmptiesTheBar) {
    // -INT32_MIN is out of the 32-bit range: its truncation gives INT32_MIN, lost through the wrap.
    TestUnit u;
    u.maxPower = 100;
    u.power = 40;
    u.addBuff(Buff({.sn = 1, .type = IT::LAST_POWER, .num = {INT32_MIN}}, &u));
    u.CountBuffEffect();
    // 40 - INT32_MIN wraps to -2,147,483,608, and a result below 0 is raised to 0.
    EXPECT_EQ(u.power, 0);
    EXPECT_EQ(Entries(BattleLogType::ReducePower), (std::vector<Entry>{{2, 7, 2, INT32_MIN, 0}}));
}

// Per-round amounts past the 32-bit range wrap as the server's do; a wrapped amount below 1 hurts nobody.
TEST_F(Units, PerRoundDamagePastTheRangeWraps) {
    struct Case {
        const char* what;
        ImpactRow row;
    };
    // In the second case INT32_MAX plus 100% of the caster's 100 attack wraps to -2,147,483,549;
    // in the third, 1% of 1000 adds 10 and gives -2,147,483,639. Both are below 1, so no hit is
    // made.
    const Case cases[] = {
        {"-INT32_MIN", {.sn = 1, .type = IT::LAST_HURT, .num = {INT32_MIN}, .rate = {0}}},
        {"INT32_MAX and the caster's share", {.sn = 1, .type = IT::LAST_HURT, .num = {-INT32_MAX}, .rate = {100}}},
        {"INT32_MAX and a share of the maximum", {.sn = 1, .type = IT::DAMAGE_PERCENT_MAX, .num = {-INT32_MAX}, .rate = {1}}},
        {"-INT32_MIN of a wound", {.sn = 1, .type = IT::TALENTS_Wound_70, .num = {INT32_MIN}, .rate = {0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestUnit caster(1000, 100), u(1000);
        u.addBuff(Buff(c.row, &u, &caster));
        u.CountBuffEffect();
        EXPECT_EQ(u.hp, 1000);
        EXPECT_TRUE(Entries(BattleLogType::Hurt).empty());
    }
}

TEST_F(Units, AGroupZeroDamageBuffActsTwiceAndCanKill) {
    TestUnit u(30);
    u.addBuff(Buff({.sn = 1, .type = IT::LAST_HURT, .num = {-20}}, &u));
    u.addBuff(Buff({.sn = 1, .type = IT::LAST_HURT, .num = {-20}}, &u));
    // Equal rows in group 0 both stay, so one round takes 30 to 10 and then to 0. The same call
    // also makes the kill check, with one Dead entry for the two hits.
    u.CountBuffEffect();
    EXPECT_EQ(Entries(BattleLogType::Hurt).size(), 2u);
    EXPECT_TRUE(u.isDead());
    EXPECT_EQ(Entries(BattleLogType::Dead).size(), 1u);
}

TEST_F(Units, WoundTalentBuffCarriesAShareOfTheLastHit) {
    TestUnit enemy(1000);
    enemy.IsEnemy = true;
    std::int32_t real = 0;
    // The hit must come before the buff is built, because the wound's value is worked out from it:
    // 30% of 333 is 99 without the fraction, less 2 is 97.
    enemy.hurt(333, real);
    combo = 4;
    auto wound = Buff({.sn = 9, .type = IT::TALENTS_Wound_70, .num = {2}, .rate = {30}}, &enemy);
    EXPECT_EQ(wound->AddValue(), 99 - 2);
    enemy.addBuff(wound);
    // True while the combo number is still the one the wound was made at, 4; at 5 the talent no
    // longer applies. Clearing the state puts the stored number back to -1.
    EXPECT_TRUE(enemy.Talent70Sucess());
    combo = 5;
    EXPECT_FALSE(enemy.Talent70Sucess());
    enemy.ClearTalent70State();
    EXPECT_EQ(enemy.Talent_70_comboNum, -1);
}

}  // namespace
