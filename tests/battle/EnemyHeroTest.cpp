/*
 * Checks the unit data of enemies and team heroes together with the views that display them. The
 * tests build units directly from constructor arguments and hand-made config rows, then call one
 * rule at a time and read back fields, log entries and view state. Data and display change in
 * separate calls: a method such as `reducePower` alters the unit, and its `Movie` partner brings
 * the view up to date afterwards. The fixture's hooks replace the battle type, board positions and
 * power-buff effects, so no full battle has to run.
 */
#include <gtest/gtest.h>

#include "PowerLossRows.h"
#include "UnitFixture.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/CallBackContext.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/presentation/MinionObj.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfMonster.h"

namespace {

using Entry = std::vector<std::int32_t>;

// The row's maximum `hp` is separate from the hit points given to the `BattleEnemy` constructor,
// so a test can make the two differ. A `defSkill` of 0 gives no defence skill, and a nonzero
// `weekPiont` also sets the 2 in the argument before it.
ConfMonster Monster(int hp, int defSkill, int weekPiont) {
    return ConfMonster(20099, 1, 1, 1, 20099, "", "", "", "", weekPiont ? 2 : 0, weekPiont, 0, 90, 70, "", 1, 1, 1, 0,
                       0, 60, 15, hp, 6001, 6002, defSkill, 3, 0, 0, 0);
}

class EnemyHero : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        Install(UnitHooks::CurBattleType, [] { return 1; });
        // Ten units per column makes a view's x position easy to predict: column 3 lies at 30.
        Install(UnitHooks::BoardCellX, [](int column, int) { return 10.0f * static_cast<float>(column); });
        Install(UnitHooks::Impact44CheckAddPowerBuff, [](BattleHuman&) {});
        Install(UnitHooks::Impact44FullPowerEffect, [](BattleHuman&) {});
    }
};

// A negative argument selects a default: 800 hit points, 50 attack, 10 defence and no power bar.
// `curHp` replaces the starting hit points without touching the maximum, so 1000 with 400 starts
// at 400 of 1000, while -1 starts full.
TEST_F(EnemyHero, ConstructorDefaultsAndWoundedEntry) {
    struct Case {
        int hp, atk, def, power, curHp;
        std::int64_t expHp, expMax;
        int expAtk, expDef, expMaxPower;
    };
    for (const Case& c : std::vector<Case>{{-1, -1, -1, -1, -1, 800, 800, 50, 10, 0},
                                           {1000, 70, 20, 100, 400, 400, 1000, 70, 20, 100},
                                           {1000, 70, 20, 100, -1, 1000, 1000, 70, 20, 100}}) {
        BattleEnemy e("npc", 2, c.hp, c.atk, c.def, c.power, c.curHp);
        EXPECT_EQ(e.hp, c.expHp);
        EXPECT_EQ(e.maxHp, c.expMax);
        EXPECT_EQ(e.atk, c.expAtk);
        EXPECT_EQ(e.def, c.expDef);
        EXPECT_EQ(e.maxPower, c.expMaxPower);
        EXPECT_TRUE(e.IsEnemy);
    }
}

// `init` raises the maximum from the constructor's 900 to the row's 1500 but leaves current hit
// points at 900. The defence buff goes into `buffsHide` and writes no `AddBuff` entry, yet both
// hit point bars still get its icon.
TEST_F(EnemyHero, MonsterSetUpTakesTheRowsMaximumAndAHiddenDefenceBuff) {
    const ConfMonster row = Monster(1500, 5009, 0);
    EnemyItem view;
    BattleEnemy e("npc", 1, 900, 60, 15, 0, -1);
    e.init(&view, {2, 3}, 1, 2, 3, row);
    EXPECT_EQ(view.enemyData, &e);
    EXPECT_EQ(e.maxHp, 1500);
    EXPECT_EQ(e.hp, 900);
    EXPECT_EQ(e.OldRound, 2);
    EXPECT_EQ(e.skillId, 6002);
    ASSERT_EQ(e.buffsHide.size(), 1u);
    EXPECT_EQ(e.buffsHide[0]->getType(), ImpactType::DEF_BUFF);
    EXPECT_TRUE(e.buffs.empty());
    EXPECT_TRUE(Entries(BattleLogType::AddBuff).empty());
    EXPECT_EQ(view.hpUI.ElementbuffName, "icon_buff_def");
    EXPECT_EQ(view.hpBossUI.ElementbuffName, "icon_buff_def");
    EXPECT_EQ(e.getSkillLevel(), 3);
    EXPECT_EQ(e.GetTroopBuffData(), nullptr);
}

