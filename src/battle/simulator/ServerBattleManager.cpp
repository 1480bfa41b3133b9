/*
 * Runs a headless battle as a chain of short steps on one model. A start method takes a model,
 * fills it and begins the first wave; runBgEnd then places that wave's enemies, and each board
 * result is passed to the model as an attack. The human and enemy round ends lead to endRound,
 * which picks the next wave, victory, defeat or another turn. FinalLock and battleFinish keep
 * endRound from deciding twice, and casts carry the round number they began in so that a late
 * completion cannot end a later round.
 */
#include "battle/simulator/ServerBattleManager.h"

#include <algorithm>

#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/rules/BattleUtils.h"
#include "battle/simulator/ServerHeroBattleSkill.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/units/UnitHooks.h"
#include "config/rules/ImpactType.h"
#include "config/rules/LevelAnalytics.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/Log.h"
#include "ui/TimerManager.h"

using Framework::Util::Log;

namespace {
// The names this file posts or listens to, looked up once.
const NotificationName kPveTestEditor{"ApplicationCMD_PVE_TEST_EDITOR"};
const NotificationName kStopPvpBattleUpdate{"ApplicationCMD_STOP_PVP_BATTLE_UPDATE"};
const NotificationName kStopTitanBattleUpdate{"ApplicationCMD_STOP_TITAN_BATTLE_UPDATE"};
const NotificationName kPlayerCloseTurnNoblack{"ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK"};
const NotificationName kPvpBattleRoundTime{"ApplicationCMD_PVP_BATTLE_ROUND_TIME"};
const NotificationName kHeardMatch3Result{"ApplicationCMD_MATCH3_RESULT"};
const NotificationName kHeardBgRoadEndRun{"ApplicationCMD_BG_ROAD_END_RUN"};
constexpr int kTickClock = 2;

// Both are asked because hp can reach 0 before the unit is marked dead.
bool standingWithHp(const BattleHuman& h) { return !h.isDead() && h.getHp() > 0; }
}  // namespace

// ---------------------------------------------------------------- starting and ending

void ServerBattleManager::listen() {
    // The flag keeps registrations paired: battleRestart and ReviveAllHero call this whether or
    // not finishBattle has unlistened, and must not add the callbacks twice.
    if (listening_) return;
    listening_ = true;
    NotificationManager::Instance().Add(kHeardMatch3Result, liveResult_);
    NotificationManager::Instance().Add(kHeardBgRoadEndRun, bgEnd_);
}

void ServerBattleManager::unlisten() {
    if (!listening_) return;
    listening_ = false;
    NotificationManager::Instance().Remove(kHeardMatch3Result, liveResult_);
    NotificationManager::Instance().Remove(kHeardBgRoadEndRun, bgEnd_);
}

void ServerBattleManager::enter(std::int32_t dropAmount, std::int32_t dropMaterialAmount, const std::string& token) {
    // The damaging impact types come from the constants; a headless battle run before any battle
    // on screen would otherwise find the list empty and deal no skill damage.
    ImpactType::FillHurtListIfEmpty();
    battleInfo->dropAmount = dropAmount;
    battleInfo->dropMaterialAmount = dropMaterialAmount;
    battleInfo->token = token;
    // Heroes and items must be in the model before its first round begins, and the callbacks are
    // registered before it too, so that the road-end notification finds runBgEnd.
    battleInfo->initHero();
    battleInfo->initItem();
    ServerMatch3Manager::battleManager = this;
    listen();
    battleInfo->beginRound(true);
}

void ServerBattleManager::start(std::int32_t levelId, std::int32_t teamId, std::int32_t dropAmount,
                                std::int32_t dropMaterialAmount, const std::string& token) {
    currentBattleType_ = BattleType::STAGE_LEVEL;
    // The model left by ReleaseBattle is used up first, and the move empties spare_. Starting
    // again without a release asks Next for one from the current model instead.
    battleInfo = spare_ ? std::move(spare_) : ServerBattleModel::Next(battleInfo);
    battleInfo->waveAmount = 0;
    battleInfo->roundTimes = 0;
    battleInfo->init(levelId, teamId);
    enter(dropAmount, dropMaterialAmount, token);
    battleInfo->endRoundNum = 0;
    battleInfo->battleType = BattleType::STAGE_LEVEL;
    pvpBattleAmount = 0;
    // runBgEnd and endRound turn away while battleFinish is set. Clearing it after enter is early
    // enough because the bus delivers the road-end notification on a later frame.
    FinalLock = false;
    isFledBattle = false;
    battleFinish = false;
    IsInBattle_ = true;
    isSkillCom_ = true;
    BattleTimeOut = false;
    EnterBattleCollection(levelId);
}

