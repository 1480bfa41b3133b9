/*
 * Checks the headless battle simulator piece by piece: its units, its model with the enemy grid,
 * its casts, and whole battles played from a seed. Expected values come from the shared rule
 * tables, from the live board run on the same seed, or from a freshly built object set beside a
 * reused one. SimBattleTest plays complete battles through Play, while SimMoveTest installs a bare
 * model in the driver, places enemies by hand and calls single moves. Deferred steps run only when
 * Tick advances a frame, so many tests look both before and after it. Random rolls go through the
 * shared RandomBattle, which tests reseed so that results and the number of draws can both be
 * compared.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SimBattleFixture.h"
#include "battle/PowerLossRows.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/rules/BattleUtils.h"
#include "battle/simulator/ServerBattleMap.h"
#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/ServerHeroBattleSkill.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/StableInsertionSort.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfBuffUp.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "config/tables/ConfTroops.h"
#include "state/HeroModel.h"
#include "state/TroopData.h"

namespace {

using EnemyPtr = std::shared_ptr<ServerBattleEnemy>;

// Makes the fight record of one matched cell through updateData, as a troop of that colour
// standing there. Troop columns count from 0 while the enemy columns used below count from 1: a
// troop of column 0 meets the enemy placed on column 1.
ServerMatchFightData record(int colour, int column, int row) {
    ServerMatchItem cell;
    cell.OrderX = column;
    cell.OrderY = row;
    cell._type = colour;
    ServerMatchFightData d;
    d.updateData(cell);
    return d;
}

}  // namespace

TEST(SimWinRate, TextDividesByTheBattlesAskedForInSinglePrecision) {
    struct Case {
        int won, asked;
        const char* text;
    };
    // 1 of 3 shows seven significant digits, which is what a float holds; a double would print
    // more. 3 of 10 must come out as a plain 30, without a rounding tail, and zero wins still give
    // a text.
    for (const Case& c : {Case{1, 3, "33.33333%"}, Case{3, 3, "100%"}, Case{3, 10, "30%"}, Case{0, 4, "0%"}}) {
        EXPECT_EQ(Window_PveTestScript::WinRateText(c.won, c.asked), c.text) << c.won << " of " << c.asked;
    }
}

// ---------------------------------------------------------------- units

// Keys with their original places: the step sorts must order as std::stable_sort does, equal keys
// in the order they came, whether the list comes sorted, reversed or mixed.
TEST(SimStableSort, OrdersAsTheStandardStableSort) {
    using Entry = std::pair<int, int>;
    // Compares the key alone, so equal keys are ties for the sort, while EXPECT_EQ below also
    // compares the original places. Keys 2,1,2,1,3,1 must give places 1,3,5 for the ones, then 0,2
    // for the twos, then 4.
    const auto byKey = [](const Entry& a, const Entry& b) { return a.first < b.first; };
    for (const std::vector<int>& keys : std::vector<std::vector<int>>{
             {}, {1}, {1, 2, 2, 3}, {3, 2, 2, 1}, {2, 1, 2, 1, 3, 1}, {5, 5, 5}, {1, 3, 2, 3, 0, 3}}) {
        std::vector<Entry> list;
        // The size is read before the element is added, so each entry carries its own index,
        // starting at 0.
        for (const int k : keys) list.push_back({k, static_cast<int>(list.size())});
        std::vector<Entry> expected = list;
        std::stable_sort(expected.begin(), expected.end(), byKey);
        StableInsertionSort(list.begin(), list.end(), byKey);
        EXPECT_EQ(list, expected);
    }
}

TEST_F(SimBattleTest, EnemyFallsBackOnMissingStatsAndCountsDownWithItsSkillSkip) {
    // The four -1 are hit points, attack, defence and full power. The first three take a default
    // above zero, but a missing full power becomes 0.
    ServerBattleEnemy e("dummy", 3, -1, -1, -1, -1);
    EXPECT_EQ(e.getHp(), 800);
    EXPECT_EQ(e.getMaxHp(), 800);
    EXPECT_EQ(e.getAtk(), 50);
    EXPECT_EQ(e.getDef(), 10);
    EXPECT_EQ(e.getMaxPower(), 0);

    // From 1 the countdown would reach 0, so it goes back to recycleRound, which is 3. With
    // skillRound set, the next call only clears the flag and leaves 3 standing; the call after
    // that counts again and gives 2.
    e.round = 1;
    e.recycleRound = 3;
    e.reduceRound();
    EXPECT_EQ(e.round, 3) << "restarts at the cycle, not at 0";
    e.skillRound = true;
    e.reduceRound();
    EXPECT_EQ(e.round, 3);
    EXPECT_FALSE(e.skillRound);
    e.reduceRound();
    EXPECT_EQ(e.round, 2);
    // A countdown at the ends of the int wraps, as the server counts.
    e.round = INT32_MIN;
    e.reduceRound();
    EXPECT_EQ(e.round, INT32_MAX);
    // Adding goes through the same wrap in the other direction: INT32_MAX plus 1 is INT32_MIN.
    e.AddAttackRound(1);
    EXPECT_EQ(e.round, INT32_MIN);

    e.hp = 0;
    e.kill(nullptr);
    EXPECT_TRUE(e.isDead());
}

TEST_F(SimBattleTest, WeakPointMovesOnUncountedDrawsAndThreeHitsStun) {
    RandomBattle::InitRandomSeed(3);
    ServerBattleEnemy e("boss", 1, 5000, 100, 40, 600);
    e._IsHaveWeakPoint = true;
    std::vector<int> columns;
    // The point moves on calls 0, 3, 6 and so on and rests for the two calls between, so thirty
    // calls make ten moves. A move has to land on another column than the last one, inside 1 to 5.
    for (int move = 0; move < 30; ++move) {
        const int before = e.CurWeakPointX;
        e.UpdateWeakPoint();
        if (move % 3 == 0) {
            EXPECT_NE(e.CurWeakPointX, before) << "move " << move;
        } else {
            EXPECT_EQ(e.CurWeakPointX, before) << "move " << move;
        }
        EXPECT_GE(e.CurWeakPointX, 1);
        EXPECT_LE(e.CurWeakPointX, 5);
    }
    EXPECT_EQ(RandomBattle::randomNum, 0) << "weak-point draws are not counted";

    const int weak = e.CurWeakPointX;
    // Picks a column that is certainly not the weak one. The call returns 1 for an ordinary column
    // and 2 for the weak one, and counts the hit in the second case.
    EXPECT_EQ(e.AddHitWeakPoint(weak == 1 ? 2 : 1), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.AddHitWeakPoint(weak), 2);
    // WeakPointAction turns the three counted hits into a stun, and WeakPointAttackEnd closes the
    // move. The two hits that follow belong to a new move; were they counted as the fourth and
    // fifth, the stun would not end.
    e.WeakPointAction();
    EXPECT_TRUE(e.IsWeaked());
    e.WeakPointAttackEnd();
    EXPECT_TRUE(e.IsWeaked()) << "a move of three hits keeps the stun";
    e.AddHitWeakPoint(weak);
    e.AddHitWeakPoint(weak);
    e.WeakPointAction();
    e.WeakPointAttackEnd();
    EXPECT_FALSE(e.IsWeaked()) << "a move of two hits ends it";

    // With no hit points left, even the weak column gives the ordinary 1.
    e.hp = 0;
    EXPECT_EQ(e.AddHitWeakPoint(weak), 1);
}

TEST_F(SimBattleTest, HeroTakesItsTroopBonusAndChecksFullPowerOnceOnTheGainThatFillsIt) {
    const auto team = EditTeamNewModel::Instance().GetTeamHeroList(1);
    ASSERT_TRUE(team[0]);
    // The hero carries the sample player's first troop.
    const auto hero0 = HeroModel::Instance().GetOneHero(team[0]->ID);
    ASSERT_TRUE(hero0);
    // The troop is put on the hero model's own record before the unit is built, because the
    // constructor is handed only the hero record, the table row and the place, not the troop.
    hero0->carryTroop = TroopModel::Instance().KeyChaData(100);
    ASSERT_TRUE(hero0->carryTroop && hero0->carryTroop->ConfTroops);
    const HeroData& record = *hero0;
    // Bonus rows are keyed by kind and level together: buffUpID 2 at level 5 is row 205.
    const auto bonus = ConfBuffUp::Get(record.carryTroop->Level + record.carryTroop->ConfTroops->buffUpID * 100);
    ASSERT_TRUE(bonus);
    ServerBattleHeroData hero(record.Dhero, record.ConfHero, 1);
    const ConfHero& conf = *record.ConfHero;
    const int rank = record.Dhero.rank(), level = record.Dhero.level();
    // The bonus is a percentage on top of the base, multiplied before dividing: a base of 50 with
    // a bonus of 10 gives 50 * 110 / 100 = 55.
    EXPECT_EQ(hero.getAtk(), BattleUtils::getBaseAtk(conf, rank, level) * (100 + bonus->buff1) / 100);
    EXPECT_EQ(hero.getDef(), BattleUtils::getBaseDef(conf, rank, level) * (100 + bonus->buff2) / 100);
    // Hit points are widened to 64 bits before the multiplication: a base of 20000000 times 110 is
    // already past the 32-bit range, although the result after the division would fit.
    EXPECT_EQ(hero.getMaxHp(), static_cast<std::int64_t>(BattleUtils::getBaseHp(conf, rank, level)) * (100 + bonus->buff3) / 100);
    EXPECT_EQ(hero.getHp(), hero.getMaxHp());

    // One short of full must not trigger the check. The next gain overshoots, is cut to the
    // maximum and triggers it; a further gain on a full hero must not trigger it again.
    hero.addPower(hero.getMaxPower() - 1);
    EXPECT_EQ(fullPowerChecks, 0);
    hero.addPower(50);
    EXPECT_EQ(hero.getPower(), hero.getMaxPower());
    hero.addPower(50);
    EXPECT_EQ(fullPowerChecks, 1);

    hero.clearPower();
    hero.addPower(10);
    // 10 + 2147483647 is 2^31 + 9, which wraps to INT32_MIN + 9. The wrapped sum is negative, so
    // the cut at full power does not touch it.
    hero.addPower(INT32_MAX);
    EXPECT_EQ(hero.getPower(), INT32_MIN + 9) << "a gain past 2^31 wraps as the live unit's sum does";
    for (const PowerLossRow& r : PowerLossRows()) {
        // The power is set directly so that a row can start from values that addPower would cut or
        // wrap.
        hero.power = r.power;
        hero.reducePower(r.loss);
        EXPECT_EQ(hero.getPower(), r.expected) << r.power << " - " << r.loss;
    }
    hero.clearPower();
    hero.kill(nullptr);
    EXPECT_EQ(hero.getHp(), 0);
    hero.addPower(10);
    EXPECT_EQ(hero.getPower(), 0) << "a fallen hero gains nothing";
}

TEST_F(SimBattleTest, HeroNeighboursSkipEmptySlots) {
    auto conf = ConfHero::Get(10001);
    msg::DHero record;
    record.set_rank(1);
    record.set_level(1);
    ServerBattleHeroData::Slots slots;
    // The place given to the constructor counts from 1, while the array index that initNear takes
    // counts from 0. All units are made before the first initNear, as neighbours are kept as raw
    // pointers into these slots.
    slots[0] = std::make_shared<ServerBattleHeroData>(record, conf, 1);
    slots[2] = std::make_shared<ServerBattleHeroData>(record, conf, 3);
    slots[3] = std::make_shared<ServerBattleHeroData>(record, conf, 4);
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) slots[i]->initNear(i, slots);
    // Slot 1 is empty, and slot 2 beyond it does not stand in for it: only directly adjacent slots
    // are neighbours. The raw pointers stay good only as long as the slots own the units.
    EXPECT_TRUE(slots[0]->nearTargets.empty());
    EXPECT_EQ(slots[2]->nearTargets, std::vector<BattleHuman*>{slots[3].get()});
    EXPECT_EQ(slots[3]->nearTargets, std::vector<BattleHuman*>{slots[2].get()});
    EXPECT_EQ(slots[0]->getSkillLevel(), 1) << "skill level 0 casts at 1";
}

// A unit renewed for the next battle or wave stands as one built anew from the same arguments:
// nothing of its last life (hit points, death, power, buffs, neighbours, cached troop row) is left.
TEST_F(SimBattleTest, ARenewedUnitStandsAsANewOneWould) {
    const auto impact = ConfImpact::Get(50007);
    ASSERT_TRUE(impact);
    const auto buff = std::make_shared<BattleBuff>(impact.get(), 1, nullptr, nullptr);
    // Leaves on a unit the traces of a battle. Each value is one that a new unit would not have,
    // so a field that renew forgets shows up in the comparison.
    const auto wear = [&](BattleHuman& unit) {
        unit.hp = 1;
        unit.power = 7;
        unit.dead = true;
        unit.CritAdd = 99;
        unit.buffs.push_back(buff);
        unit.CurAttackList.push_back(&unit);
        // Any address that is not null will do as a stale cached row. It points at no real
        // ConfBuffUp and must not be read through, so renew has to drop it before it works out the
        // stats.
        unit.confBuffUp = reinterpret_cast<const ConfBuffUp*>(&unit);
    };
    // The numbers are compared as one list, so a failure prints both units whole. The buff and
    // attack lists are checked on the renewed unit only, since the other one has just been built.
    const auto same = [](const BattleHuman& a, const BattleHuman& b) {
        EXPECT_EQ(std::vector<std::int64_t>({a.hp, a.maxHp, a.power, a.maxPower, a.atk, a.def, a.relation, a.CritAdd,
                                             a.position, a.confSn, a.skillId, a.commonSkillId}),
                  std::vector<std::int64_t>({b.hp, b.maxHp, b.power, b.maxPower, b.atk, b.def, b.relation, b.CritAdd,
                                             b.position, b.confSn, b.skillId, b.commonSkillId}));
        EXPECT_EQ(a.dead, b.dead);
        EXPECT_EQ(a.confBuffUp, b.confBuffUp);
        EXPECT_TRUE(a.buffs.empty());
        EXPECT_TRUE(a.CurAttackList.empty());
    };

    msg::DHero first;
    first.set_id(1);
    first.set_rank(1);
    first.set_level(1);
    // Rank, level and skill level differ from the first record, and so do the hero row and place
    // given to renew, so a value kept from the old life cannot match by chance.
    msg::DHero second = first;
    second.set_rank(3);
    second.set_level(20);
    second.set_skilllevel(4);
    auto hero = std::make_shared<ServerBattleHeroData>(first, ConfHero::Get(10001), 1);
    ServerBattleHeroData::Slots slots{hero, std::make_shared<ServerBattleHeroData>(first, ConfHero::Get(10001), 2)};
    hero->initNear(0, slots);
    wear(*hero);
    ServerBattleHeroData& renewed = hero->renew(second, ConfHero::Get(10002), 3);
    const ServerBattleHeroData fresh(second, ConfHero::Get(10002), 3);
    same(renewed, fresh);
    EXPECT_TRUE(renewed.nearTargets.empty());
    EXPECT_EQ(renewed.getSkillLevel(), 4);
    EXPECT_EQ(renewed.heroData.level(), 20);

    auto enemy = std::make_shared<ServerBattleEnemy>("old", 1, 500, 40, 20, 80);
    // Takes the first monster of the level's own start record, so that init works from a real
    // table row and leaves confMonster and the columns filled for renew to clear.
    const auto monster = ConfMonster::Get(loginroad::BattleStartFor(1, 10101, 1).info().roundinfo(0).monsters(0).sn());
    ASSERT_TRUE(monster);
    const std::vector<std::int32_t> columns{1, 2};
    enemy->init(columns, 3, 2, 4, *monster);
    enemy->boxAmount = 3;
    enemy->_IsWeaked = true;
    wear(*enemy);
    // Only the attack is given. The -1 values check that renew falls back on the same defaults as
    // the constructor instead of keeping the old 500 hit points.
    ServerBattleEnemy& again = enemy->renew("new", 2, -1, 60, -1, -1);
    const ServerBattleEnemy made("new", 2, -1, 60, -1, -1);
    same(again, made);
    EXPECT_EQ(again.npcImage, "new");
    EXPECT_TRUE(again.positionX.empty());
    EXPECT_TRUE(again.buffsHide.empty());
    EXPECT_EQ(again.boxAmount, 0);
    EXPECT_FALSE(again.IsWeaked());
    EXPECT_EQ(again.confMonster, nullptr);
}

// Only units that nothing but the finished battle holds are renewed for the next one.
TEST_F(SimBattleTest, AUnitStillHeldAfterItsBattleIsNotRenewedForTheNext) {
    ASSERT_TRUE(Play(10101, 21).ended);
    // These copies of the shared pointers are what holds the units past their battle. Without them
    // the next Play could take both over, and their recorded state would change under whoever
    // still reads it.
    const auto hero = driver().battleInfo->heros[0];
    const auto enemy = driver().battleInfo->enemies.front();
    ASSERT_TRUE(hero && enemy);
    const std::int64_t heroHp = hero->getHp();
    const std::int32_t heroPosition = hero->position;
    const bool enemyDead = enemy->dead;
    ASSERT_TRUE(Play(10101, 22).ended);
    for (const auto& h : driver().battleInfo->heros) EXPECT_NE(h, hero);
    for (const auto& e : driver().battleInfo->enemies) EXPECT_NE(e, enemy);
    EXPECT_EQ(hero->getHp(), heroHp);
    EXPECT_EQ(hero->position, heroPosition);
    EXPECT_EQ(enemy->dead, enemyDead);
}

// An enemy let go only after the next battle began is kept for a later one, not lost to the pool.
TEST_F(SimBattleTest, AnEnemyHeldPastItsBattleIsRenewedOnceLetGo) {
    ASSERT_TRUE(Play(10101, 21).ended);
    auto enemy = driver().battleInfo->enemies.front();
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(Play(10101, 22).ended);
    // The weak pointer and the bare address watch the record without holding it. If the pool had
    // dropped it, the reset below would free it and the weak pointer would expire at once.
    const std::weak_ptr<ServerBattleEnemy> kept = enemy;
    const ServerBattleEnemy* record = enemy.get();
    enemy.reset();
    ASSERT_FALSE(kept.expired());
    bool renewed = false;
    // The pool need not hand out this record in the very next battle, so up to ten seeds are
    // tried. The record is recognised by its address.
    for (int seed = 23; seed < 33 && !renewed; ++seed) {
        ASSERT_TRUE(Play(10101, seed).ended);
        for (const auto& e : driver().battleInfo->enemies) renewed = renewed || e.get() == record;
    }
    EXPECT_TRUE(renewed);
}

// ---------------------------------------------------------------- model, waves and moves

class SimMoveTest : public SimBattleTest {
protected:
    // Starts from a model without a played battle. It is put into the driver too, so that driver
    // calls such as endRound and heroSkillAttack work on the same model that the tests look at.
    void SetUp() override {
        SimBattleTest::SetUp();
        model = std::make_shared<ServerBattleModel>();
        driver().battleInfo = model;
        model->init(10101, 1);
        model->initHero();
        // What the driver's start does before a battle: the damaging impact types are known.
        ImpactType::FillHurtListIfEmpty();
    }

    // Places one enemy by hand. The cells are set before addEnemy, which is given nothing else to
    // place it by, and the position is taken before the list grows, so the first enemy gets 1. A
    // higher row is nearer the heroes: row 3 stands in front of row 2.
    EnemyPtr Enemy(int relation, std::vector<int> columns, int row, std::int64_t hp = 1000) {
        auto e = std::make_shared<ServerBattleEnemy>("m", relation, hp, 50, 10, 100);
        e->positionX = std::move(columns);
        e->positionY = row;
        e->position = static_cast<int>(model->enemies.size()) + 1;
        model->enemyMap->addEnemy(e);
        model->enemies.push_back(e);
        return e;
    }

    std::shared_ptr<ServerBattleModel> model;
};

TEST_F(SimMoveTest, DropsAreSharedOverTheWavesLeft) {
    model->waveAmountTotal = 3;
    int left = 10;
    std::vector<int> shares;
    for (int wave = 1; wave <= 3; ++wave) {
        model->waveAmount = wave;
        // Each wave takes its share of what is left, rounded up, and the call lowers left by it:
        // 10 over three waves is 4, then 6 over two is 3, and the last wave takes the remaining 3.
        shares.push_back(model->dropShare(left));
    }
    EXPECT_EQ(shares, (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(left, 0);
}

TEST_F(SimMoveTest, ATroopOfAColourWithoutHeroesDealsOneWithoutARoll) {
    // Team 1 has no gold hero.
    const EnemyPtr e = Enemy(1, {1}, 3);
    RandomBattle::InitRandomSeed(5);
    // With no hero of the colour there is nothing to roll for: the hit is a flat 1, so 1000
    // becomes 999, but the enemy still gains the power of a hit.
    model->commonActtack({record(5, 0, 0)}, false, 0);
    EXPECT_EQ(e->getHp(), 999);
    EXPECT_EQ(RandomBattle::randomNum, 0);
    EXPECT_EQ(e->getPower(), BattleUtils::getAddPower(*e, 75.0f));
}

TEST_F(SimMoveTest, AWeakPointHitDealsTwiceTheBaseAndGivesNoPower) {
    const EnemyPtr e = Enemy(2, {1}, 3, 100000);
    const int colour = model->heros[0]->getRelation();
    RandomBattle::InitRandomSeed(11);
    model->commonActtack({record(colour, 0, 0)}, false, 0);
    const std::int64_t plain = 100000 - e->getHp();
    const int draws = RandomBattle::randomNum;
    EXPECT_GE(draws, 3) << "hit, critical and damage";
    EXPECT_GT(e->getPower(), 0);

    // Hit points and power go back to their start and the same seed is set again, so the second
    // hit draws the same rolls and differs only by the weak column. The 100000 hit points keep
    // either hit from being cut short by a kill.
    e->hp = 100000;
    e->power = 0;
    e->_IsHaveWeakPoint = true;
    e->CurWeakPointX = 0;  // the column the troop reports
    RandomBattle::InitRandomSeed(11);
    model->commonActtack({record(colour, 0, 0)}, false, 0);
    EXPECT_EQ(100000 - e->getHp(), 2 * plain);
    EXPECT_EQ(e->getPower(), 0);
    EXPECT_EQ(e->HitWeakPointAmount, 1);
}

// A hit past the 32-bit range (a base the damage curve gives as the lowest int) is doubled on the
// weak column in 32-bit wraps, as the on-screen hit and the server take it: to nothing.
TEST_F(SimMoveTest, AWeakPointHitPastTheIntRangeWraps) {
    const EnemyPtr e = Enemy(2, {1}, 3, 4000000000LL);
    e->def = 1;
    for (const auto& hero : model->heros)
        if (hero) hero->atk = 20000000;
    e->_IsHaveWeakPoint = true;
    e->CurWeakPointX = 0;
    RandomBattle::InitRandomSeed(11);
    model->commonActtack({record(model->heros[0]->getRelation(), 0, 0)}, false, 0);
    // The lowest int doubled is -2^32, which is 0 in 32 bits, so no hit points are lost. The
    // counted hit shows that the troop did reach the weak column and did not simply miss.
    EXPECT_EQ(e->HitWeakPointAmount, 1);
    EXPECT_EQ(e->getHp(), 4000000000LL);
}

TEST_F(SimMoveTest, TwoTroopsOfOneColumnMeetTheSameFrontEnemies) {
    const EnemyPtr front = Enemy(2, {1}, 3, 1);
    const EnemyPtr behind = Enemy(2, {1}, 2, 5000);
    const int colour = model->heros[0]->getRelation();
    // The enemies a column meets are settled once for the move. The first troop takes the front
    // enemy's single hit point; the second hits the same enemy again instead of passing on to the
    // one behind.
    model->commonActtack({record(colour, 0, 0), record(colour, 0, 1)}, false, 0);
    EXPECT_EQ(front->getHp(), 0);
    EXPECT_EQ(behind->getHp(), 5000) << "the second troop still met the fallen front enemy";
}

TEST_F(SimMoveTest, TroopsOfOneColumnMeetItsFrontEnemiesWithAnotherColumnBetween) {
    // Remembering only the last column looked up would not be enough here: after column 1's troop,
    // column 0 would be looked up again and its third troop would find the enemy behind.
    const EnemyPtr front = Enemy(2, {1}, 3, 1);
    const EnemyPtr behind = Enemy(2, {1}, 2, 5000);
    const EnemyPtr beside = Enemy(2, {2}, 3, 5000);
    const int colour = model->heros[0]->getRelation();
    // In attack order (row, then column): column 0, column 1, then column 0 again.
    model->commonActtack({record(colour, 0, 1), record(colour, 1, 0), record(colour, 0, 0)}, false, 0);
    EXPECT_EQ(front->getHp(), 0);
    EXPECT_EQ(behind->getHp(), 5000) << "the last troop met column 0's fallen front enemy too";
    EXPECT_LT(beside->getHp(), 5000) << "column 1's troop met its own enemy";
}

TEST_F(SimMoveTest, TheAfterPartWaitsTheComboCountInFrames) {
    const EnemyPtr e = Enemy(2, {1}, 3, 1);
    const int colour = model->heros[0]->getRelation();
    // The last argument is the combo count, which the after-part waits in frames. isDead tells
    // whether the kill has been carried out, not whether the hit points have run out, so it stays
    // false for the first two frames.
    model->commonActtack({record(colour, 0, 0)}, false, 3);
    Tick();
    Tick();
    EXPECT_FALSE(e->isDead());
    Tick();
    EXPECT_TRUE(e->isDead()) << "the fallen enemy is killed by the after-part, three frames on";
}

TEST_F(SimMoveTest, EnemiesActFullPowerFirstThenByPositionAndAStunnedFrontEndsTheRound) {
    const EnemyPtr a = Enemy(1, {1}, 3);
    const EnemyPtr b = Enemy(1, {2}, 3);
    const EnemyPtr c = Enemy(1, {3}, 3);
    // Round 1 means the enemy acts now. b still has two to go but is full, so it comes in and goes
    // first; a and c follow by position.
    a->round = 1;
    b->round = 2;
    c->round = 1;
    b->power = b->maxPower;
    const auto& order = model->getAttackEnemies();
    EXPECT_EQ(order, (std::vector<EnemyPtr>{b, a, c}));

    // The stunned b heads the order. The round stops there instead of skipping to a and c, which
    // shows in the unchanged draw count and hero hit points, and the driver is released for the
    // next move.
    b->_IsWeaked = true;
    std::vector<std::int64_t> hp;
    for (auto* h : model->getAllHeros()) hp.push_back(h->getHp());
    const int draws = RandomBattle::randomNum;
    model->enemyAttack(0);
    EXPECT_EQ(RandomBattle::randomNum, draws) << "nobody behind the stunned enemy acts";
    std::vector<std::int64_t> after;
    for (auto* h : model->getAllHeros()) after.push_back(h->getHp());
    EXPECT_EQ(after, hp);
    EXPECT_TRUE(driver().isSkillCom());
}

TEST_F(SimMoveTest, AnEnemyFilledDuringTheRoundJoinsItsOrderOnce) {
    // Only c is on its round when the round's order is taken.
    const auto onColumn = [&](int column, int round) {
        EnemyPtr e = Enemy(1, {column}, 3);
        e->round = round;
        return e;
    };
    const EnemyPtr a = onColumn(1, 2), b = onColumn(2, 2), c = onColumn(3, 1), fallen = onColumn(4, 2);
    model->getAttackEnemies();
    ASSERT_EQ(model->curAtkEnemys, (std::vector<EnemyPtr>{c}));
    // A cast filled b and c, and a unit that fell is full too: b joins ahead of c, c stays once.
    b->power = b->maxPower;
    c->power = c->maxPower;
    fallen->power = fallen->maxPower;
    fallen->hp = 0;
    // The model's own list is passed in and changed in place. a is neither on its round nor full
    // and stays out, and fallen stays out for having no hit points although its power is full.
    model->refreshAttackEnemies(model->curAtkEnemys);
    EXPECT_EQ(model->curAtkEnemys, (std::vector<EnemyPtr>{b, c}));
    model->refreshAttackEnemies(model->curAtkEnemys);
    EXPECT_EQ(model->curAtkEnemys, (std::vector<EnemyPtr>{b, c})) << "nothing new is full: the order stands";
}

TEST_F(SimMoveTest, ClearingTheLastWaveWinsEvenWhenTheLastHeroFell) {
    // No battle was started through the driver, so its end and lock flags are opened by hand; with
    // FinalLock up, endRound would do nothing.
    driver().battleFinish = false;
    driver().FinalLock = false;
    const EnemyPtr e = Enemy(1, {1}, 3, 0);
    for (auto& h : model->heros)
        if (h) h->hp = 0;
    model->waveAmount = model->waveAmountTotal;
    // Both sides are down at once here, so the result hangs on the order of the checks: a cleared
    // last wave has to be looked at before the fallen heroes, or this would be a loss.
    driver().endRound(0);
    Tick();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(won);
    EXPECT_TRUE(driver().isBattleFinish());
}

TEST_F(SimMoveTest, ClearingAnEarlierWaveEntersTheNext) {
    driver().battleFinish = false;
    driver().FinalLock = false;
    Enemy(1, {1}, 3, 0);
    model->waveAmount = 1;
    // The first call enters wave 2 and raises FinalLock. While that lock is up a second call must
    // not count the still empty field as another cleared wave, which would skip one.
    driver().endRound(0);
    EXPECT_TRUE(driver().FinalLock);
    EXPECT_EQ(model->waveAmount, 2);
    driver().endRound(0);
    EXPECT_EQ(model->waveAmount, 2) << "a pending wave change makes later round ends harmless";
}

// ---------------------------------------------------------------- whole battles

TEST_F(SimBattleTest, ABattlePlaysToItsEndAndTheSameSeedPlaysItAgain) {
    const Outcome first = Play(10101, 21);
    ASSERT_TRUE(first.ended);
    EXPECT_GT(first.draws, 35);
    // The second run starts on what the first left behind, such as units kept for reuse, so it
    // also shows that nothing of an earlier battle leaks into the next one's course.
    const Outcome again = Play(10101, 21);
    EXPECT_EQ(again, first);
}

// The next battle's model takes the last one's grid and lists only when nothing else holds that
// model (a cast or a lent list may still use them); the grid it takes stands as a new one would.
TEST(SimBattleModel, NextTakesTheLastModelsGridOnlyWhenNothingElseHoldsIt) {
    auto last = std::make_shared<ServerBattleModel>();
    last->initPvp(1, 700.0f, 300.0f);
    const ServerBattleMap* grid = last->enemyMap.get();
    auto enemy = std::make_shared<ServerBattleEnemy>("m", 1, 100, 10, 5, 100);
    // The cell now shares the enemy, so its count is 2. It can drop back to 1 only if taking over
    // the grid empties the cells.
    last->enemyMap->grids[2][1].addEnemy(enemy);
    {
        // A second owner stands for a cast still running on the old model. Next must then leave
        // that model whole, and the new one has no grid until its own init makes it.
        const auto holder = last;
        const auto next = ServerBattleModel::Next(last);
        EXPECT_EQ(last->enemyMap.get(), grid);
        EXPECT_EQ(next->enemyMap, nullptr);
    }
    const auto next = ServerBattleModel::Next(last);
    ASSERT_EQ(next->enemyMap.get(), grid);
    EXPECT_EQ(enemy.use_count(), 1) << "the grid lets the last battle's enemies go as it is taken over";
    EXPECT_NE(next->Serial(), last->Serial()) << "steps of the last battle must not take the next for theirs";

    // The size differs from the 700 by 300 of the last battle, so any width or cell position kept
    // from the old layout would differ from the fresh map.
    next->initPvp(1, 350.0f, 90.0f);
    ServerBattleMap fresh(nullptr, 350.0f, 90.0f, 0.0f, 0.0f);
    fresh.init();
    ASSERT_EQ(next->enemyMap->grids.size(), fresh.grids.size());
    EXPECT_EQ(next->enemyMap->gridWidth, fresh.gridWidth);
    for (std::size_t c = 0; c < fresh.grids.size(); ++c) {
        ASSERT_EQ(next->enemyMap->grids[c].size(), fresh.grids[c].size());
        for (std::size_t r = 0; r < fresh.grids[c].size(); ++r) {
            const ServerBattleGrid& a = next->enemyMap->grids[c][r];
            const ServerBattleGrid& b = fresh.grids[c][r];
            EXPECT_EQ(std::vector<float>({a.gridX, a.gridY, a.x, a.y, a.positionX, a.positionY}),
                      std::vector<float>({b.gridX, b.gridY, b.x, b.y, b.positionX, b.positionY}))
                << "cell " << c << "," << r;
            EXPECT_TRUE(a.getEnemys().empty());
        }
    }
}

// With a model kept aside, the last battle's lists and the ones aside take turns: a new model takes
// those aside once nothing else holds them, and the last model goes aside, a held one too, so a
// battle after a held model still finds a set of lists.
TEST(SimBattleModel, NextTakesTurnsWithTheModelKeptAside) {
    // Gives a model with a grid of its own, which is then followed by its address through the
    // hand-overs below.
    const auto played = [] {
        auto model = std::make_shared<ServerBattleModel>();
        model->initPvp(1, 700.0f, 300.0f);
        return model;
    };
    std::shared_ptr<ServerBattleModel> aside;
    auto first = played();
    const ServerBattleMap* firstGrid = first->enemyMap.get();
    auto second = ServerBattleModel::Next(first, &aside);
    EXPECT_EQ(aside, first) << "the first free model goes aside whole";
    EXPECT_EQ(second->enemyMap, nullptr);
    // The test's own pointer has to go, or the model aside would count as still held and its lists
    // could not be taken. The same holds for the later resets.
    first.reset();

    second->initPvp(1, 700.0f, 300.0f);
    const ServerBattleMap* secondGrid = second->enemyMap.get();
    // Both models are free now. The one aside gives its lists first, and second takes its place
    // there with its own grid for a later turn.
    auto third = ServerBattleModel::Next(second, &aside);
    EXPECT_EQ(third->enemyMap.get(), firstGrid) << "the lists aside come over";
    EXPECT_EQ(aside, second);
    second.reset();

    // The last model held by a cast: the new one takes the lists aside, the held one goes aside.
    auto cast = third;
    // third holds the first grid and is kept by the cast, so the second grid comes from the model
    // aside. third goes aside although it is held, to serve once the cast ends.
    auto fourth = ServerBattleModel::Next(third, &aside);
    EXPECT_EQ(fourth->enemyMap.get(), secondGrid);
    EXPECT_EQ(aside, third);
    third.reset();

    // The model aside still held: the new one takes the last one's lists, and the held one stays.
    auto fifth = ServerBattleModel::Next(fourth, &aside);
    // Resetting third was not enough, as the cast still owns that model. So the second grid moves
    // on directly from fourth, and the model aside is left where it is.
    EXPECT_EQ(fifth->enemyMap.get(), secondGrid);
    EXPECT_EQ(aside, cast);
    cast.reset();
    fourth.reset();
    const auto sixth = ServerBattleModel::Next(fifth, &aside);
    EXPECT_EQ(sixth->enemyMap.get(), firstGrid) << "once the cast lets go, the model aside serves again";
}

// A cast that is over gives its record to the next one, which starts as a new cast would; the
// record lets the model and its callables go as the cast ends, not when the record is next used.
TEST(SimBattleModel, ACastOverLeavesItsRecordEmptyForTheNext) {
    auto model = std::make_shared<ServerBattleModel>();
    ServerBattleEnemy caster("m", 1, 100, 10, 5, 100);
    bool completed = false;
    const ServerHeroBattleSkill* record = nullptr;
    {
        auto cast = ServerHeroBattleSkill::Make(model, nullptr, &caster, 3, [&completed] { completed = true; }, true);
        record = cast.get();
        // Fills the record with leftovers that the next cast must not see. The caster stands on
        // the stack and is held only by raw pointer, so it has to outlive the cast.
        cast->targets.push_back(&caster);
        cast->effects.push_back([] {});
        cast->IsHit = true;
        cast->HitList.emplace_back(&caster, true);
        EXPECT_EQ(model.use_count(), 2);
    }
    EXPECT_EQ(model.use_count(), 1) << "a cast over holds the model no more";
    // Ending a cast lets its callback go without calling it; completion is reported only by a cast
    // that runs to its end.
    EXPECT_FALSE(completed);
    const auto next = ServerHeroBattleSkill::Make(model, nullptr, nullptr, 1, nullptr, false);
    // The old address is only compared, not read through. Getting the same record back makes the
    // checks below meaningful, since a new allocation would be empty anyway.
    ASSERT_EQ(next.get(), record);
    EXPECT_EQ(next->battleModel, model);
    EXPECT_EQ(next->level, 1);
    EXPECT_FALSE(next->commonAttack);
    EXPECT_FALSE(next->completeCallBack);
    EXPECT_TRUE(next->targets.empty() && next->effects.empty() && next->HitList.empty());
    EXPECT_FALSE(next->IsHit);
    // A reused record needs a working link to its new owner, or a step that keeps the cast alive
    // through shared_from_this would fail.
    EXPECT_EQ(next->shared_from_this(), next);
}

TEST_F(SimBattleTest, EveryWaveOfAThreeWaveLevelIsBuilt) {
    std::vector<int> waves;
    NotificationManager::Instance().Add("ApplicationCMD_NPC_REFRESH_FINISH",
                                        MsgCallback([&](const std::any& v) { waves.push_back(std::any_cast<int>(v)); }));
    bool sawWin = false;
    for (int seed = 1; seed <= 10 && !sawWin; ++seed) {
        // A lost battle may stop at an earlier wave, so its list is thrown away. Only the waves of
        // the winning run are compared, as a win has to pass through each of the three.
        waves.clear();
        sawWin = Play(10103, seed).win;
    }
    ASSERT_TRUE(sawWin) << "no win in ten seeds";
    EXPECT_EQ(waves, (std::vector<int>{1, 2, 3}));
}

TEST_F(SimBattleTest, TheStartBoardDrawsAsTheLiveBoardDoes) {
    for (int seed = 1; seed <= 50; ++seed) {
        RandomBattle::InitRandomSeed(seed);
        Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {});
        // The live draw count is read before the reseeding below starts it afresh. Comparing the
        // counts as well as the cells matters: a board that looks the same after a different
        // number of draws would put every later roll out of step.
        const int liveDraws = RandomBattle::randomNum;
        std::vector<int> live;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) live.push_back(SysModel::Instance().getItem(x, y)->_Type());
        Match3Manager::OnBattleEnd();

        RandomBattle::InitRandomSeed(seed);
        ServerMatch3Manager::guideLevelId = 10101;
        // Starts from the same seed and level as the live board. The level is handed over through
        // guideLevelId, so it has to be set before Init.
        ServerMatch3Manager::Init(1);
        std::vector<int> headless;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) headless.push_back(ServerMatch3Model::Instance().getItem(x, y)->_type);
        EXPECT_EQ(headless, live) << "seed " << seed;
        EXPECT_EQ(RandomBattle::randomNum, liveDraws) << "seed " << seed;
        ServerMatch3Manager::ReleaseBoard();
    }
}

// ---------------------------------------------------------------- skills

TEST_F(SimMoveTest, AHeroCastHitsAtOnceAndCompletesOneFrameLater) {
    ServerBattleHeroData& hero = *model->heros[0];
    // Pins the hero's skill, since the number of rolls and the damage expected below are those of
    // this skill.
    ASSERT_EQ(hero.confHero->specialSkill, 5001);
    const EnemyPtr e = Enemy(2, {1}, 3, 100000);
    bool done = false;
    const auto skill = ConfSkill::Get(hero.confHero->specialSkill);
    ASSERT_NE(skill, nullptr);
    const int before = RandomBattle::randomNum;
    // The cast does its damage inside the call but reports completion only on the next frame, so
    // the flag it writes to has to stay alive until after Tick.
    ASSERT_NE(model->heroSkillAttack(hero, *skill, [&] { done = true; }), nullptr);
    EXPECT_LT(e->getHp(), 100000) << "the damage lands during the cast";
    EXPECT_GE(RandomBattle::randomNum - before, 4) << "the cast's roll, the target's roll, success and damage";
    EXPECT_FALSE(done);
    Tick();
    EXPECT_TRUE(done);

    // With the only enemy down the cast is refused before its first roll. An extra draw here would
    // shift every later roll of the battle.
    e->hp = 0;
    const int draws = RandomBattle::randomNum;
    EXPECT_EQ(model->heroSkillAttack(hero, *skill, [] {}), nullptr) << "no living enemy: no cast";
    EXPECT_EQ(RandomBattle::randomNum, draws);
}

TEST_F(SimMoveTest, AHeroSkillThatClearsTheWaveEndsTheTurnWithoutAnEnemiesRound) {
    driver().battleFinish = false;
    driver().FinalLock = false;
    model->waveAmount = 1;
    // One more wave follows, so clearing this one must lead into wave 2 and not to a win.
    model->waveAmountTotal = 2;
    model->waitingResult = true;
    ServerBattleHeroData& hero = *model->heros[0];
    // The hero starts full and the cast spends all its power. The enemy's single hit point makes
    // sure that the cast clears the wave.
    hero.power = hero.maxPower;
    Enemy(2, {1}, 3, 1);
    driver().heroSkillAttack(hero);
    EXPECT_FALSE(driver().isSkillCom());
    EXPECT_EQ(hero.getPower(), 0);
    // The cast completes on this frame. Clearing the wave closes the turn there and then: one
    // round is counted, the skill is reported done and the next wave is entered.
    Tick();
    EXPECT_TRUE(driver().isSkillCom());
    EXPECT_EQ(model->endRoundNum, 1);
    EXPECT_EQ(model->waveAmount, 2) << "the next wave is entered at once";
    EXPECT_TRUE(driver().FinalLock);
}

// The item operations the stage's item bar calls on the headless battle: which units an item may
// aim at, as the live battle marks them, and the tap that closes the stage.
TEST_F(SimMoveTest, ItemAimsFollowWhoIsAliveHurtOrShortOfPower) {
    EXPECT_FALSE(model->itemChooseEnenmy()) << "no enemy stands yet";
    const EnemyPtr fallen = Enemy(1, {0}, 3);
    fallen->hp = 0;
    EXPECT_FALSE(model->itemChooseEnenmy()) << "a fallen enemy is no aim";
    Enemy(2, {1}, 3);
    EXPECT_TRUE(model->itemChooseEnenmy());

    ServerBattleHeroData& hero = *model->heros[0];
    struct Case {
        const char* what;
        bool onlyDead;
        std::int32_t useItemType;
        bool expected;
    };
    // Every hero at full hit points and empty power: a heal has no aim, a power item has.
    for (const Case& c : {Case{"revive, nobody fallen", true, 0, false}, Case{"heal, nobody hurt", false, 1, false},
                          Case{"power, nobody full", false, 2, true}, Case{"any other aim", false, 3, true}})
        EXPECT_EQ(model->itemChooseHero(c.onlyDead, c.useItemType), c.expected) << c.what;
    // One missing hit point is enough to be hurt. At 0 the same hero becomes an aim for a revive
    // instead.
    hero.hp = hero.getMaxHp() - 1;
    EXPECT_TRUE(model->itemChooseHero(false, 1)) << "a hurt hero takes a heal";
    hero.hp = 0;
    EXPECT_TRUE(model->itemChooseHero(true, 0)) << "a fallen hero takes a revive";

    int closed = 0;
    // Kept in a variable because Add and Remove need the same callback. It is removed before the
    // test ends, since it refers to a local counter.
    MsgCallback onStage{this, 90, [&closed](const std::any&) { ++closed; }};
    NotificationManager::Instance().Add("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", onStage);
    model->clearTap();
    Tick();
    NotificationManager::Instance().Remove("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", onStage);
    EXPECT_EQ(closed, 1) << "the tap tells the stage to close";
}

// Records a server should never send, or tables that lag behind it: every battle still ends, and
// a wave that gives no enemy to fight counts as cleared, with an error line naming it.
TEST_F(SimBattleTest, ABattleOnADamagedStartRecordEnds) {
    using Damage = std::function<void(BattleServerModel&)>;
    struct Case {
        const char* name;
        std::int32_t level;
        Damage damage;
    };
    // Waves are keyed by their number, from 1. at() throws for a missing wave instead of quietly
    // adding an empty one, so a case cannot damage a record that does not exist.
    const auto wave = [](BattleServerModel& s, int w) -> msg::DBattleRoundInfo& { return s.BattleRoundDic.at(w); };
    const Case cases[] = {
        {"empty first wave", 10101, [&](BattleServerModel& s) { wave(s, 1).clear_monsters(); }},
        {"monsters the tables lack", 10101,
         [&](BattleServerModel& s) {
             for (auto& m : *wave(s, 1).mutable_monsters()) m.set_sn(987654);
         }},
        {"six monsters on a two-place formation", 10101,
         [&](BattleServerModel& s) {
             msg::DBattleRoundInfo& r = wave(s, 1);
             r.set_arraysn(102);
             while (r.monsters_size() < 6) *r.add_monsters() = r.monsters(0);
         }},
        {"unknown formation", 10101, [&](BattleServerModel& s) { wave(s, 1).set_arraysn(987654); }},
        {"missing wave", 10101, [](BattleServerModel& s) { s.BattleRoundDic.erase(1); }},
        {"no enemy in any wave", 10206, {}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so an error line left by the case before cannot satisfy the check
        // below.
        log.Clear();
        const Outcome out = Play(c.level, 9, 20000, c.damage);
        EXPECT_TRUE(out.ended) << c.name;
        EXPECT_FALSE(driver().IsInBattle()) << c.name;
        const auto errors = log.Of(engine::LogType::Error);
        // rfind with position 0 can match only at the start, so this looks for a line that begins
        // with the prefix; one such line is enough.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [](const std::string& m) { return m.rfind("headless wave ", 0) == 0; }))
            << c.name;
        // This level runs on its record as it comes, with no damage function. As no wave gives an
        // enemy, each counts as cleared and the battle ends as a win.
        if (c.level == 10206) {
            EXPECT_TRUE(out.win) << "every wave counts as cleared";
        }
    }
}