// A count of 2 drops to 1, and a count of 1 reloads from `recycleRound`, here 3. With `skillRound`
// set, the call leaves the count alone and clears the flag, so the next call counts again.
// INT32_MIN wraps to INT32_MAX instead of reloading.
TEST_F(EnemyHero, CountdownSkipsOnceAfterASkill) {
    struct Case {
        int round, recycle;
        bool skillRound;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{1, 3, false, 3}, {2, 3, false, 1}, {1, 3, true, 1}, {INT32_MIN, 3, false, INT32_MAX}}) {
        BattleEnemy e("npc", 1, 100, 1, 1, 0, -1);
        e.round = c.round;
        e.recycleRound = c.recycle;
        e.skillRound = c.skillRound;
        e.reduceRound();
        EXPECT_EQ(e.round, c.expected);
        EXPECT_FALSE(e.skillRound);
    }
    BattleEnemy e("npc", 1, 100, 1, 1, 0, -1);
    e.round = 1;
    EXPECT_TRUE(e.isOnRound());
    e.AddAttackRound(2);
    EXPECT_EQ(e.round, 3);
    EXPECT_FALSE(e.isOnRound());
    // 3 + 2147483647 is 2147483650, which is INT32_MIN + 2 in 32 bits.
    e.AddAttackRound(INT32_MAX);  // wraps as the server counts
    EXPECT_EQ(e.round, INT32_MIN + 2);
}

TEST_F(EnemyHero, WeakPointMovesAndThreeHitsStun) {
    const ConfMonster row = Monster(5000, 0, 1);
    EnemyItem view;
    BattleEnemy boss("npc", 1, 5000, 60, 15, 0, -1);
    boss.init(&view, {1, 2, 3, 4, 5}, 0, 2, 2, row);
    const int counted = RandomBattle::randomNum;
    boss.UpdateWeakPoint();
    EXPECT_EQ(RandomBattle::randomNum, counted);  // the weak point's draws are not counted
    const int first = boss.CurWeakPointX;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 5);
    EXPECT_FLOAT_EQ(boss.WeakPos.y, 0.8f);
    EXPECT_FLOAT_EQ(view.weakPointX, 10.0f * static_cast<float>(first));
    // Without a hit the point stays where it is, however often the update runs.
    boss.UpdateWeakPoint();
    boss.UpdateWeakPoint();
    EXPECT_EQ(boss.CurWeakPointX, first);
    // The new column is drawn at random, so a single pass could differ by luck; twenty passes make
    // a repeated column likely to show.
    for (int i = 0; i < 20; ++i) {
        const int before = boss.CurWeakPointX;
        boss.CurWeakAmount = 1;
        boss.UpdateWeakPoint();
        EXPECT_NE(boss.CurWeakPointX, before);
        EXPECT_GE(boss.CurWeakPointX, 1);
        EXPECT_LE(boss.CurWeakPointX, 5);
    }

    const int x = boss.CurWeakPointX;
    // Picks a column that is certainly not the weak one. A miss returns 1, a hit returns 2, and
    // the miss does not count towards the three hits that stun.
    EXPECT_EQ(boss.AddHitWeakPoint(x == 1 ? 2 : 1), 1);
    EXPECT_EQ(boss.AddHitWeakPoint(x), 2);
    EXPECT_EQ(boss.AddHitWeakPoint(x), 2);
    boss.WeakPointAction();
    EXPECT_FALSE(boss.IsWeaked());  // two hits never stun
    EXPECT_EQ(boss.AddHitWeakPoint(x), 2);
    boss.WeakPointAction();
    EXPECT_TRUE(boss.IsWeaked());
    EXPECT_TRUE(view.stunnedShown);
    boss.WeakPointAttackEnd();  // the move's end: three hits keep the stun
    EXPECT_TRUE(boss.IsWeaked());
    boss.WeakPointAttackEnd();  // the next accepted move
    EXPECT_FALSE(boss.IsWeaked());
    EXPECT_EQ(view.centerText, "");

    BattleEnemy plain("npc", 1, 100, 1, 1, 0, -1);
    EXPECT_EQ(plain.AddHitWeakPoint(3), 1);
}