void ServerBattleManager::StartTitan(std::int32_t teamId, std::int32_t dropAmount, std::int32_t dropMaterialAmount,
                                     const std::string& token) {
    battleFinish = false;
    isSkillCom_ = true;
    currentBattleType_ = BattleType::ALLIANCE_TITAN;
    battleInfo = spare_ ? std::move(spare_) : ServerBattleModel::Next(battleInfo);
    battleInfo->waveAmount = 0;
    battleInfo->roundTimes = 0;
    // The simulator has no stage view to size the titan's map by; its size enters no rule.
    battleInfo->initPvp(teamId, 0.0f, 0.0f);
    enter(dropAmount, dropMaterialAmount, token);
    // Unlike a stage level, a titan battle runs the tick clock, which calls the model's tick
    // through timerFunc.
    startTimer();
    battleInfo->endRoundNum = 0;
    battleInfo->battleType = BattleType::ALLIANCE_TITAN;
    pvpBattleAmount = 0;
    FinalLock = false;
    isFledBattle = false;
    IsInBattle_ = true;
    BattleTimeOut = false;
}

// Replays on the same model instead of taking a new one, so the last run's targets and enemies are
// cleared before the heroes are made again. pvpBattleAmount therefore counts the restarts of a PVP
// battle, from the 0 set at its start.
void ServerBattleManager::battleRestart(std::int32_t dropAmount, const std::string& battleToken) {
    if (!battleInfo) return;
    listen();
    battleInfo->waveAmount = 0;
    battleInfo->dropAmount = dropAmount;
    battleInfo->token = battleToken;
    battleFinish = false;
    battleInfo->clearTarget();
    battleInfo->clearEnemy();
    battleInfo->initHero();
    battleInfo->initItem();
    battleInfo->beginRound(true);
    battleInfo->endRoundNum = 0;
    if (battleInfo->battleType == BattleType::PVP) ++pvpBattleAmount;
}

void ServerBattleManager::ReleaseBattle() {
    battleFinish = true;
    // A battle let go before its end is no longer played: the board and the window ask this.
    IsInBattle_ = false;
    unlisten();
    // The spare is made while battleInfo still holds the old model, since Next takes that model's
    // step lists. After the reset, the methods that test battleInfo do nothing.
    if (battleInfo) spare_ = ServerBattleModel::Next(battleInfo, &aside_);
    battleInfo.reset();
}

void ServerBattleManager::startTimer() {
    // Guards against a second onTick on the same clock, which would tick the units twice per
    // update.
    if (timerRunning) return;
    timerRunning = true;
    if (TimerClock* clock = TimerManager::Add(kTickClock, 6000.0f, -1.0f, 1, 60))
        clock->OnUpdate.Add({this, &ServerBattleManager::onTick});
}

void ServerBattleManager::stopTimer() {
    if (!timerRunning) return;
    timerRunning = false;
    // The clock may already be gone. The handler is removed with the same object and method pair
    // it was added with.
    if (TimerClock* clock = TimerManager::Get(kTickClock)) {
        clock->OnUpdate.Remove({this, &ServerBattleManager::onTick});
        clock->Stop(false);
    }
    TimerManager::Remove(kTickClock);
}

// The model is kept, so battleRestart or ReviveAllHero can go on with it. battleFinish is set
// before the result is posted, so whoever receives it already finds the battle over.
void ServerBattleManager::finishBattle(bool win) {
    stopTimer();
    if (battleInfo) BattleServerModel::Instance().UpdateBattleWaveEnd(battleInfo->waveAmount);
    ServerMatch3Manager::isLocked = true;
    battleFinish = true;
    unlisten();
    FinishiBattleAnimFun(win);
}

void ServerBattleManager::FinishiBattleAnimFun(bool win) {
    IsInBattle_ = false;
    NotificationManager::Instance().Notify(kPveTestEditor, win);
    // A fled battle still reports its result but does not send the two stop notifications.
    if (!isFledBattle) {
        NotificationManager::Instance().Notify(kStopPvpBattleUpdate);
        NotificationManager::Instance().Notify(kStopTitanBattleUpdate);
    }
}

