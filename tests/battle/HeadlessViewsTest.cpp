// The headless views behind the presentation interface, and the hooks the battle layer's start
// joins to the live board.
#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include "BoardFixture.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/BattleItemTip.h"
#include "battle/presentation/BattlePreLoadRes.h"
#include "battle/presentation/CommonAttackItem.h"
#include "battle/presentation/MatchEffectManager.h"
#include "battle/presentation/MinionObj.h"
#include "battle/presentation/PresentationHooks.h"
#include "battle/board/SysModel.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/simulator/SimulatorHooks.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/UnitHooks.h"
#include "battle/flow/BattleType.h"
#include "config/rules/ImpactType.h"
#include "config/rules/MatchEffectManagerHook.h"
#include "engine/EngineRandom.h"
#include "engine/SceneObject.h"

namespace {

// Tests the battle layer's presentation side without a drawn view: hooks handed to units,
// simulator and table rules are called and compared with the live board, the colour weights and
// the effect player behind them. Tests replace single hooks through Install, let callbacks and
// notices write into the shared calls list, and move time on with Tick or Frame. Much of the state
// is static or held in singletons (combo, weights, board lock, random stream, pools), so several
// tests set it back by hand before they end.
class HeadlessViews : public BoardTest {
protected:
    void TearDown() override {
        // Runs before the base teardown, so a replacement random source from one test does not
        // reach the next.
        engine::EngineRandom::Replace(nullptr);
        BoardTest::TearDown();
    }
    // Makes a callback that appends its label to calls. The label is captured by value because the
    // caller's string may be gone when an effect ends later; the fixture is captured by pointer,
    // so the callback must not outlive the test.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { calls.push_back(what); };
    }
    // The cast is to a reference, so a current manager of another kind throws std::bad_cast
    // instead of yielding a null pointer. Tests use this to reach the list of shown effect names.
    static HeadlessMatchEffectManager& Effects() {
        return dynamic_cast<HeadlessMatchEffectManager&>(MatchEffectManager::Current());
    }
};

TEST_F(HeadlessViews, TheUnitsReadTheLiveBoardsComboAndCells) {
    Layout({"1234512", "3451234", "4423451", "2345123", "4512345"});
    SysModel::ComboNum(4);
    EXPECT_EQ(UnitHooks::ComboNum(), 4);
    // Column 3's home place is MatchItem::BoardX(3). Setting another x by hand tells a read of the
    // live cell apart from a computed home place.
    At(3, 0)->picX = 17.5f;  // a cell mid-slide is read where it stands
    EXPECT_EQ(UnitHooks::BoardCellX(3, 0), 17.5f);
    // Ends the board, so the hook has no cell to read and must fall back instead of reaching into
    // the old one.
    Match3Manager::OnBattleEnd();
    EXPECT_EQ(UnitHooks::BoardCellX(3, 0), MatchItem::BoardX(3)) << "no board: the cell's home place";
    // The combo count is static and would leak into the next test.
    SysModel::ComboNum(0);
}

TEST_F(HeadlessViews, TheSimulatorDrawsFromTheLiveColourWeights) {
    SimulatorHooks::LevelModelSetElement({1, 1, 3});
    // A listed colour n adds 10 at index n - 1: two 1s give 20 at index 0, one 3 gives 10 at index
    // 2, and unlisted colours stay at 0.
    EXPECT_EQ(LevelModel::probabilityList, (std::array<int, 5>{20, 0, 10, 0, 0}));
    SimulatorHooks::LevelModelSetElementPro({1, 1, 1, 1, 1});
    // A copy, because the direct call on the next line writes the same static list. Without it the
    // comparison would hold the list against itself.
    const std::array<int, 5> pro = LevelModel::probabilityList;
    LevelModel::SetElementPro({1, 1, 1, 1, 1});
    EXPECT_EQ(pro, LevelModel::probabilityList);

    // Colours 3 and 4 are left out, so they have no weight. The last check of this test relies on
    // that.
    LevelModel::SetElement({1, 2, 2, 5});
    // The comparison of draws reads them back from the log, so fight logging has to be on before
    // the first draw.
    GameConfigManager::Instance().IsFightingMsgLog = true;
    // Makes 40 draws, through the hook or directly, and returns the colours together with the
    // logged draw lines. Clearing the log first keeps the two passes apart.
    const auto draw = [this](bool throughHook) {
        log.Clear();
        std::vector<int> colours;
        for (int i = 0; i < 40; ++i) {
            // The draw index becomes a pair that changes with every draw, such as {4, 5} for i =
            // 39, so swapped or dropped parameters would show in the log lines.
            const std::array<BattleRandomClass::Param, 2> args{i % 7, i / 7};
            colours.push_back(throughHook ? SimulatorHooks::LevelModelGetRandomNum(BattleRandomType::INIT_JEWEL, args)
                                          : LevelModel::getRandomNum(BattleRandomType::INIT_JEWEL, {i % 7, i / 7}));
        }
        std::vector<std::string> draws;
        // rfind with start position 0 can match only at the beginning of the line, which makes it
        // a prefix test. Other error lines are passed over.
        for (const auto& line : log.Of(engine::LogType::Error))
            if (line.rfind("使用随机", 0) == 0) draws.push_back(line);
        EXPECT_EQ(draws.size(), 40u);
        return std::pair{colours, draws};
    };
    // Both passes start a battle with the same seed. Without the second start, the direct pass
    // would go on where the hook pass left the stream, and the colours would differ.
    StartBattle(91);
    const auto viaHook = draw(true);
    StartBattle(91);
    const auto direct = draw(false);
    EXPECT_EQ(viaHook.first, direct.first);
    EXPECT_EQ(viaHook.second, direct.second) << "the same counted draws, with the same reasons and parameters";
    EXPECT_EQ(std::count(direct.first.begin(), direct.first.end(), 3), 0) << "a colour without weight never comes";
}

