/*
 * Drives the battle's enemy grid, waves, turns, hero skills and items without a real server or
 * real time. The grid tests place enemies on a map directly. The others queue a server answer with
 * Reply, begin a battle, let a virtual clock run with Frame or UntilTurn, and then push the model
 * into a chosen state before calling the manager's entry points. Reply has to come before the
 * start, because the start reads the waves from it. The manager and the server model are
 * singletons, so a test that runs several battles in a loop must reset them itself between cases;
 * the fixture does so only once per test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/FlowFixture.h"
#include "battle/UnitFixture.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleLayer.h"
#include "battle/flow/BattleMap.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/EnemyItem.h"
#include "battle/rules/BattleUtils.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfMonster.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineRandom.h"
#include "state/HeroData.h"

namespace {

// Takes the serial number from the loaded table instead of writing it out, so the tests follow the
// sample data. An index past the table's end throws from at() rather than yielding a bad row.
int sampleMonster(std::size_t i = 0) { return ConfMonster::array.at(i)->sn; }

// --- the enemy grid -------------------------------------------------------------------------

class Grid : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        usesBattleLogFile = false;
    }
    // Columns and row are given as the formation counts them, from 1, and several columns make one
    // wide enemy. Hit points are set after construction, so passing 0 gives an enemy that is dead
    // yet still occupies its cells. The caller must hold the returned pointer, since the map is
    // handed only the raw one.
    std::shared_ptr<BattleEnemy> Enemy(std::vector<std::int32_t> columns, std::int32_t row, std::int64_t hp = 100) {
        auto e = std::make_shared<BattleEnemy>("npc", 1, 100, 10, 10, 100, -1);
        e->positionX = std::move(columns);
        e->positionY = row;
        e->hp = hp;
        return e;
    }
};

// Checks the anchor that addEnemy writes into the enemy's x and y. Width decides the rule: an odd
// number of columns has a middle cell, an even number has none and takes the point between its two
// central cells.
TEST_F(Grid, AnEnemyIsAnchoredAtItsMiddleCellOrHalfwayBetweenTheTwoMiddleOnes) {
    BattleMap map(nullptr, 700.0f, 300.0f, 0.0f, 0.0f);
    map.init();
    // Cell anchors: x = 100 c + 50, y = -100 r + 105.
    struct Case {
        std::vector<std::int32_t> columns;
        std::int32_t row;
        std::int32_t x, y;
    };
    // In the anchor formula c and r count from 0, while these columns and rows count from 1.
    // Columns 3 and 4 are c = 2 and 3, with anchors at 250 and 350, so the enemy stands at 300.
    // Row 3 is r = 2, giving -200 + 105 = -95, and row 1 gives 105.
    const Case cases[] = {
        {{3, 4}, 3, 300, -95},     // even: ceil(250 + 50)
        {{2, 3, 4}, 3, 250, -95},  // odd: the middle column's cell
        {{5}, 1, 450, 105},
        {{1, 2, 3, 4}, 2, 200, 5},  // columns 2 and 3 hold the middle
    };
    for (const Case& c : cases) {
        auto e = Enemy(c.columns, c.row);
        map.addEnemy(e.get());
        EXPECT_EQ(e->x, c.x) << c.columns.size() << " columns";
        EXPECT_EQ(e->y, c.y) << c.columns.size() << " columns";
    }
    // The height is shared by three rows, so 450 makes each 150 high. Laying the cells out again
    // also drops the enemies they held: cell [0][0] was occupied by the four-column... case's
    // neighbours only if listed, so the emptiness check guards the fresh layout.
    map.UpdateMapHeight(450);
    EXPECT_FLOAT_EQ(map.gridHeight, 150.0f);
    EXPECT_TRUE(map.grids[0][0].enemys.empty()) << "a new height lays the cells out anew";
}

// The search runs per column from row 3, the front, towards row 1 and stops at the first enemy
// that can be hit. Dead enemies and those with TalentCallBack75 set are passed over, so what
// stands behind them becomes the target.
TEST_F(Grid, ATroopHitsTheFrontMostRowOfItsColumnThatHasALivingEnemy) {
    BattleMap map(nullptr, 700.0f, 300.0f, 0.0f, 0.0f);
    map.init();
    auto back = Enemy({3}, 1);
    auto middle = Enemy({3, 4}, 2);
    auto frontDead = Enemy({3}, 3, 0);
    auto ghost = Enemy({5}, 3);
    ghost->TalentCallBack75 = [] {};
    auto behindGhost = Enemy({5}, 1);
    // Enemies are added in no particular front-to-back order, and the map keeps raw pointers to
    // them. The shared pointers above therefore have to live as long as the map is queried.
    for (auto* e : {back.get(), middle.get(), frontDead.get(), ghost.get(), behindGhost.get()}) map.addEnemy(e);

    // getAliveEnemys takes a column counted from 0, so 2 asks for column 3 of the formation. The
    // wide enemy in the middle row covers columns 3 and 4 and is found from both 2 and 3.
    EXPECT_EQ(map.getAliveEnemys(2), std::vector<BattleEnemy*>{middle.get()}) << "front row dead, middle row hit";
    EXPECT_EQ(map.getAliveEnemys(3), std::vector<BattleEnemy*>{middle.get()});
    EXPECT_EQ(map.getAliveEnemys(4), std::vector<BattleEnemy*>{behindGhost.get()})
        << "an enemy waiting for its revive talent is no target, though it stands in its cell";
    EXPECT_TRUE(map.getAliveEnemys(0).empty());
    // Death is read from the hit points at each query, with no need to tell the map. With rows 3
    // and 2 now dead in this column, the enemy in row 1 is exposed.
    middle->hp = 0;
    EXPECT_EQ(map.getAliveEnemys(2), std::vector<BattleEnemy*>{back.get()});
    map.clearMap();
    EXPECT_TRUE(map.getAliveEnemys(2).empty());
}

// --- waves and spawns -----------------------------------------------------------------------

TEST_F(FlowTest, TheFirstTurnOpensTwoFramesAfterTheWaveHasEntered) {
    // Each entry is one wave: a formation's serial number followed by its monsters in order. The
    // first wave's two monsters must later appear as the model's enemies at positions 1 and 2.
    Reply({{102, {sampleMonster(0), sampleMonster(1)}}, {102, {sampleMonster(2)}}});
    ListenVoid({"ApplicationCMD_BG_ROAD_START_RUN", "ApplicationCMD_PLAYER_OPERATE_TURN"});
    // The callbacks capture these by reference and copy the running frame number when their
    // notification arrives. The value -1 means "not seen yet", which is why refreshFrame is
    // asserted to be at least 0 before the two are compared; otherwise a missing notification
    // could blur the cause of a failure.
    int refreshFrame = -1, operateFrame = -1, frame = 0;
    NotificationManager::Instance().Add("ApplicationCMD_NPC_REFRESH_FINISH",
                                        MsgCallback([&](const std::any&) { refreshFrame = frame; }));
    NotificationManager::Instance().Add("ApplicationCMD_PLAYER_OPERATE_TURN",
                                        MsgCallbackForVoid([&] { operateFrame = frame; }));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(BattleManager::Instance().IsInBattle);
    EXPECT_EQ(Model().waveAmount, 1);
    EXPECT_EQ(screen->roundText.empty(), false);
    // Fifteen frames of 0.02 s cover 0.3 s of virtual time, enough for the wave to enter and the
    // turn to open. The gap is measured in frames, not seconds, so a step moved to another frame
    // shows up here.
    for (frame = 0; frame < 15; ++frame) Frame(0.02);
    ASSERT_GE(refreshFrame, 0);
    EXPECT_EQ(operateFrame, refreshFrame + 2);
    ASSERT_EQ(Model().enemies.size(), 2u);
    EXPECT_TRUE(Model().waitingResult);
    EXPECT_FALSE(BattleManager::Instance().FinalLock);
    EXPECT_EQ(Model().enemies[0]->GetPosition(), 1);
    EXPECT_EQ(Model().enemies[1]->GetPosition(), 2);
    EXPECT_EQ(Model().enemies[0]->positionY, 3) << "formation row 1 is the front row";
}

// refreshEnemy gives a wave its share of what is still undistributed, over the waves not yet
// played, and takes that share off dropAmount and dropMaterialAmount. A wave without enemies takes
// nothing, so its share passes on instead of being lost.
TEST_F(FlowTest, DropsAreSharedOutOverTheWavesLeftAndSkipAWaveWithoutEnemies) {
    Reply({{102, {sampleMonster(0), sampleMonster(1)}}, {102, {}}, {102, {sampleMonster(2)}}});
    ASSERT_TRUE(Start());
    engine::EngineRandom::Seed(5);
    BattleModel& m = Model();
    // These override what the start put into the model. waveAmount is the number of the current
    // wave, counted from 1, while waveAmountTotal is how many there are; both are needed to know
    // how many waves are left.
    m.waveAmountTotal = 3;
    m.dropAmount = 7;
    m.dropMaterialAmount = 2;
    // Sums over the whole wave, so the result does not depend on which enemy carries which drop.
    const auto dropsNow = [&m] {
        int boxes = 0, materials = 0;
        for (const auto& e : m.enemies) {
            boxes += e->boxAmount;
            materials += e->MaterialAmount;
        }
        return std::pair{boxes, materials};
    };
    m.waveAmount = 1;
    ASSERT_TRUE(m.refreshEnemy());
    // Seven boxes over three waves is 2.33, rounded up to 3, and two materials over three waves
    // round up to 1. That leaves 4 and 1. The empty second wave leaves them untouched, and the
    // third, being the last, takes both remainders whole.
    EXPECT_EQ(dropsNow(), (std::pair{3, 1}));
    m.waveAmount = 2;
    ASSERT_TRUE(m.refreshEnemy());
    EXPECT_TRUE(m.enemies.empty());
    EXPECT_EQ(m.dropAmount, 4) << "an empty wave keeps its share for the waves after it";
    EXPECT_EQ(m.dropMaterialAmount, 1);
    m.waveAmount = 3;
    ASSERT_TRUE(m.refreshEnemy());
    EXPECT_EQ(dropsNow(), (std::pair{4, 1}));
}

// With one enemy per wave its own amounts are the wave's share. Boxes go 7/3 up to 3, then 4/2 =
// 2, then the last 2. Materials go 2/3 up to 1, then 1/2 up to 1, which leaves 0 for the last
// wave.
TEST_F(FlowTest, ThreeWavesShareSevenBoxesAndTwoMaterialsThreeTwoTwo) {
    Reply({{102, {sampleMonster(0)}}, {102, {sampleMonster(1)}}, {102, {sampleMonster(2)}}});
    ASSERT_TRUE(Start());
    BattleModel& m = Model();
    m.waveAmountTotal = 3;
    m.dropAmount = 7;
    m.dropMaterialAmount = 2;
    std::vector<std::pair<int, int>> perWave;
    for (int w = 1; w <= 3; ++w) {
        m.waveAmount = w;
        ASSERT_TRUE(m.refreshEnemy());
        perWave.emplace_back(m.enemies.front()->boxAmount, m.enemies.front()->MaterialAmount);
    }
    EXPECT_EQ(perWave, (std::vector<std::pair<int, int>>{{3, 1}, {2, 1}, {2, 0}}));
}

// An enemy's buff on a hero outlives its caster's wave: two waves on, it still deals its share of
// the caster's attack, as the caster's own attack reads while the buff lasts.
TEST_F(FlowTest, ABuffOutlivesTheWaveOfItsCaster) {
    Reply({{102, {sampleMonster(0)}}, {102, {sampleMonster(1)}}, {102, {sampleMonster(2)}}});
    ASSERT_TRUE(Start());
    BattleModel& m = Model();
    m.waveAmountTotal = 3;
    m.waveAmount = 1;
    ASSERT_TRUE(m.refreshEnemy());
    // With a flat amount of 0 and a rate of 100, the damage is exactly the caster's attack, so the
    // final check can name one number. The duration of 9 keeps the buff from running out while the
    // waves change.
    const auto poison = MakeImpact({.sn = 4242, .type = ImpactType::LAST_HURT, .buffTime = 9, .num = {0}, .rate = {100}});
    BattleHeroData& hero = *m.heros[0];
    // Read before the waves change, because refreshEnemy replaces the model's enemies and the
    // caster can no longer be reached through m.enemies afterwards. The buff is given a plain
    // pointer to that caster, so its effect must still work once the wave is gone.
    const std::int32_t casterAtk = m.enemies[0]->getAtk();
    hero.addBuff(std::make_shared<BattleBuff>(poison.get(), 1, m.enemies[0].get(), &hero));
    for (int w = 2; w <= 3; ++w) {
        m.waveAmount = w;
        ASSERT_TRUE(m.refreshEnemy());
    }
    const std::int64_t before = hero.getHp();
    hero.CountBuffEffect();
    // A hero cannot lose more hit points than it had, so the expected loss is capped at the value
    // before the tick.
    EXPECT_EQ(before - hero.getHp(), std::min<std::int64_t>(before, casterAtk));
}

// A start must check its configuration rows before it commits to anything: a refusal leaves no
// battle info and no battle flag, only a tip.
TEST_F(FlowTest, AStartWhoseRowsAreMissingIsRefusedWithATip) {
    struct Case {
        const char* what;
        std::vector<Wave> waves;
        int levelId;
    };
    // In the formation and monster cases the first wave is sound and only the second is broken,
    // yet the start is refused at once. So the rows of later waves are checked up front, not when
    // the wave comes up. The last case supplies one wave where the others supply two.
    const Case cases[] = {
        {"no level", {{102, {sampleMonster()}}, {102, {sampleMonster()}}}, 999999},
        {"no formation", {{102, {sampleMonster()}}, {9999, {sampleMonster()}}}, 10101},
        {"no monster", {{102, {sampleMonster()}}, {102, {99999999}}}, 10101},
        {"no round record", {{102, {sampleMonster()}}}, 10101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorded calls pile up over the cases. Without clearing them, the tip from an
        // earlier case would satisfy the check for a later one.
        calls.clear();
        BattleServerModel::Instance().ResetRun();
        Reply(c.waves, 2, c.levelId);
        EXPECT_FALSE(Start(c.levelId));
        EXPECT_FALSE(BattleManager::Instance().IsInBattle);
        EXPECT_EQ(BattleManager::Instance().battleInfo, nullptr);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "tip common_error_tips"), calls.end());
        // The refusal has to last: a start that left something pending would fill in battleInfo
        // once time moves on.
        UntilTurn();
        EXPECT_EQ(BattleManager::Instance().battleInfo, nullptr);
    }
}

TEST_F(FlowTest, TheOpponentsJoinWaitsForTheHeroesThatStand) {
    // Two opponents with a gap at position 2; the second alliance defender has no hit points left.
    std::vector<std::shared_ptr<const HeroData>> team(5);
    // Only slots 0 and 2 are filled and the rest stay null. The empty slot produces no enemy, but
    // positions still follow the slots, so the two opponents stand at 1 and 3 rather than 1 and 2.
    for (int g : {0, 2}) {
        auto hero = std::make_shared<HeroData>();
        hero->ConfHero = ConfHero::array.at(static_cast<std::size_t>(g));
        hero->Dhero.set_confid(hero->ConfHero->sn);
        hero->Dhero.set_rank(1);
        hero->HeroLevel = 3;
        hero->CurHp = g == 0 ? 50 : 0;
        team[static_cast<std::size_t>(g)] = hero;
    }
    Install(BattleHooks::PvpTeamHeroData, [&team] { return team; });
    Install(BattleHooks::AllianceTeamHeroDatas, [&team] { return team; });
    Install(BattleHooks::PvpBattleType, [] { return 1; });
    // Both modes get the same team, and they differ in how they treat CurHp. The alliance war
    // carries it over, so one defender begins with 50 and the other dead; the raid ignores it and
    // starts both at full health.
    for (const bool war : {false, true}) {
        SCOPED_TRACE(war ? "alliance war" : "raid");
        BattleManager::Instance().StopBackgroundTask();  // see the turn cycle's cases below
        BattleServerModel::Instance().ResetRun();
        Reply({{201, {sampleMonster()}}});
        int refreshed = 0;
        const MsgCallback count([&](const std::any&) { ++refreshed; });
        NotificationManager::Instance().Add("ApplicationCMD_NPC_REFRESH_FINISH", count);
        screen = std::make_unique<ScreenBattle>(war ? 6 : 2, 0);
        screen->Open();
        auto& manager = BattleManager::Instance();
        ASSERT_TRUE(war ? manager.StartAllinceBattle(0, 2, nullptr, nullptr, screen.get(), 0, "", 0)
                        : manager.StartPvp(0, 2, nullptr, nullptr, screen.get(), 0, ""));
        UntilTurn();
        // The wave must report its arrival exactly once even when one defender is already dead. A
        // join that waited for the dead one as well would never finish.
        EXPECT_EQ(refreshed, 1);
        ASSERT_EQ(Model().enemies.size(), 2u);
        EXPECT_EQ(Model().enemies[0]->GetPosition(), 1);
        EXPECT_EQ(Model().enemies[1]->GetPosition(), 3);
        EXPECT_EQ(Model().enemies[1]->isDead(), war) << "a defender with no hit points left stands dead";
        EXPECT_EQ(Model().enemies[0]->getHp(), war ? 50 : Model().enemies[0]->getMaxHp());
        // The callback refers to a counter local to this pass of the loop, so it has to be removed
        // before the pass ends; the next battle would otherwise write to a variable that no longer
        // exists.
        NotificationManager::Instance().Remove("ApplicationCMD_NPC_REFRESH_FINISH", count);
        manager.OnDestroy();
        manager.IsInBattle = false;
    }
}

// The status list is matched to the heroes by index, and three heroes are sent. The fourth slot
// therefore stays empty both in the model and on the screen, which must point at the same hero
// objects as the model.
TEST_F(FlowTest, AMazeStartKeepsTheHeroesThatFellInTheMazeDown) {
    std::vector<std::string> maze;
    Install(BattleHooks::MazeHerosStatus, [] { return std::vector<std::int32_t>{0, 1, 2}; });
    Install(BattleHooks::MazeSetBattleStart, [&maze](bool on) { maze.push_back(on ? "started" : "stopped"); });
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}}, 3);
    screen = std::make_unique<ScreenBattle>(7, 10101);
    screen->Open();
    auto& manager = BattleManager::Instance();
    ASSERT_TRUE(manager.startMaze(7, 10101, 2, nullptr, nullptr, screen.get(), 0, 0, ""));
    const auto& heroes = Model().heros;
    ASSERT_TRUE(heroes[0] && heroes[1] && heroes[2]);
    EXPECT_FALSE(heroes[0]->isDead());
    EXPECT_TRUE(heroes[1]->isDead()) << "fell earlier in the maze run";
    EXPECT_EQ(heroes[1]->getHp(), 0);
    EXPECT_FALSE(heroes[2]->isDead()) << "only a 1 marks a fallen hero";
    EXPECT_EQ(heroes[3], nullptr);
    EXPECT_EQ(screen->heroList[3]->hero, nullptr);
    EXPECT_EQ(screen->heroList[0]->hero, heroes[0].get());
    EXPECT_EQ(maze, std::vector<std::string>{"started"});
    EXPECT_EQ(manager.ComboBRtype, "ComboBRtype7");
}

// --- the turn cycle -------------------------------------------------------------------------

TEST_F(FlowTest, AClearedWaveWaitsUnlessMoreBoardStepsFollowedItsDeath) {
    struct Case {
        int deadCombo, curCombo;
        bool atOnce;
    };
    // deadCombo is the board step at which the wave died and curCombo the latest step. 2 of 3
    // means the board moved on after the death, so the next wave starts at once. With 3 of 3
    // nothing followed, and with 0 no step was noted, so both wait.
    for (const Case c : {Case{2, 3, true}, Case{3, 3, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.deadCombo) + " of " + std::to_string(c.curCombo));
        // The previous case's battle may still be saving its log on the worker, which reads the
        // model: let it finish before the model is made afresh.
        BattleManager::Instance().StopBackgroundTask();
        BattleServerModel::Instance().ResetRun();
        Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
        ASSERT_TRUE(Start());
        UntilTurn();
        BattleModel& m = Model();
        for (const auto& e : m.enemies) {
            e->hp = 0;
            e->KillNoMovie();
        }
        m.deadComboNum = c.deadCombo;
        m.curComboNum = c.curCombo;
        // The entry point decides between waiting and going on, and uses up deadComboNum in doing
        // so. Resetting it to 0 keeps one wave's death from counting for the next.
        BattleManager::Instance().enemyRound({std::any(), std::any(std::int32_t{0})});
        EXPECT_EQ(m.deadComboNum, 0);
        EXPECT_EQ(BattleManager::Instance().FinalLock, c.atOnce);
        // The two frames bracket the 1.5 s delay: at 1.4 s a waiting wave must still be waiting,
        // and at 1.6 s it must have begun.
        Frame(1.4);
        EXPECT_EQ(BattleManager::Instance().FinalLock, c.atOnce);
        Frame(0.2);
        EXPECT_TRUE(BattleManager::Instance().FinalLock) << "the next wave begins 1.5 s later at the latest";
        EXPECT_EQ(m.waveAmount, 2);
        BattleManager::Instance().OnDestroy();
        BattleManager::Instance().IsInBattle = false;  // as the closing screen does
    }
}

// IsUseMatchItem marks the coming enemy round as one to skip. enemyRound uses the flag up and
// opens the next turn straight away, without setting RoundType.
TEST_F(FlowTest, AfterAReshuffleTheNextTurnOpensWithoutAnEnemyRound) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
    ASSERT_TRUE(Start());
    UntilTurn();
    BattleModel& m = Model();
    const std::int32_t countdown = m.enemies[0]->round;
    m.IsUseMatchItem = true;
    // Cleared by hand because the turn is already open here; only then does finding it true again
    // prove that enemyRound opened a new one.
    m.waitingResult = false;
    BattleManager::Instance().enemyRound({std::any(), std::any(std::int32_t{0})});
    EXPECT_TRUE(m.waitingResult);
    EXPECT_FALSE(m.IsUseMatchItem);
    EXPECT_FALSE(BattleManager::Instance().RoundType);
    Frame(1.0);
    EXPECT_EQ(m.enemies[0]->round, countdown) << "the enemies neither act nor count down";
}

TEST_F(FlowTest, ARoundEndCountsTheEnemiesDownAndGivesThemPower) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
    ASSERT_TRUE(Start());
    UntilTurn();
    BattleModel& m = Model();
    BattleEnemy& e = *m.enemies[0];
    // Leaves room for the gain, so that an enemy already at its limit cannot hide the power it
    // receives at the round's end.
    e.maxPower = 1000;
    const std::int32_t countdown = e.round;
    const std::int32_t power = e.getPower();
    m.waitingResult = false;
    BattleManager::Instance().endRound();
    EXPECT_TRUE(m.waitingResult);
    EXPECT_EQ(e.round, countdown - 1);
    EXPECT_GT(e.getPower(), power);
}

// Defeat comes in two stages. endRound sets battleFinish and locks the board immediately, while
// IsBattleEnd and the lost result follow between 0.7 s and 0.9 s later.
TEST_F(FlowTest, WithEveryHeroDownTheBoardLocksAndTheDefeatFollowsLater) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
    ASSERT_TRUE(Start());
    UntilTurn();
    for (const auto& h : Model().heros)
        if (h) h->hp = 0;
    // The lock is static and so outlives a single battle. It is opened first to make sure that
    // endRound is what closes it.
    Match3Manager::isLocked = false;
    BattleManager::Instance().endRound();
    EXPECT_TRUE(Match3Manager::isLocked);
    EXPECT_TRUE(BattleManager::Instance().battleFinish);
    EXPECT_FALSE(BattleManager::Instance().IsBattleEnd);
    Frame(0.7);
    EXPECT_FALSE(BattleManager::Instance().IsBattleEnd);
    Frame(0.2);
    EXPECT_TRUE(BattleManager::Instance().IsBattleEnd);
    ASSERT_NE(BattleServerModel::Instance().dBattleResult, nullptr);
    EXPECT_FALSE(BattleServerModel::Instance().dBattleResult->iswin());
    Model().waitingResult = false;
    BattleManager::Instance().endRound();
    EXPECT_FALSE(Model().waitingResult) << "a finished battle opens no turn";
}

TEST_F(FlowTest, ARevivePutsTheHeroesBackAndOpensATurnHalfASecondLater) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
    ASSERT_TRUE(Start());
    UntilTurn();
    auto& manager = BattleManager::Instance();
    for (const auto& h : Model().heros)
        if (h) {
            h->hp = 0;
            h->KillNoMovie();
        }
    manager.endRound();
    // One second is longer than the delay before the defeat, so the revive is tested from a battle
    // that has fully ended.
    Frame(1.0);
    ASSERT_TRUE(manager.battleFinish);
    // Both flags are put down by hand so that the checks below show what ReviveAllHero itself
    // sets, and when.
    Model().waitingResult = false;
    manager.IsInBattle = false;

    manager.ReviveAllHero();
    EXPECT_FALSE(Model().waitingResult) << "the turn waits for the revive to show";
    EXPECT_FALSE(manager.battleFinish);
    EXPECT_TRUE(manager.IsInBattle);
    EXPECT_TRUE(manager.IsGemRevive);
    EXPECT_EQ(manager.GemReviveNum, 1);
    EXPECT_EQ(Model().ReviveNum, 1);
    for (const auto& h : Model().heros) {
        if (!h) continue;
        EXPECT_EQ(h->getHp(), BattleUtils::getMaxHp(*h));
    }
    const auto& entries = BattleServerModel::Instance().BattleResultLogList();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().logtype(), static_cast<int>(BattleLogType::AllHeroRevive));
    // Brackets the half second: nothing at 0.4 s, an open turn at 0.6 s.
    Frame(0.4);
    EXPECT_FALSE(Model().waitingResult);
    Frame(0.2);
    EXPECT_TRUE(Model().waitingResult);
    // Each revive raises the count, whether or not the heroes had fallen again.
    manager.ReviveAllHero();
    EXPECT_EQ(manager.GemReviveNum, 2);
}

// --- hero skills ----------------------------------------------------------------------------

TEST_F(FlowTest, ASecondHeroSkillWithinATenthOfASecondIsRefused) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}}, 2);
    ASSERT_TRUE(Start());
    UntilTurn();
    auto& manager = BattleManager::Instance();
    BattleHeroData& first = *Model().heros[0];
    BattleHeroData& second = *Model().heros[1];
    first.power = first.getMaxPower();
    second.power = second.getMaxPower();
    // An accepted cast empties the hero's power at once and clears isSkillCom until the skill has
    // played out. A refused one must leave the power alone, or the player would lose a full charge
    // for nothing.
    manager.heroSkillAttack(first);
    EXPECT_EQ(first.getPower(), 0);
    EXPECT_FALSE(manager.isSkillCom);
    manager.heroSkillAttack(second);
    EXPECT_EQ(second.getPower(), second.getMaxPower()) << "refused: too soon after the first";
    // Waits for completion in small steps, at most 100 of 0.05 s or 5 s in all, so a skill that
    // never completes fails the check below instead of hanging the test.
    for (int i = 0; i < 100 && !manager.isSkillCom; ++i) Frame(0.05);
    EXPECT_TRUE(manager.isSkillCom);
    EXPECT_TRUE(Model().isSkillClear());
}

// A skill takes time to play, and the round may change before it completes. The completion hands
// over only if endRoundNum is still the one it started with, and a fallen team leads to the defeat
// instead.
TEST_F(FlowTest, AHeroSkillsCompletionHandsTheRoundOverOnlyForItsOwnRound) {
    struct Case {
        const char* what;
        bool stale, heroesFall;
        bool handedOver, finished;
    };
    const Case cases[] = {
        {"the wave falls", false, false, true, false},
        {"a troop chain handed over meanwhile", true, false, false, false},
        {"the heroes fell meanwhile", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleServerModel::Instance().ResetRun();
        Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}}, 2);
        ASSERT_TRUE(Start());
        UntilTurn();
        auto& manager = BattleManager::Instance();
        BattleModel& m = Model();
        BattleHeroData& hero = *m.heros[0];
        hero.power = hero.getMaxPower();
        // Kept from before the cast to tell whose increase is seen later. In the stale case the
        // test adds the 1 itself and the completion must add nothing; in the wave case the
        // completion adds it; with the heroes down it stays as it was.
        const std::int32_t round = m.endRoundNum;
        manager.heroSkillAttack(hero);
        ASSERT_FALSE(manager.isSkillCom);
        if (c.heroesFall) {
            for (const auto& h : m.heros)
                if (h) h->hp = 0;
            // The skill's hit must not take the wave too, or the round-over branch answers first.
            for (const auto& e : m.enemies) e->hp = e->maxHp = 1'000'000'000;
        } else {
            for (const auto& e : m.enemies) e->hp = 0;
        }
        // Stands in for a troop chain that ended the round while the skill was still playing.
        if (c.stale) ++m.endRoundNum;
        for (int i = 0; i < 100 && !manager.isSkillCom; ++i) Frame(0.05);
        ASSERT_TRUE(manager.isSkillCom);
        EXPECT_EQ(manager.RoundType, c.handedOver);
        EXPECT_EQ(m.endRoundNum, round + (c.stale || c.handedOver ? 1 : 0));
        EXPECT_EQ(manager.battleFinish, c.finished);
        manager.OnDestroy();
        manager.IsInBattle = false;
    }
}

// --- items ----------------------------------------------------------------------------------

class ItemAim : public FlowTest {
protected:
    // The tables are shared by the tests of one process, so the rows added here are taken out
    // again before the base fixture cleans up.
    void TearDown() override {
        ConfSkill::Remove(kSkill);
        ConfItem::Remove(kItem);
        FlowTest::TearDown();
    }
    // An item whose skill has these friend impacts.
    void ItemWith(std::vector<std::int32_t> impacts) {
        // The item row refers to its skill by kSkill, and the impacts go into one of the skill's
        // lists while the other lists stay empty. Calling this again puts new rows under the same
        // numbers, which lets one test go through several impact lists.
        const std::vector<std::int32_t> none;
        ConfSkill::Put(std::make_shared<const ConfSkill>(kSkill, "", "", "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                   0, 0, none, none, std::move(impacts), none, none));
        ConfItem::Put(std::make_shared<const ConfItem>(kItem, "", "", "", "", "", "", "", "", 0, 0, 0, 0, kSkill,
                                                                0, 0, none, none, 0, 0, 0, 0));
    }
    static constexpr int kSkill = 99901, kItem = 99902;
};

TEST_F(ItemAim, AFriendItemAimsAtTheHeroesItsLastHealOrPowerImpactNeeds) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}}, 4);
    ASSERT_TRUE(Start());
    UntilTurn();
    auto& heroes = Model().heros;
    BattleHeroData& full = *heroes[0];
    BattleHeroData& hurt = *heroes[1];
    BattleHeroData& charged = *heroes[2];
    BattleHeroData& fallen = *heroes[3];
    // Sets up one hero per need: full lacks only power, hurt lacks one hit point and power,
    // charged lacks nothing and fallen is dead. Each rule for choosing targets thus gives a
    // different list.
    full.power = 0;
    hurt.hp = hurt.getMaxHp() - 1;
    hurt.power = 0;
    charged.power = charged.getMaxPower();
    fallen.hp = 0;
    fallen.KillNoMovie();
    // 53001 heals, 50005 gives power, 53003 revives.
    struct Case {
        const char* what;
        std::vector<std::int32_t> impacts;
        std::vector<BattleHeroData*> aimed;
    };
    // When heal and power are combined, the later one decides: power last picks both heroes short
    // of power, heal last picks only the hurt one. An impact number without a row sets no need, so
    // every living hero qualifies. The lists are in hero order.
    const Case cases[] = {
        {"revive", {53003}, {&fallen}},
        {"heal", {53001}, {&hurt}},
        {"power", {50005}, {&full, &hurt}},
        {"heal then power", {53001, 50005}, {&full, &hurt}},
        {"power then heal", {50005, 53001}, {&hurt}},
        {"no friend impact row", {424242}, {&full, &hurt, &charged}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemWith(c.impacts);
        EXPECT_EQ(Model().GetItemChooseHeros(kItem), c.aimed);
    }
}

TEST_F(ItemAim, AnItemThatFindsNoTargetIsNotSpent) {
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
    ASSERT_TRUE(Start());
    UntilTurn();
    BattleItem& slot = *screen->battleItemList[0];
    slot.setItem(2, 3, 1);
    // The chosen target is still set but dies with the rest of the wave on the next line. A
    // remembered target must not be enough to spend the item.
    Model().itemTarget = Model().enemies[0].get();
    for (const auto& e : Model().enemies) e->hp = 0;
    Frame(0.2);
    BattleManager::Instance().itemSkillAttack(slot);
    EXPECT_EQ(slot.amount, 3) << "no enemy lives: the item is refused";
    EXPECT_EQ(Model().skillAmount, 0);
}

// A recorded hero-skill or item step whose target does not stand logs its error and stops the
// replay, and the step still plays: the hero casts with no chosen target, the item is used on none.
// Only a missing item uses nothing.
TEST_F(ItemAim, AReplayedStepWhoseTargetIsMissingStopsTheReplayAndStillPlays) {
    BattleLayer::Start();
    Reply({{102, {sampleMonster()}}, {102, {sampleMonster()}}});
    ASSERT_TRUE(Start());
    UntilTurn();
    BattleItem& slot = *screen->battleItemList[0];
    slot.setItem(2, 3, 1);
    BattleHeroData& hero = *Model().heros[0];
    const std::string heroAt = std::to_string(hero.position);
    const std::string enemyAt = std::to_string(Model().enemies[0]->GetPosition());
    // A position at which no enemy stands, so looking up the target fails.
    const std::string nobody = "21";
    const char* noTarget = "验证错误：技能选择目标失败";
    const char* noItemTarget = "验证错误：使用道具 技能选择目标失败";
    const char* noItem = "验证错误：使用道具 道具找不到";
    struct Case {
        std::string step;
        std::vector<const char*> errors;
        bool casts;
        // A step reads as kind, bar, then the user, a number and the target position; 4 uses an
        // item and 3 casts a hero's skill. Item 2 is in the slot and 77 is not. The slot is shared
        // by all cases, so order matters: the first uses one of the three items and the later ones
        // must leave the remaining 2.
        int itemsLeft;
    } cases[] = {
        {"4|2,1," + nobody, {noItemTarget}, false, 2},
        {"4|77,1," + nobody, {noItemTarget, noItem}, false, 2},
        {"4|77,1," + enemyAt, {noItem}, false, 2},
        {"3|" + heroAt + ",1," + nobody, {noTarget}, true, 2},
        {"3|" + heroAt + ",1," + enemyAt, {}, true, 2},
    };
    Supporter& replay = Supporter::ForBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Health and power are restored for each case, because a hit or cast from the one before
        // would otherwise leave dead enemies or a hero unable to cast.
        for (const auto& e : Model().enemies) e->hp = e->getMaxHp();
        hero.power = hero.getMaxPower();
        SysModel::BattleStep step;
        ASSERT_TRUE(step.Init(c.step));
        SysModel::Instance().StepList = {step};
        replay.AutoStepIndex = 0;
        replay.IsAutoBreak = false;
        std::vector<int> before;
        // The log keeps growing over the cases, so each message is judged by its increase and not
        // by its total.
        for (const char* e : {noTarget, noItemTarget, noItem}) before.push_back(log.Count(e));
        replay.RunAutoStep();
        int i = 0;
        for (const char* e : {noTarget, noItemTarget, noItem}) {
            // This compares addresses, not text. It works because the cases hold the very pointers
            // declared above; a message written out again in a case might not be found.
            const bool wanted = std::find(c.errors.begin(), c.errors.end(), e) != c.errors.end();
            EXPECT_EQ(log.Count(e), before[static_cast<std::size_t>(i++)] + (wanted ? 1 : 0)) << e;
        }
        EXPECT_EQ(replay.IsAutoBreak, !c.errors.empty());
        EXPECT_EQ(hero.getPower(), c.casts ? 0 : hero.getMaxPower());
        EXPECT_EQ(slot.amount, c.itemsLeft);
        // Lets the step play to its end before the next case resets the enemies and the hero.
        Frame(5);
    }
    // The step list and the replay state belong to shared objects that outlive this test, so they
    // are emptied for the tests that follow.
    SysModel::Instance().StepList.clear();
    replay.AutoStepIndex = 0;
    replay.IsAutoBreak = false;
}

}  // namespace