TEST_F(EnemyHero, EnemyPowerLossIsLoggedAndViewsFollow) {
    EnemyItem view;
    BattleEnemy e("npc", 1, 100, 1, 1, 10, -1);
    // `init` is not run here, so unit and view must be linked by hand in both directions.
    e.enemyItem = &view;
    view.enemyData = &e;
    e.addPower(10);
    e.addPowerMovie(10);
    EXPECT_TRUE(view.fullPowerShown);
    EXPECT_EQ(view.countdownText, "S");
    e.reducePower(4);
    e.reducePowerMovie();
    EXPECT_EQ(view.shownPower, 6);
    EXPECT_FALSE(view.fullPowerShown);
    // The last two numbers are the loss and the power left: 10 - 4 = 6.
    EXPECT_EQ(Entries(BattleLogType::ReducePower), (std::vector<Entry>{{1, 0, 0, 4, 6}}));
    // A power of -1 leaves `maxPower` at 0, and without a bar the view ignores the gain.
    BattleEnemy noBar("npc", 1, 100, 1, 1, -1, -1);
    EnemyItem quiet;
    noBar.enemyItem = &quiet;
    noBar.addPowerMovie(5);
    EXPECT_EQ(quiet.shownPower, 0);
}

TEST_F(EnemyHero, NeighboursFromTheFormationRow) {
    // The lists name neighbours by position: position 1 has 2, 9 and 3, position 2 has 1, and
    // position 3 has none. Nobody stands at 9, so that entry is skipped. Positions must be set
    // before `initNear` looks them up.
    const ConfArray array(901, "", "", 1, 3, {}, 0, 0, {}, {}, {}, {}, {}, {}, {2, 9, 3}, {1}, {}, {}, {}, {}, {}, {}, {}, 0);
    BattleEnemy a("a", 1, 100, 1, 1, 0, -1), b("b", 1, 100, 1, 1, 0, -1), c("c", 1, 0, 1, 1, 0, -1);
    a.position = 1;
    b.position = 2;
    c.position = 3;
    const std::vector<BattleEnemy*> es{&a, &b, &c};
    for (BattleEnemy* e : es) e->initNear(0, es, array);
    EXPECT_EQ(a.nearTargets, (std::vector<BattleEnemy*>{&b, &c}));
    EXPECT_EQ(b.nearTargets, (std::vector<BattleEnemy*>{&a}));
    EXPECT_TRUE(c.nearTargets.empty());
    // The flag chooses between living and dead neighbours: `c` was built with 0 hit points, so it
    // is returned for true and left out for false.
    EXPECT_EQ(a.getNearTarget(false), (std::vector<BattleHuman*>{&b}));
    EXPECT_EQ(a.getNearTarget(true), (std::vector<BattleHuman*>{&c}));
}

TEST_F(EnemyHero, OpponentHeroIsABossOfOneWithFullHitPoints) {
    const auto& row = ConfHero::Get(10001);
    ASSERT_TRUE(row);
    auto hd = std::make_shared<BattleSHero>();
    EnemyItem view;
    BattleEnemy e("npc", 1, 2000, 100, 50, 1200, 300);
    e.init(&view, {3}, 0, 2, 2, *row, hd);
    EXPECT_EQ(e.Boss(), 1);
    EXPECT_EQ(e.HitPoint(), 100);
    EXPECT_EQ(e.Sn(), 10001);
    EXPECT_EQ(e.hp, 2000);  // outside an alliance battle: the full buffed maximum
    EXPECT_EQ(e.atk, 100);  // no equipment bonus: the record stays empty
}

