/*
 * Runs the talent impacts 70 to 79 and the impacts 44, 47, 48 and 49 on small made-up units and
 * checks what they roll, log, change and show. A test puts impact rows into the config table,
 * hangs a talent or buff on a unit and calls Execute. Execute does the rolls, the log entries and
 * the hit point or power changes at once, and hands back an action that plays the view part, empty
 * when nothing came of it. Tests therefore check state and log first and call the action
 * afterwards. The battle log and the config tables are shared, so cases clear the battle between
 * them.
 */
#include <gtest/gtest.h>

#include "SkillFixture.h"
#include "battle/flow/CallBackContext.h"
#include "battle/rules/Impact_44.h"
#include "battle/rules/Impact_47.h"
#include "battle/rules/Impact_48.h"
#include "battle/rules/Impact_49.h"
#include "battle/rules/TalentHooks.h"
#include "battle/rules/TalentImpacts.h"
#include "config/rules/SkillTargetSelect.h"
#include "battle/simulator/SimulatorHooks.h"
#include "config/tables/ConfMinion.h"

namespace {

using IT = ImpactType;
using Log = std::vector<std::int32_t>;

// An impact row with the columns the talents and impacts 44 to 49 read.
struct Row {
    std::int32_t sn = 8500;
    std::int32_t type = 0;
    std::vector<std::int32_t> hitEffect{};
    std::int32_t delayEffect2 = 0;
    std::vector<std::int32_t> cutTime{};
    std::string buffIcon = "";
    std::int32_t buffGroup = 0;
    std::int32_t buffType2 = 0;
    std::int32_t buffGroup2 = 0;
    std::int32_t data1 = 0, data2 = 0, data4 = 0;
    // An empty talentRate means the talent has no chance, and Execute then makes no draw. Where
    // the list is filled, the unit's talent level picks the entry, counted from 1.
    std::vector<std::int32_t> num{0}, rate{0}, talentRate{};
};

// The effect hooks are replaced by recorders that all append to one list, so a test sees the order
// of effects across the different kinds and not only within one.
class Talents : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        Install(UnitHooks::ShowSkillEffectNew, [this](BattleHuman& u, int id) {
            shown.push_back("effect " + std::to_string(id) + " @" + std::to_string(u.position));
        });
        Install(UnitHooks::ShowSkillEffectNew2, [this](BattleHuman&, const std::string& name) { shown.push_back(name); });
        Install(UnitHooks::ShowReviveHeroEffect, [this](BattleHuman& u) {
            shown.push_back("revive effect @" + std::to_string(u.position));
        });
    }

    // The constructor takes its columns by position, so a column added to ConfImpact shifts all
    // those behind it. Putting an sn a second time replaces the row for later lookups; take the
    // newly returned reference then and drop the old one.
    const ConfImpact& Put(const Row& r) {
        auto row = std::make_shared<ConfImpact>(
            r.sn, "", "", "", r.type, 0, std::vector<std::int32_t>{}, 0, std::vector<std::int32_t>{}, 0, r.hitEffect, 0,
            r.delayEffect2, 1, std::vector<std::int32_t>{}, r.cutTime, 0, 100, r.buffIcon, 0, 2, 0, r.buffGroup, 0, 0,
            r.buffType2, r.buffGroup2, 0, r.data1, r.data2, 0, r.data4, 0, 0, r.num, r.rate, r.talentRate);
        ConfImpact::Put(row);
        impactSns.push_back(r.sn);
        return *row;
    }

    // A talent's skill whose friend and enemy lists both name this row.
    const ConfImpact& PutTalent(std::int32_t talentId, Row r) {
        // The row number follows from the talent and overrides what the caller set: talent 1006
        // gets row 8406. The revive test relies on this when it puts 8406 again to change the
        // chance. Talents whose ids share the last two digits would overwrite each other's row.
        r.sn = 8400 + talentId % 100;
        const ConfImpact& row = Put(r);
        AddSkill({.sn = talentId, .impactFriend = {row.sn}, .impactEnemy = {row.sn}});
        return row;
    }

    // The level counts from 1 and picks the entry of the row's per-level lists, so a test with a
    // two-entry list passes 2 to reach the second.
    static void Carry(BattleHuman& unit, std::int32_t talentId, std::int32_t level = 1) {
        unit.TalentsSkillId = talentId;
        unit.TalentsSkillLv = level;
    }

    // The log entries of these types since the start, in order, each led by its type.
    static std::vector<Log> Trail(const std::vector<BattleLogType>& types) {
        // The log is the outer loop, so entries keep the order they were written in, whatever the
        // order of the types. A type named twice would give its entries twice.
        std::vector<Log> out;
        for (const auto& e : BattleServerModel::Instance().BattleResultLogList())
            for (BattleLogType t : types)
                if (e.logtype() == static_cast<std::int32_t>(t)) {
                    // The type goes in front, which moves each parameter up by one compared with
                    // Entries, which gives the parameters alone: the amount of a Hurt entry is at
                    // index 4 here and at index 3 there.
                    Log entry{e.logtype()};
                    entry.insert(entry.end(), e.params().begin(), e.params().end());
                    out.push_back(entry);
                }
        return out;
    }

    // A running counter, so tests compare it before and after a call. A difference of 0 proves
    // that no roll was made, which a roll that merely missed would not show.
    static int DrawCount() { return RandomBattle::randomNum; }

    std::vector<std::string> shown;
};