TEST_F(HeadlessViews, TheBoardSetUpLoadsTheDamageTypesOnce) {
    // The list is static and shared by the whole program, so it is copied here and put back at the
    // end.
    const std::vector<int> kept = ImpactType::IMPACT_HURT_LIST;
    // Init fills the list only when it finds it empty, so the first half of the test has to empty
    // it.
    ImpactType::IMPACT_HURT_LIST.clear();
    Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {});
    EXPECT_EQ(ImpactType::IMPACT_HURT_LIST,
              (std::vector<int>{1, 2, 46, 53, 54, 55, 56, 57, 58, 59, 63, 66, 80, 81, 82, 83, 84, 85}));
    // A list that loading would not produce: if Init loaded again, the single entry would be
    // replaced by the full list.
    ImpactType::IMPACT_HURT_LIST = {1};
    Match3Manager::Init(BattleType::STAGE_LEVEL, 10101, {});
    EXPECT_EQ(ImpactType::IMPACT_HURT_LIST, (std::vector<int>{1})) << "a known list stays";
    ImpactType::IMPACT_HURT_LIST = kept;
}

TEST_F(HeadlessViews, TheTroopPoolHandsBackViewsForReuse) {
    BattlePreLoadRes& pool = BattlePreLoadRes::Instance();
    // Views are kept per picture name. The test takes two, hands one back with marks on it, then
    // asks under another name and under the same name to see which request gets it.
    CommonAttackItem* a = pool.getFreeAttackItem("troop_1");
    CommonAttackItem* b = pool.getFreeAttackItem("troop_2");
    ASSERT_NE(a, b);
    a->SpecialSoundId = 31;
    a->active = true;
    // Counted with a and b already made. Of the two requests that follow, troop_5 needs a new view
    // and troop_1 reuses a, hence made + 1 further down.
    const std::size_t made = pool.AttackItemCount();
    pool.unSpawnAttackItem(a);
    CommonAttackItem* other = pool.getFreeAttackItem("troop_5");
    EXPECT_NE(other, a) << "a troop goes back to the list of its own picture";
    CommonAttackItem* again = pool.getFreeAttackItem("troop_1");
    EXPECT_EQ(again, a);
    EXPECT_EQ(pool.AttackItemCount(), made + 1);
    EXPECT_EQ(again->spriteName, "troop_1");
    EXPECT_EQ(again->SpecialSoundId, 0) << "a reused troop carries nothing of its last flight";
    EXPECT_FALSE(again->active);

    // Lives on the stack and did not come from the pool. If the pool kept it, a later request
    // could hand out a pointer to a dead object, so the pool logs the case and leaves it out.
    CommonAttackItem stranger;
    pool.unSpawnAttackItem(&stranger);
    EXPECT_EQ(log.Count("BattlePreLoadRes: a troop view of no pool was handed back"), 1);
    EXPECT_NE(pool.getFreeAttackItem("troop_3"), &stranger);

    MinionObj* m = pool.getFreeMinionItem();
    // A leftover animation name stands for the state of the last use; the pool must have cleared
    // it by the time the view is handed out again.
    m->lastAnim = "minionDeadAnim";
    pool.unSpawnMinionItem(m);
    MinionObj* reused = pool.getFreeMinionItem();
    EXPECT_EQ(reused, m);
    EXPECT_TRUE(reused->lastAnim.empty());
    // The pool is a singleton, so the views still held are given back for later tests.
    pool.unSpawnAttackItem(again);
    pool.unSpawnAttackItem(other);
    pool.unSpawnAttackItem(b);
    pool.unSpawnMinionItem(reused);
}