// The 7 points of equipment attack make the bonus visible in a hero's `atk`. A skill level of 0 is
// read back as 1.
std::shared_ptr<BattleSHero> TeamRecord(int rank, int level, int skillLevel) {
    auto hd = std::make_shared<BattleSHero>();
    hd->Dhero = std::make_shared<msg::DBattleHero>();
    hd->Dhero->set_rank(rank);
    hd->Dhero->set_level(level);
    hd->Dhero->set_skilllevel(skillLevel);
    hd->EquipProperty.EquipAtk = 7;
    return hd;
}

TEST_F(EnemyHero, HeroStatsPowerAndNeighbours) {
    const auto& row = ConfHero::Get(10001);
    ASSERT_TRUE(row);
    BattleHeroData h(TeamRecord(1, 1, 0), *row, 2);
    EXPECT_EQ(h.hp, 1250);
    EXPECT_EQ(h.maxHp, 1250);
    EXPECT_EQ(h.atk, 150 + 7);
    EXPECT_EQ(h.maxPower, 1200);
    EXPECT_EQ(h.getSkillLevel(), 1);
    EXPECT_EQ(h.getNearTarget(false).size(), 0u);

    BattleHero card;
    card.init(2, &h);
    EXPECT_EQ(h.GetUI(), &card);
    h.power = 100;
    h.reducePower(0);
    h.reducePower(30);
    EXPECT_EQ(h.power, 70);
    for (const PowerLossRow& r : PowerLossRows()) {
        h.power = r.power;
        h.reducePower(r.loss);
        EXPECT_EQ(h.power, r.expected) << r.power << " - " << r.loss;
    }
    h.power = 70;
    // Unlike an enemy's loss, a hero's loss of power writes no log entry.
    EXPECT_TRUE(Entries(BattleLogType::ReducePower).empty());
    h.addPowerMovie(0);
    EXPECT_EQ(card.hpUI.GetPower(), 70.0f);
    h.AddAttackRound(3);

    std::vector<std::unique_ptr<BattleHeroData>> team;
    for (int i = 0; i < 4; ++i) team.push_back(std::make_unique<BattleHeroData>(TeamRecord(1, 1, 2), *row, i + 1));
    // Neighbours are the slots directly beside a hero. The empty third slot splits the team into
    // two pairs, and nobody is linked across the gap. `team` owns the heroes and must outlive
    // these raw pointers.
    const std::vector<BattleHeroData*> slots{team[0].get(), team[1].get(), nullptr, team[2].get(), team[3].get()};
    for (int i = 0; i < 5; ++i)
        if (slots[i]) slots[i]->initNear(i, slots);
    EXPECT_EQ(team[0]->nearTargets, (std::vector<BattleHuman*>{team[1].get()}));
    EXPECT_EQ(team[1]->nearTargets, (std::vector<BattleHuman*>{team[0].get()}));
    EXPECT_EQ(team[2]->nearTargets, (std::vector<BattleHuman*>{team[3].get()}));
    EXPECT_EQ(team[3]->nearTargets, (std::vector<BattleHuman*>{team[2].get()}));
    EXPECT_EQ(team[0]->getSkillLevel(), 2);
}

TEST_F(EnemyHero, HeadlessViewsAlwaysCallBack) {
    int done = 0;
    CallBackContext spawn;
    spawn.Init([&](const std::vector<std::any>&) { ++done; }, {});
    // The join has to expect one arrival before the view starts, since the view's entry is what
    // counts it down to zero and runs the callback.
    spawn.addAmount(1);
    EnemyItem view;
    view.Init(&spawn, false);
    EXPECT_EQ(done, 0) << "the entry plays before the join is counted down";
    Frame(0.02);
    EXPECT_EQ(done, 1);

    TestUnit owner;
    MinionObj minion;
    minion.Init(owner, "minion_icon");
    bool hit = false;
    // The callback comes after a delay: not yet after one frame of 0.05, but by the second. It
    // writes to `hit` by reference, so `hit` must still exist then.
    minion.AttackAction([&] { hit = true; });
    Frame(0.05);
    EXPECT_FALSE(hit);
    Frame(0.05);
    EXPECT_TRUE(hit);
    minion.SetDead();
    EXPECT_EQ(minion.lastAnim, "minionDeadAnim");
}

}  // namespace