// Takes back what finishBattle set: the callbacks, the clock and the flags. The round begins with
// false, unlike the true that nextWave passes, so the battle goes on in the same wave.
void ServerBattleManager::ReviveAllHero() {
    listen();
    startTimer();
    FinalLock = isFledBattle = battleFinish = false;
    IsInBattle_ = isSkillCom_ = true;
    BattleServerModel::Instance().SetBattleResultEvent(BattleEventType::AllHeroRevive, {});
    if (!battleInfo) return;
    battleInfo->ReviveAllHero();
    battleInfo->beginRound(false);
}

// ---------------------------------------------------------------- the board's results

void ServerBattleManager::match3Result(const ServerMatch3Result& d) {
    // The trace hook runs first, even when no model is left to take the step.
    if (onStep) onStep(d);
    if (!battleInfo) return;
    match3End();
    if (!d.iscombonext && Log::ShowLog) Log::Info("本次为结束攻击，攻击完成后进入下一回合");
    // The flag is inverted: a step with another combo to follow passes false, and the last step of
    // the chain passes true.
    battleInfo->commonActtack(d.sl, !d.iscombonext, d.comboNum);
}

void ServerBattleManager::match3End() {
    if (battleInfo) battleInfo->resultEnd();
}

void ServerBattleManager::runBgEnd() {
    if (Log::ShowLog) Log::Info("背景动画滚动完成，执行回调");
    // A notification that arrives after the battle was released or finished must not place
    // enemies.
    if (!battleInfo || battleFinish) return;
    battleInfo->refreshEnemy();
    // Opened before the empty-wave check, because endRound returns at once while FinalLock is set.
    FinalLock = false;
    // A wave the record gives no enemy to fight (no monster, none the tables know, no place for
    // any) would leave the automatic player waiting for a target for good: it counts as cleared,
    // so the battle goes on to the next wave or ends.
    if (battleInfo->enemies.empty()) {
        engine::EngineLog::Error("headless wave " + std::to_string(battleInfo->waveAmount) +
                                 " has no enemy to fight: counted as cleared");
        endRound(battleInfo->endRoundNum);
    }
}

bool ServerBattleManager::skillTurn() const { return canOperate() && !battleFinish && !BattleTimeOut; }

bool ServerBattleManager::skillReady(const ServerBattleHeroData& hero) {
    return !hero.silence() && hero.getPower() >= hero.getMaxPower();
}

bool ServerBattleManager::isCanSkill(const ServerBattleHeroData& hero) const {
    // The standing test is needed here because the caller may pass a fallen hero, while
    // getCanSkillHeroData starts from a snapshot of standing ones.
    return skillTurn() && skillReady(hero) && standingWithHp(hero);
}

ServerBattleHeroData* ServerBattleManager::getCanSkillHeroData() const {
    // The turn is asked once for all heroes, and the snapshot holds only those standing.
    if (!battleInfo || !skillTurn()) return nullptr;
    for (ServerBattleHeroData* hero : battleInfo->aliveHeroSnapshot())
        if (skillReady(*hero)) return hero;
    return nullptr;
}

std::int32_t ServerBattleManager::getCanSkillHero() const {
    const ServerBattleHeroData* hero = getCanSkillHeroData();
    // Positions count from 1 and slots from 0: position 3 gives slot 2. With no ready hero the
    // result is -1, which heroSkillAttack refuses as a slot.
    return hero ? hero->GetPosition() - 1 : -1;
}

void ServerBattleManager::heroSkillAttack(std::int32_t heroSlot) {
    if (!battleInfo || heroSlot < 0 || heroSlot >= static_cast<std::int32_t>(battleInfo->heros.size())) return;
    if (ServerBattleHeroData* hero = battleInfo->heros[static_cast<std::size_t>(heroSlot)].get()) heroSkillAttack(*hero);
}