TEST_F(HeadlessViews, ATroopStopsMovingBeforeItsArrivalRuns) {
    CommonAttackItem troop;
    // The callback records the moving flag as it stands at the moment of arrival, which is how the
    // order of stopping and calling back becomes visible. The height is written as whole tenths,
    // cut off by the cast: "43" covers 4.3 up to just under 4.4.
    troop.PlayMove([&] { calls.push_back(std::string(troop.moving ? "moving" : "stopped") + " at " +
                                         std::to_string(static_cast<int>(troop.position.y * 10.0f))); },
                   5.0f, true);
    EXPECT_TRUE(troop.moving);
    EXPECT_TRUE(calls.empty()) << "the flight takes its time";
    // Stops at the first callback. The limit of 600 ticks turns an arrival that does not come into
    // a failed comparison instead of an endless loop.
    for (int i = 0; i < 600 && calls.empty(); ++i) Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"stopped at 43"})) << "it lands where its run ends, stopped";
    EXPECT_TRUE(troop.hadTarget);
}

TEST_F(HeadlessViews, AnItemAimsWhereItsSkillsImpactsSay) {
    // One row per kind of aim. Item 999 has no row in the tables and must yield the plain default:
    // heroes, not only the dead, type 0.
    struct Case {
        int sn;
        bool enemies, onlyDead;
        int useItemType;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {1, false, false, 1, "a heal: living heroes below their maximum"},
             {2, true, false, 0, "enemy targets listed: enemies"},
             {3, false, true, 0, "a revive: the fallen only"},
             {999, false, false, 0, "no such item"},
         }) {
        const BattleItem::Aim aim = BattleItem::AimOf(c.sn);
        EXPECT_EQ(aim.enemies, c.enemies) << c.why;
        EXPECT_EQ(aim.onlyDead, c.onlyDead) << c.why;
        EXPECT_EQ(aim.useItemType, c.useItemType) << c.why;
    }
}

TEST_F(HeadlessViews, AnItemSlotsClickMarksWhomItMayAimAt) {
    Install(PresentationHooks::ClearTap, [this] { calls.push_back("clearTap"); });
    // The two choosing hooks give opposite answers, true for enemies and false for heroes, so the
    // test can see that OnClick passes on the answer of the hook it asked.
    Install(PresentationHooks::ItemChooseEnemy, [this] {
        calls.push_back("enemies");
        return true;
    });
    Install(PresentationHooks::ItemChooseHero, [this](bool onlyDead, std::int32_t type) {
        calls.push_back("heroes " + std::to_string(onlyDead) + " " + std::to_string(type));
        return false;
    });
    BattleItem slot;
    // Item 3 aims at the fallen, so the click should ask for heroes with onlyDead set, recorded as
    // "heroes 1 0". Item 2 below goes to the enemy hook. In both cases the old marks are cleared
    // first.
    slot.setItem(3, 1, 2);
    EXPECT_FALSE(slot.OnClick()) << "no fallen hero to mark";
    slot.setItem(2, 2, 3);
    EXPECT_TRUE(slot.OnClick());
    EXPECT_EQ(calls, (std::vector<std::string>{"clearTap", "heroes 1 0", "clearTap", "enemies"}));

    calls.clear();
    // Uses the slot up while item 2 is still in it. The clicks that follow must return before the
    // first hook, since even clearTap would leave an entry in calls.
    slot.reduceAmount();
    slot.reduceAmount();
    slot.reduceAmount();
    EXPECT_EQ(slot.amount, 0);
    EXPECT_FALSE(slot.canUse());
    EXPECT_FALSE(slot.OnClick());
    slot.setEmpty();
    EXPECT_FALSE(slot.OnClick());
    EXPECT_TRUE(calls.empty()) << "a spent or empty slot aims at nothing";
}