constexpr auto kStart = static_cast<std::int32_t>(BattleLogType::TalentSkillStart);
constexpr auto kEnd = static_cast<std::int32_t>(BattleLogType::TalentSkillEnd);

struct Handler {
    const char* name;
    TalentImpact& impact;
    // True where the talent sits on the unit acted upon, so that Execute finds its holder in the
    // target argument; false where the holder is the caster, passed as the last unit.
    bool holderIsTarget;
};

// The handlers are shared instances held by reference and called through the base class, so one
// loop can drive all ten with the same arguments.
std::vector<Handler> AllTalents() {
    return {{"70", Impact_70::Instance(), false}, {"71", Impact_71::Instance(), true},
            {"72", Impact_72::Instance(), false}, {"73", Impact_73::Instance(), false},
            {"74", Impact_74::Instance(), true},  {"75", Impact_75::Instance(), false},
            {"76", Impact_76::Instance(), false}, {"77", Impact_77::Instance(), true},
            {"78", Impact_78::Instance(), false}, {"79", Impact_79::Instance(), false}};
}

// Each handler is called twice, first with the talent on its holder and then with the holder's
// talent set to 0. Exactly one start and one end entry may result, so the second call has to stay
// silent.
TEST_F(Talents, AHolderLeavesOneStartEndPairPerCallAndOthersNone) {
    const ConfImpact& incoming = Put({.sn = 8501, .type = IT::HURT, .buffGroup2 = 1});
    for (const Handler& h : AllTalents()) {
        SCOPED_TRACE(h.name);
        const std::int32_t id = h.impact.TalentId();
        // No chance list: nothing triggers, yet the pair is written.
        PutTalent(id, {.hitEffect = {3}, .buffGroup2 = 1, .data1 = 1});
        TestUnit holder(1000), other(1000);
        holder.position = 4;
        holder.enemySide = true;
        holder.IsEnemy = true;
        Carry(holder, id, 2);
        Carry(other, id == 1001 ? 1002 : 1001, 2);  // another talent leaves nothing
        BattleHuman* t = h.holderIsTarget ? &holder : &other;
        BattleHuman* mine = h.holderIsTarget ? &other : &holder;
        const int draws = DrawCount();
        EXPECT_FALSE(h.impact.Execute(-1, false, t, nullptr, &incoming, 1, mine));
        // The holder without the talent logs nothing either.
        BattleHuman* holderSlot = h.holderIsTarget ? t : mine;
        holderSlot->TalentsSkillId = 0;
        EXPECT_FALSE(h.impact.Execute(-1, false, t, nullptr, &incoming, 1, mine));
        EXPECT_EQ(DrawCount(), draws);
        // The 4 is the holder's position and the 2 at the end its talent level, both set above.
        // The side comes out as the enemies' because the holder was put there.
        const Log pair{7, 4, BattleHuman::LogSideEnemy, id, 2};
        auto start = pair, end = pair;
        start.insert(start.begin(), kStart);
        end.insert(end.begin(), kEnd);
        EXPECT_EQ(Trail({BattleLogType::TalentSkillStart, BattleLogType::TalentSkillEnd}), (std::vector<Log>{start, end}));
        // Trail reads the whole log, so without this the next handler would find this one's pair
        // in front of its own.
        ClearBattle();
    }
}