void ServerBattleManager::heroSkillAttack(ServerBattleHeroData& hero) {
    // Passing this test also proves that battleInfo is set, since canOperate asks for it. A
    // missing skill row returns before any power is spent.
    if (!isCanSkill(hero)) return;
    const auto row = ConfSkill::Get(hero.confHero->specialSkill);
    if (!row) return;
    isSkillCom_ = false;
    // Taken now so that the completion can tell whether the round has moved on meanwhile.
    const std::int32_t num = battleInfo->endRoundNum;
    hero.clearPower();
    // Counted before the cast is made, so a completion that runs within the call has something to
    // take off.
    battleInfo->addSkillAmount();
    // The completion holds the battle by address and number, so that it fits the callable: a battle
    // torn down or replaced meanwhile is left alone.
    auto skill = battleInfo->heroSkillAttack(hero, *row, [model = battleInfo.get(), serial = battleInfo->Serial(), num] {
        ServerBattleManager& driver = Instance();
        if (ServerBattleModel::Current(model, serial)) {
            // Keeps the model alive through the round-end steps, even if one of them makes the
            // driver let go of it.
            const auto keep = model->shared_from_this();
            model->reduceSkillAmount();
            // Only the last open cast may end the round: with two running, the first lowers
            // skillAmount to 1 and stops here, and the second brings it to 0. The round must also
            // be over, with no troop moving, the combo ended and the number unchanged.
            if (model->skillAmount < 1 && model->IsRoundOver() && !driver.HasTroopMoving() && model->endRoundNum == num &&
                model->IsComboEnd) {
                if (Log::ShowLog)
                    Log::Info("======================>英雄技能释放完成; num:", num, ", endRoundNum:", model->endRoundNum);
                driver.humanRoundEnd(num);
                driver.enemyRoundEnd(num);
                // Moves the number on, so another completion holding the same num fails the test
                // above.
                ++model->endRoundNum;
            }
        }
        // Set even when the model was replaced, because the flag belongs to the driver and would
        // otherwise stay false.
        driver.isSkillCom_ = true;
    });
    if (!skill) {
        // A cast that found no target never completes: hand the turn back rather than leave the
        // automatic player waiting for it for good.
        battleInfo->reduceSkillAmount();
        isSkillCom_ = true;
        return;
    }
    if (!battleInfo->IsHaveAliveEnemies()) NotificationManager::Instance().Notify(kPlayerCloseTurnNoblack);
    // The hero plays its movie within the call or not at all, while this function holds the cast: the
    // callable holds it plainly.
    hero.skillAttackMovie([cast = skill.get()] { cast->playEffect(); });
}

// ---------------------------------------------------------------- round steps

void ServerBattleManager::humanRoundEnd(std::int32_t num) {
    if (!battleInfo) return;
    // Buff effects can change hp, so whether any hero still stands is asked only after they and
    // the buff count have run.
    for (ServerBattleHeroData* hero : battleInfo->aliveHeroSnapshot()) hero->CountBuffEffect();
    RefreshHumanBuff(false);
    if (!battleInfo->IsHaveAliveHero()) endRound(num);
}

// Called with false after the heroes' part and true after the enemies' part. Both sides' buffs are
// counted in both passes, but a full-power enemy runs its impact only in the false pass, while a
// full-power hero runs it in either.
void ServerBattleManager::RefreshHumanBuff(bool whichRound) {
    if (!battleInfo) return;
    for (ServerBattleHeroData* hero : battleInfo->aliveHeroSnapshot()) {
        hero->countBuff(whichRound);
        if (hero->isFullPower()) EventHelper::Instance.Do(UnitHooks::Impact44Execute(*hero));
    }
    for (const auto& enemy : battleInfo->aliveEnemyList()) {
        enemy->countBuff(whichRound);
        if (!whichRound && enemy->isFullPower()) EventHelper::Instance.Do(UnitHooks::Impact44Execute(*enemy));
    }
}

void ServerBattleManager::enemyRound(std::int32_t num) {
    if (Log::ShowLog) Log::Info("进入npc出手回合");
    if (!battleInfo) return;
    if (!battleInfo->IsHaveAliveEnemies()) {
        endRound(num);
        return;
    }
    // A used item costs no enemy turn: the flag is consumed and the player's next round begins
    // without enemyAttack.
    if (battleInfo->IsUseMatchItem) {
        battleInfo->IsUseMatchItem = false;
        battleInfo->beginRound(false);
        return;
    }
    battleInfo->enemyAttack(num);
}

void ServerBattleManager::enemyRoundEnd(std::int32_t num) {
    if (!battleInfo) return;
    for (const auto& enemy : battleInfo->aliveEnemyList()) enemy->CountBuffEffect();
    RefreshHumanBuff(true);
    // Unlike humanRoundEnd, this reaches endRound whether or not anyone fell.
    endRound(num);
}