TEST_F(HeadlessViews, TheItemTipPicksItsTargetOffTheSeededStream) {
    std::vector<std::unique_ptr<BattleEnemy>> enemies;
    std::vector<BattleHuman*> alive;
    for (int i = 0; i < 3; ++i) {
        enemies.push_back(std::make_unique<BattleEnemy>("npc", 1, 100, 10, 10, 0, 100));
        alive.push_back(enemies.back().get());
    }
    // Captures the list by reference; the enemies vector owns the units and has to outlive the
    // clicks.
    Install(PresentationHooks::AliveEnemies, [&alive] { return alive; });
    // No hero can be chosen, which is what makes the potion's click fail at the end.
    Install(PresentationHooks::GetItemChooseHeros, [](std::int32_t) { return std::vector<BattleHuman*>{}; });
    std::vector<BattleHuman*> used;
    // Stands in for the real item skill and records the target, so a click hurts nobody and the
    // three enemies stay available for all twelve picks.
    Install(PresentationHooks::ItemSkillAttackOn, [&used](BattleItem& slot, BattleHuman& target) {
        EXPECT_EQ(slot.sn, 2);
        used.push_back(&target);
    });
    BattleItem bomb;
    bomb.setItem(2, 3, 1);
    engine::SceneObject* tipView = engine::SceneObject::Create("BattleItemTip");
    BattleItemTip& tip = *tipView->AddComponent<BattleItemTip>();
    tip.OnUpdate(bomb.sn, true, &bomb);
    // Fixes the engine's random source so the picks repeat from run to run. The counter of the
    // battle stream is noted next and must not move: a tip's pick may not shift the draws that the
    // battle rules depend on.
    engine::EngineRandom::Seed(5);
    const int drawsBefore = RandomBattle::randomNum;
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(tip.ClickUseText());
    EXPECT_EQ(RandomBattle::randomNum, drawsBefore);
    ASSERT_EQ(used.size(), 12u);
    std::set<BattleHuman*> picked(used.begin(), used.end());
    EXPECT_GT(picked.size(), 1u) << "the pick is random among the living enemies";
    for (BattleHuman* t : picked) EXPECT_NE(std::find(alive.begin(), alive.end(), t), alive.end());

    BattleItem potion;
    potion.setItem(1, 1, 2);
    tip.OnUpdate(potion.sn, true, &potion);
    EXPECT_FALSE(tip.ClickUseText()) << "no hero to heal";
    EXPECT_EQ(used.size(), 12u);
    engine::Object::Destroy(tipView);
}

TEST_F(HeadlessViews, TheScreenFollowsTheTurnAndItsShows) {
    Layout({"1234512", "3451234", "4423451", "2345123", "4512345"});
    // Writes the notice into calls when it is sent, so the end of the road can be seen from
    // outside the screen.
    Listen({"ApplicationCMD_BG_ROAD_END_RUN"});
    auto screen = std::make_unique<ScreenBattle>(1, 10101);
    screen->Open();
    ASSERT_EQ(ScreenBattle::Current(), screen.get());
    auto& bus = NotificationManager::Instance();

    bus.NotifyImmediate("ApplicationCMD_BG_ROAD_START_RUN");
    EXPECT_TRUE(Match3Manager::isLocked);
    EXPECT_TRUE(screen->boardDimmed);
    // The road is counted in frames, run time plus end delay, with one more tick so that the last
    // step has surely happened.
    for (int frame = 0; frame < ScreenBattle::kRoadFrames + ScreenBattle::kRoadEndDelayFrames + 1; ++frame) Tick();
    EXPECT_EQ(calls, (std::vector<std::string>{"ApplicationCMD_BG_ROAD_END_RUN"})) << "the road always ends";

    bus.NotifyImmediate("ApplicationCMD_NPC_REFRESH_FINISH", 1);
    EXPECT_FALSE(Match3Manager::isLocked);
    // Closing the player's turn locks the board and the operate notice opens it again. Each check
    // starts from the opposite state, so a notice without effect would fail.
    bus.NotifyImmediate("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK");
    EXPECT_TRUE(Match3Manager::isLocked);
    bus.NotifyImmediate("ApplicationCMD_PLAYER_OPERATE_TURN");
    EXPECT_FALSE(Match3Manager::isLocked);
    EXPECT_FALSE(screen->boardDimmed);

    SysModel::ComboNum(3);
    bus.NotifyImmediate("ApplicationCMD_COMBO_PLAY", 3);
    EXPECT_EQ(screen->comboShown, 3);
    bus.NotifyImmediate("ApplicationCMD_COMBO_STOP");
    EXPECT_EQ(screen->comboShown, 0);

    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE",
                        MsgValues{std::string("enemy"), std::string("2"), std::string("True"), 1});
    ASSERT_TRUE(screen->aiming.has_value());
    EXPECT_EQ(screen->aiming->side, "enemy");
    // The notice names the slot counting from 1 and the screen keeps it counting from 0, as text:
    // "2" becomes "1".
    EXPECT_EQ(screen->aiming->slot, "1");
    bus.NotifyImmediate("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", std::vector<std::string>{"close"});
    EXPECT_FALSE(screen->aiming.has_value());

    bool bannerDone = false;
    // Without a drawn banner to wait for, the callback has run by the time the call returns.
    screen->UpdateRound("battle_wave_boss_txt", true, [&bannerDone] { bannerDone = true; });
    EXPECT_TRUE(bannerDone);
    EXPECT_TRUE(screen->roundIsBoss);

    screen->Close();
    EXPECT_EQ(ScreenBattle::Current(), nullptr);
    EXPECT_FALSE(BattleManager::Instance().IsInBattle);
    // Unlocked by hand first, so a lock after the next notice could come only from a screen that
    // is still listening. The screen object itself still exists here; Close alone must end the
    // listening.
    Match3Manager::isLocked = false;
    bus.NotifyImmediate("ApplicationCMD_BG_ROAD_START_RUN");
    EXPECT_FALSE(Match3Manager::isLocked) << "a closed screen listens no more";
}