TEST_F(Talents, ManashieldRollsAgainstAnUngroupedImpactResistDoesNot) {
    // The draws field doubles as the expected veto: the chance at level 2 is 100, so a roll that
    // is made always succeeds.
    struct Case {
        const char* what;
        TalentImpact& talent;
        std::int32_t incomingGroup, talentGroup, mask;
        int draws;
    };
    // The two talents filter differently. Manashield needs a group on its own row and lets an
    // ungrouped impact through to the roll; Resist ignores its own group but needs the incoming
    // one inside the mask. With mask 3, group 2 is inside (2 & 3 is 2) and group 4 is outside (4 &
    // 3 is 0).
    const std::vector<Case> cases{
        {"Manashield, ungrouped impact", Impact_71::Instance(), 0, 1, 3, 1},
        {"Resist, ungrouped impact", Impact_74::Instance(), 0, 1, 3, 0},
        {"Manashield, group outside the mask", Impact_71::Instance(), 4, 1, 3, 0},
        {"Manashield, row without a group of its own", Impact_71::Instance(), 2, 0, 3, 0},
        {"Resist, group inside the mask, row without a group", Impact_74::Instance(), 2, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfImpact& incoming = Put({.sn = 8502, .type = IT::ATK_BUFF, .buffGroup2 = c.incomingGroup});
        // Only the second chance is 100 and the units carry level 2, so reading the list at the
        // wrong level would give chance 0 and no veto.
        PutTalent(c.talent.TalentId(),
                  {.hitEffect = {5}, .buffGroup2 = c.talentGroup, .data1 = c.mask, .talentRate = {0, 100}});
        TestUnit target, caster;
        Carry(target, c.talent.TalentId(), 2);
        const int draws = DrawCount();
        TalentImpact::Action veto = c.talent.Execute(-1, false, &target, nullptr, &incoming, 1, &caster);
        // Counted before the veto is called: the roll belongs to Execute, and the action only
        // plays effects.
        EXPECT_EQ(DrawCount() - draws, c.draws);
        EXPECT_EQ(static_cast<bool>(veto), c.draws == 1);  // a certain chance vetoes
        // A blocked target is never vetoed and rolls nothing.
        EXPECT_FALSE(c.talent.Execute(30, false, &target, nullptr, &incoming, 1, &caster));
        EXPECT_EQ(DrawCount() - draws, c.draws);
        if (veto) {
            // The list carries over from case to case, so it is emptied to hold this veto's
            // effects alone.
            shown.clear();
            veto();
            EXPECT_EQ(shown, (std::vector<std::string>{"effect 5 @2", "effect_talentAnimation" +
                                                                          std::to_string(c.talent.TalentId() - 1000)}));
        }
        ClearBattle();
    }
}

TEST_F(Talents, JinxWeighsItsChanceByTheTargetsGoodBuffsAndPierceHandsBackItsMask) {
    // At level 2 each good buff adds 20 to the chance, so three give 60: a draw of 59 hits and 60
    // misses. Success hands back the second rate, 35. Level 1 would give a chance of 15 and the
    // value 10.
    PutTalent(BattleConstants::TALENTS_Jinx_78, {.hitEffect = {6}, .rate = {10, 35}, .talentRate = {5, 20}});
    // At level 1 the chance is 50, so a draw of 49 hits and 50 misses. Success hands back data1,
    // the 12.
    PutTalent(BattleConstants::TALENTS_Pierce_76, {.hitEffect = {6}, .data1 = 12, .talentRate = {50}});
    struct Case {
        const char* what;
        TalentImpact& talent;
        int goodBuffs, nextDraw;
        bool holderDown;
        // A groupType of -1 stands for a talent that did not trigger, and in exactly those cases
        // the returned action is empty.
        int draws, groupType;
    };
    const std::vector<Case> cases{
        {"Jinx, 3 good buffs, draw 59 of 60", Impact_78::Instance(), 3, 59, false, 1, 35},
        {"Jinx, 3 good buffs, draw 60 misses", Impact_78::Instance(), 3, 60, false, 1, -1},
        {"Jinx, no good buff: no roll", Impact_78::Instance(), 0, 0, false, 0, -1},
        {"Jinx, holder at 0 hp: no roll", Impact_78::Instance(), 3, 0, true, 0, -1},
        {"Pierce succeeds", Impact_76::Instance(), 0, 49, false, 1, 12},
        {"Pierce fails: counter and protect stay whole", Impact_76::Instance(), 0, 50, false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestUnit holder, target;
        Carry(holder, c.talent.TalentId(), c.talent.TalentId() == BattleConstants::TALENTS_Jinx_78 ? 2 : 1);
        if (c.holderDown) holder.hp = 0;
        // Good buffs are those with buffType2 1. Each gets its own sn and group so that they stand
        // as separate buffs and the count is exactly goodBuffs.
        for (int i = 0; i < c.goodBuffs; ++i)
            target.addBuff(Buff({.sn = 60 + i, .type = IT::ATK_BUFF, .buffGroup = 20 + i, .buffType2 = 1}, &target));
        // This one has buffType2 2 and must not count. If it did, the case without good buffs
        // would roll, and the draw of 60 would hit against a chance of 80.
        target.addBuff(Buff({.sn = 70, .type = IT::DEF_BUFF, .buffGroup = 30, .buffType2 = 2}, &target));
        SeedNextDraw(100, c.nextDraw);
        // Taken after the seeding, so that only draws made by Execute are counted.
        const int draws = DrawCount();
        // Neither outcome yields 99, so a -1 afterwards proves that Execute wrote it on failure
        // too and did not leave the caller's value.
        std::int32_t groupType = 99;
        TalentImpact::Action a = c.talent.Execute(-1, false, &target, nullptr, nullptr, 1, &holder, groupType);
        EXPECT_EQ(DrawCount() - draws, c.draws);
        EXPECT_EQ(groupType, c.groupType);
        EXPECT_EQ(static_cast<bool>(a), c.groupType != -1);
        ClearBattle();
    }
}

TEST_F(Talents, ReviveLeavesAOneHpGhostThatIgnoresDamageUntilTheRoundSwitch) {
    // The damage code reaches the talent through this hook, with the struck unit as the holder in
    // the caster's place and no target.
    Install(UnitHooks::ReviveTalent, [](BattleHuman& owner) {
        return Impact_75::Instance().Execute(-1, false, nullptr, nullptr, nullptr, 1, &owner);
    });
    PutTalent(BattleConstants::TALENTS_Revive_75, {.hitEffect = {9}, .talentRate = {100}});
    TestUnit unit(50);
    Carry(unit, BattleConstants::TALENTS_Revive_75);
    std::int32_t real = 0;
    const auto trail = [] {
        return Trail({BattleLogType::TalentSkillStart, BattleLogType::TalentSkillEnd, BattleLogType::Random,
                      BattleLogType::Recover, BattleLogType::Hurt});
    };

    // A hit that leaves hit points makes no roll, but the pair is written.
    unit.hurt(20, real);
    EXPECT_EQ(unit.hp, 30);
    EXPECT_FALSE(unit.TalentCallBack75);
    const std::int32_t rnd = static_cast<std::int32_t>(BattleLogType::Random);
    const std::int32_t rec = static_cast<std::int32_t>(BattleLogType::Recover);
    const std::int32_t hurt = static_cast<std::int32_t>(BattleLogType::Hurt);
    const Log start{kStart, 7, 2, 2, 1006, 1}, end{kEnd, 7, 2, 2, 1006, 1};
    // The pair comes before the Hurt entry because the talent is asked before the hit is logged.
    // The last two numbers of Hurt are the damage and the hit points left: 20 taken from 50 leaves
    // 30.
    EXPECT_EQ(trail(), (std::vector<Log>{start, end, {hurt, 2, 7, 2, 20, 30}}));

    // The fatal hit: back at 1 hp, every entry of the talent before the hit's own.
    unit.hurt(30, real);
    EXPECT_EQ(unit.hp, 1);
    ASSERT_TRUE(unit.TalentCallBack75);
    auto log = trail();
    // Three entries from the first hit and five from this one: start, random, recover, end, hurt.
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[3], start);
    // Only the type is compared, since at chance 100 any drawn value succeeds.
    EXPECT_EQ(log[4][0], rnd);
    EXPECT_EQ(log[5], (Log{rec, 2, 7, 2, 1, 1}));
    EXPECT_EQ(log[6], end);
    // The entry gives the full damage of 30 but the hit points after the revival, 1 and not 0.
    EXPECT_EQ(log[7], (Log{hurt, 2, 7, 2, 30, 1}));

    // Pending: damage is ignored and writes nothing.
    unit.hurt(500, real);
    EXPECT_EQ(unit.hp, 1);
    EXPECT_EQ(trail().size(), 8u);
    unit.PlayGhost();
    EXPECT_TRUE(unit.IsGhost);
    // Nothing was shown until PlayGhost, although the talent had triggered two hits earlier. The
    // animation's number is the talent id less 1000, here 1006 to 6.
    EXPECT_EQ(shown, (std::vector<std::string>{"effect 9 @2", "effect_talentAnimation6"}));
    unit.hurt(500, real);
    EXPECT_EQ(unit.hp, 1);

    // The round switch returns it; it can be hurt again.
    unit.PlayGhostToNormal();
    EXPECT_FALSE(unit.IsGhost);
    EXPECT_FALSE(unit.TalentCallBack75);
    Put({.sn = 8406, .hitEffect = {9}, .talentRate = {0}});  // the talent's chance is now nil
    unit.hurt(5, real);
    EXPECT_EQ(unit.hp, 0);
    EXPECT_FALSE(unit.TalentCallBack75);
}

TEST_F(Talents, CastTalentsCastTheirSkillOnTheTargetAtOnce) {
    AddImpact({.sn = 8601, .type = IT::HURT, .num = {100}, .rate = {0}});
    AddSkill({.sn = BattleConstants::TALENTS_Delay_79, .targetEnemy = {SkillTargetSelect::SELECT_ENEMY_ALL},
              .impactEnemy = {8601}});
    BattleModel& model = Battle({0}, {0, 1});
    BattleHeroData& hero = *model.heros[0];
    Carry(hero, BattleConstants::TALENTS_Delay_79);
    BattleEnemy& enemy = *model.enemies[0];
    TalentImpact::Action play = Impact_79::Instance().Execute(-1, false, &enemy, nullptr, nullptr, 1, &hero);
    ASSERT_TRUE(play);
    EXPECT_LT(enemy.hp, 100000);  // the damage is done before anything plays
    // The talent skill writes no skill entry of its own.
    EXPECT_TRUE(Entries(BattleLogType::Skill).empty());
    EXPECT_EQ(Entries(BattleLogType::TalentSkillStart).size(), 1u);
    // Blocked: only the join's step.
    CallBackContext join;
    // The join waits for one step. A blocked Execute must still return an action that completes
    // it, or whoever waits on the join would never go on.
    int completed = 0;
    join.Init([&completed](const std::vector<std::any>&) { ++completed; }, {});
    join.addAmount(1);
    const std::int64_t before = enemy.hp;
    TalentImpact::Action step = Impact_79::Instance().Execute(30, false, &enemy, &join, nullptr, 1, &hero);
    ASSERT_TRUE(step);
    step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(enemy.hp, before);
    // Played only now, so the checks above show that the damage does not depend on the view part.
    play();
    Settle();
}

TEST_F(Talents, FullPowerDebuffBitesItsHolder) {
    TestUnit caster(1000, 200, 0);
    caster.IsEnemy = true;
    // Each sn gets its own group, 40 + sn, so the two debuffs on one unit do not share one. The
    // icon and the cut time of 250 come back in the view call checked below.
    const auto debuff = [&](std::int32_t sn, std::int32_t num) {
        return Buff({.sn = sn, .type = IT::DAMAGE_POWER_FULL, .buffGroup = 40 + sn, .buffType = 2, .data1 = 100,
                     .num = {num}, .rate = {0}, .cutTime = {250}, .buffIcon = "icon_44"},
                    nullptr, &caster);
    };
    TestUnit t(80, 100, 0);
    t.maxPower = 100;
    t.power = 100;
    t.addBuff(debuff(1, 50));
    t.addBuff(debuff(2, 5000));  // only the first one acts

    Impact_44::FullPowerEffect(t);
    // The second call must not stack: the counter stays at 1, and the one bite later brings it
    // back to 0.
    Impact_44::FullPowerEffect(t);
    EXPECT_EQ(t.SiliceUiNum, 1);
    const int draws = DrawCount();
    TalentImpact::Action bite = Impact_44::Instance().Execute(-1, false, t, nullptr, nullptr, 1);
    ASSERT_TRUE(bite);
    EXPECT_EQ(DrawCount(), draws);  // percent 0: no spread draw
    const auto hurt = Entries(BattleLogType::Hurt);
    ASSERT_EQ(hurt.size(), 1u);
    const std::int32_t dealt = hurt[0][3];
    // The bounds leave the exact damage formula open but require a bite that hurts and that the 80
    // hit points survive, so the kill is left to the weak unit below.
    EXPECT_GT(dealt, 0);
    EXPECT_LT(dealt, 80);
    EXPECT_EQ(t.hp, 80 - dealt);
    EXPECT_EQ(t.power, 0);
    EXPECT_EQ(Entries(BattleLogType::ReducePower), (std::vector<Log>{{2, 7, 2, 100, 0}}));
    bite();
    EXPECT_EQ(t.shown.back(), "reducePowerMovie");
    // The power loss shows at once, while the damage number waits for a later frame; the 0.2
    // seconds below are enough to pass that wait.
    EXPECT_TRUE(t.view.calls.empty());
    Frame(0.2);
    EXPECT_EQ(t.view.calls.back(), "buffHurt " + std::to_string(dealt) + " " + std::to_string(dealt) + " icon_44 250");
    EXPECT_EQ(t.SiliceUiNum, 0);
    EXPECT_EQ(t.shown.back(), "silence off");

    // Not full, or no bar: nothing.
    EXPECT_FALSE(Impact_44::Instance().Execute(-1, false, t, nullptr, nullptr, 1));
    // Power is 0 since the bite, so with a bar of 0 a plain comparison would call the unit full. A
    // missing bar has to be ruled out separately.
    t.maxPower = 0;
    EXPECT_FALSE(Impact_44::Instance().Execute(-1, false, t, nullptr, nullptr, 1));

    // A bite that empties the hit points kills; the check after a gain runs on the acting side only.
    Battle({0}, {0});
    TestUnit weak(5, 100, 0);
    weak.maxPower = 10;
    weak.power = 10;
    weak.addBuff(debuff(3, 50));
    BattleManager::Instance().RoundType = true;  // the enemies' round: a hero waits
    Impact_44::CheckAddPowerBuff(weak);
    EXPECT_EQ(weak.hp, 5);
    // False is the heroes' round, so the same call that did nothing before now bites.
    BattleManager::Instance().RoundType = false;
    Impact_44::CheckAddPowerBuff(weak);
    EXPECT_EQ(weak.hp, 0);
    EXPECT_TRUE(weak.dead);
    EXPECT_EQ(Entries(BattleLogType::Dead).size(), 1u);
    BattleManager::Instance().RoundType = false;
}

TEST_F(Talents, StealReceiveGivesTheCasterItsShareOfEveryHeal) {
    struct Case {
        const char* what;
        std::int32_t heal;
        bool casterDown;
        std::int32_t real, casterHp;
        bool action;
    };
    // Of 100 healed, 30 % goes to the debuff's caster: 500 becomes 530 and 70 is left for the
    // holder. A fallen caster takes nothing and the holder keeps the full 100, yet an action still
    // comes back, showing a recover of 0.
    const std::vector<Case> cases{
        {"a heal of 100 at 30 %", 100, false, 70, 530, true},
        {"the caster is down: no share", 100, true, 100, 0, true},
        {"a heal of 0", 0, false, 0, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestUnit thief(1000), holder(1000);
        thief.hp = c.casterDown ? 0 : 500;
        holder.hp = 100;
        holder.addBuff(Buff({.sn = 47, .type = IT::STEAL_RECEIVE, .buffGroup = 47, .rate = {30}}, &holder, &thief));
        // No case expects -5, so the value checked was written by Execute, also for a heal of 0.
        std::int32_t real = -5;
        TalentImpact::Action view = Impact_47::Instance().Execute(-1, false, holder, nullptr, nullptr, 1, c.heal, real);
        EXPECT_EQ(real, c.real);
        EXPECT_EQ(thief.hp, c.casterHp);
        EXPECT_EQ(static_cast<bool>(view), c.action);
        if (view) {
            view();
            EXPECT_EQ(thief.view.calls.back(), "recover " + std::to_string(c.casterHp == 0 ? 0 : 30) + " ");
        }
        ClearBattle();
    }
    // A negative share past the 32-bit range wraps as the server's sum does.
    {
        TestUnit thief(1000), holder(1000);
        holder.addBuff(Buff({.sn = 47, .type = IT::STEAL_RECEIVE, .buffGroup = 47, .rate = {-1}}, &holder, &thief));
        std::int32_t real = 0;
        Impact_47::Instance().Execute(-1, false, holder, nullptr, nullptr, 1, INT32_MAX, real);
        // The share truncates to -21474836, and taking it away adds that much to INT32_MAX. The
        // first 1 wraps to INT32_MIN, which leaves 21474835 to add.
        EXPECT_EQ(real, INT32_MIN + 21474835);  // INT32_MAX - trunc(-INT32_MAX x 0.01)
        ClearBattle();
    }
    // Without the debuff the heal is the holder's.
    TestUnit plain;
    std::int32_t real = 0;
    EXPECT_FALSE(Impact_47::Instance().Execute(-1, false, plain, nullptr, nullptr, 1, 40, real));
    EXPECT_EQ(real, 40);
}

TEST_F(Talents, ChainEndGivesTheCastersSidePowerPerHit) {
    BattleModel& model = Battle({0, 1, 2}, {0});
    for (const auto& h : model.heros)
        if (h) {
            // The bar is wide enough that the 30 gained is not cut off at the maximum.
            h->maxPower = 100;
            h->power = 0;
        }
    model.heros[2]->hp = 0;  // a fallen hero gains nothing
    const ConfImpact& row = Put({.sn = 8701, .data4 = 10});
    // The last argument is the number of hits: 3 hits at data4 10 give 30 power to each standing
    // hero, before the action is played.
    TalentImpact::Action play = Impact_48::Instance().Execute(-1, false, *model.heros[0], nullptr, row, 1, 3);
    EXPECT_EQ(model.heros[0]->power, 30);
    EXPECT_EQ(model.heros[1]->power, 30);
    EXPECT_EQ(model.heros[2]->power, 0);
    play();
    EXPECT_TRUE(shown.empty());
    Frame(0.05);
    EXPECT_EQ(shown, (std::vector<std::string>{"revive effect @1"}));
    Frame(0.2);
    // The effects come one after the other, not together, and the fallen third hero gets none.
    EXPECT_EQ(shown, (std::vector<std::string>{"revive effect @1", "revive effect @2"}));
}

TEST_F(Talents, SummonAddsAMinionInFrontOnlyWhenTheRowSummons) {
    ConfMinion::Put(std::make_shared<ConfMinion>(77, "minion_icon", 1, 30, 50, 5000, 0, 0, 0));
    // Owns the minions, since the hook hands out bare pointers that the target's list keeps. It is
    // declared ahead of the loop so that the minions outlive each case's target.
    std::vector<std::unique_ptr<TestUnit>> minions;
    std::vector<std::string> calls;
    Install(TalentHooks::NewMinion, [&](const ConfMinion& config, BattleHuman* father, BattleHuman& godfather) {
        calls.push_back("new " + std::to_string(config.sn) + " of " + std::to_string(father->position) + " on " +
                        std::to_string(godfather.position));
        minions.push_back(std::make_unique<TestUnit>(100));
        return static_cast<BattleHuman*>(minions.back().get());
    });
    Install(TalentHooks::ShowNewMinion, [&](BattleHuman&) { calls.push_back("show"); });
    struct Case {
        const char* what;
        std::int32_t data1;
        bool targetDown;
        bool action;
        std::vector<std::string> calls;
    };
    // Only data1 1 summons. A fallen target is the one case where an action comes back without a
    // minion.
    const std::vector<Case> cases{
        {"summons", 1, false, true, {"new 77 of 1 on 2", "show"}},
        {"the dodge summon is never reached", 2, false, false, {}},
        {"mode 0", 0, false, false, {}},
        {"mode 3", 3, false, false, {}},
        {"a fallen target gets none, only the hit effect", 1, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        shown.clear();
        const ConfImpact& row = Put({.sn = 8801, .type = IT::SUMMON_MINION, .hitEffect = {4}, .data1 = c.data1, .data2 = 77});
        TestUnit father, target;
        father.position = 1;
        target.hp = c.targetDown ? 0 : 1000;
        TestUnit older;
        target.AddMinion(&older);
        TalentImpact::Action view = Impact_49::Instance().Execute(target, nullptr, row, 1, &father, false);
        EXPECT_EQ(static_cast<bool>(view), c.action);
        if (view) view();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(target.MinionList.size(), c.calls.empty() ? 1u : 2u);
        // The older minion stays last, so the new one was put in front of it.
        EXPECT_EQ(target.MinionList.back(), &older);
        EXPECT_EQ(shown, c.action ? std::vector<std::string>{"effect 4 @2"} : std::vector<std::string>{});
    }
    // The table outlives the test, so row 77 would otherwise stay for the tests after it.
    ConfMinion::Remove(77);
}

TEST_F(Talents, TheBattleLayersHandlersServeTheRoundSwitchAndTheUnits) {
    TalentHooks::InstallHandlers();
    // The hooks are static and would keep the real handlers in later tests, which count on their
    // own or on none. A hook added to InstallHandlers needs its reset here as well.
    installed.push_back([] {
        for (TalentHooks::TalentExecute* h : {&TalentHooks::Impact70, &TalentHooks::Impact71, &TalentHooks::Impact74,
                                              &TalentHooks::Impact76, &TalentHooks::Impact77, &TalentHooks::Impact78})
            h->Install(nullptr);
        TalentHooks::Impact48.Install(nullptr);
        TalentHooks::Impact49.Install(nullptr);
        BattleHooks::RoundTalentImpact.Install(nullptr);
        UnitHooks::ReviveTalent.Install(nullptr);
        UnitHooks::StealHeal.Install(nullptr);
        UnitHooks::Impact44CheckAddPowerBuff.Install(nullptr);
        UnitHooks::Impact44FullPowerEffect.Install(nullptr);
        UnitHooks::Impact44Execute.Install(nullptr);
        SimulatorHooks::Impact48Execute.Install(nullptr);
    });
    // Delay on the unit its holder damaged, Protect and Companion on the attacked unit itself.
    PutTalent(BattleConstants::TALENTS_Companion_72, {});  // no chance: Companion stays home
    TestUnit holder, damaged;
    const std::vector<std::pair<std::int32_t, std::int32_t>> calls{
        {79, BattleConstants::TALENTS_Delay_79},
        {73, BattleConstants::TALENTS_Protect_73},
        {72, BattleConstants::TALENTS_Companion_72}};
    for (const auto& [impact, talent] : calls) {
        Carry(holder, talent);
        EXPECT_FALSE(BattleHooks::RoundTalentImpact(impact, damaged, holder));  // no battle: nothing cast
    }
    // The returned actions are all empty and cannot tell which handler ran, but the start entry is
    // written even when nothing triggers. Its parameter at index 3 is the talent id, so the list
    // shows that each call reached the right talent, in call order.
    std::vector<std::int32_t> started;
    for (const Log& e : Entries(BattleLogType::TalentSkillStart)) started.push_back(e[3]);
    EXPECT_EQ(started, (std::vector<std::int32_t>{1010, 1004, 1003}));
    EXPECT_FALSE(BattleHooks::RoundTalentImpact(70, damaged, holder));
}

}  // namespace