void ServerBattleManager::endRound(std::int32_t) {
    if (!battleInfo) return;
    // nextWave sets FinalLock and runBgEnd clears it, so a second call in between cannot skip a
    // wave. If humanRoundEnd has just ended the battle in defeat, the enemyRoundEnd that follows a
    // cast stops here.
    if (FinalLock || battleFinish) return;
    ServerBattleModel& model = *battleInfo;
    // Asked before the heroes are, so a round that is over counts as cleared even if no hero
    // stands. At wave 2 of 3 the next wave comes; at 3 of 3 the battle is won.
    if (model.IsRoundOver()) {
        // Past the last wave too: a level whose tables give no wave at all ends at its first.
        if (model.waveAmount < model.waveAmountTotal) {
            nextWave();
        } else {
            if (Log::ShowLog) engine::EngineLog::Log("战斗结束，胜利");
            finishBattle(true);
        }
        return;
    }
    if (!model.IsHaveAliveHero()) {
        if (Log::ShowLog) engine::EngineLog::Log("战斗结束, 失败");
        finishBattle(false);
        return;
    }
    // After an item the enemies keep their round counters and power as they are.
    if (model.IsUseMatchItem) {
        model.IsUseMatchItem = false;
        model.beginRound(false);
        return;
    }
    // Taken once the round goes on: nothing above changes who stands.
    const auto alive = model.aliveEnemyList();
    // Each standing enemy comes one round closer to its attack. Those whose Boss() is 2 report
    // their hp to the server model and gain no power here.
    for (const auto& enemy : alive) {
        enemy->reduceRound();
        if (enemy->Boss() == 2) {
            BattleServerModel::Instance().SetBossHp(enemy->getHp());
        } else {
            enemy->addPower(BattleUtils::getAddPower(*enemy, 75.0f));
        }
    }
    if (Log::ShowLog) engine::EngineLog::Log("当前存活的怪物数量：" + std::to_string(alive.size()));
    model.beginRound(false);
    if (currentBattleType_ == BattleType::PVP) {
        ++model.roundTimes;
        NotificationManager::Instance().Notify(kPvpBattleRoundTime);
    }
}

void ServerBattleManager::nextWave() {
    if (Log::ShowLog) Log::Info("本波怪物全部清理，刷新新一波");
    // Locked before the new wave begins, and held until runBgEnd has placed its enemies.
    FinalLock = true;
    if (battleInfo) battleInfo->beginRound(true);
}

void ServerBattleManager::CheckHunmanKill() {
    if (battleInfo) battleInfo->CheckHunmanKill();
}

// ---------------------------------------------------------------- queries

bool ServerBattleManager::isBattleEnd() const {
    // True throughout the last wave, even while its enemies stand: wave 3 of 3 is enough.
    // isBattleEndQuickly adds the test that none is left.
    return (battleInfo && battleInfo->waveAmount == battleInfo->waveAmountTotal) || battleFinish;
}

bool ServerBattleManager::isBattleEndQuickly() const {
    return battleInfo && !battleInfo->IsHaveAliveEnemies() && isBattleEnd();
}

// Appends without clearing the caller's list. An enemy covering columns 2 and 3 adds both, and a
// column shared by enemies of different rows appears more than once.
void ServerBattleManager::aliveEnemysPositionX(std::vector<std::int32_t>& positions) const {
    if (!battleInfo) return;
    for (const auto& e : battleInfo->enemies)
        if (!e->isDead() && e->getHp() > 0) positions.insert(positions.end(), e->positionX.begin(), e->positionX.end());
}

float ServerBattleManager::GetPvpExtraDamage() const {
    // A stored 150 gives a factor of 1.5; with no battle the factor is a neutral 1.
    return battleInfo ? static_cast<float>(battleInfo->pvpIncreaseDmg) / 100.0f : 1.0f;
}

void ServerBattleManager::EnterBattleCollection(std::int32_t levelId) {
    const auto level = ConfLevelInfo::Get(levelId);
    // A level missing from the table is not reported, and the battle runs on regardless.
    if (!level) return;
    LevelAnalytics::EnterBattle(*level, BattleServerModel::Instance().IsFrist());
}