TEST_F(HeadlessViews, OnlyALocalTutorialScreenSeedsTheStreamItself) {
    StartBattle(4321);
    ScreenBattle(1, 10101).Open();
    EXPECT_EQ(RandomBattle::RandomSeed, 4321) << "a server battle keeps the reply's seed";
    // Turns the battle into a local guide battle. From here on, opening a screen has to draw its
    // own seed, from 0 to 999, and set the draw counter back to 0.
    Install(BattleHooks::IsLocalGuideBattle, [] { return true; });
    engine::EngineRandom::Seed(3);
    ScreenBattle(1, 101).Open();
    EXPECT_NE(RandomBattle::RandomSeed, 4321);
    EXPECT_GE(RandomBattle::RandomSeed, 0);
    EXPECT_LT(RandomBattle::RandomSeed, 1000);
    EXPECT_EQ(RandomBattle::randomNum, 0);
}

TEST_F(HeadlessViews, EffectsCallBackWhenTheirTimeHasPassed) {
    // The table rules' effects reach the current effect player through the hooks the start installs.
    EXPECT_TRUE(MatchEffectManagerHook::ShowUnitEffect(1, 300, nullptr, Note("effect shown")));
    // An effect id without a row returns false and drops its callback: "never" is missing from the
    // calls compared below.
    EXPECT_FALSE(MatchEffectManagerHook::ShowUnitEffect(424242, 0, nullptr, Note("never")));
    MatchEffectManagerHook::ScreenEffect totem;
    totem.asset = "totem";
    totem.startMs = 100;
    // The wait counts from the effect's start: 100 + 200 = 300 ms. After 0.25 s neither this nor
    // the 300 ms unit effect has called back; after 0.35 s both have, in the order they were
    // requested.
    totem.callbackAfterMs = 200;
    totem.onDone = Note("totem done");
    MatchEffectManager::Current().ShowTotemEffect(totem);
    Frame(0.25);
    EXPECT_TRUE(calls.empty());
    Frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"effect shown", "totem done"}));

    calls.clear();
    MatchEffectManager& effects = MatchEffectManager::Current();
    // These shows have no time to wait for here, so each calls back inside its own call and no
    // frame is run before the comparison.
    effects.ShowVictoryAnim(Note("victory"));
    effects.ShowDefailAnim(Note("defeat"));
    effects.ShowTitanAnim(Note("titan"));
    BattleEnemy enemy("npc", 1, 100, 10, 10, 0, 100);
    effects.showPowerPoint({}, {}, 2, Note("landed"), enemy);
    effects.BossSkillJuqiEff({}, 4, Note("charged"));
    EXPECT_EQ(calls, (std::vector<std::string>{"victory", "defeat", "titan", "landed", "charged"}));

    Effects().shown.clear();
    UnitHooks::ShowSkillEffectNew(enemy, 2);
    // An id without an effect adds no name, so five calls leave four entries.
    UnitHooks::ShowSkillEffectNew(enemy, 424242);
    UnitHooks::ShowSkillEffectNew2(enemy, "effect_talentAnimation5");
    UnitHooks::ShowZhuangjiEffect(enemy);
    UnitHooks::ShowReviveHeroEffect(enemy);
    EXPECT_EQ(Effects().shown, (std::vector<std::string>{"effect_heal_glow_01", "effect_talentAnimation5", "zhuangji",
                                                          "revive"}));
    Effects().shown.clear();
}

}  // namespace
