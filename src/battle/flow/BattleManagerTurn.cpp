/*
 * Runs the turns of a battle, from a board result through the attacks of both sides to the next
 * round, the next wave or the end. match3Result passes the cleared cells to the model,
 * humanRoundEnd and enemyRoundEnd settle the effects of each side, and endRound decides what
 * follows. Hero skills and items cut into this cycle and can close a round themselves once the
 * last cast is done. FinalLock holds endRound back while a wave changes, and battleFinish stops it
 * until a revive or a restart. Delayed steps and cast callbacks fetch the model again when they
 * run, because the battle may be gone by then.
 */
#include <map>
#include <string>
#include <utility>

#include "battle/board/MatchItem.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/rules/BattleUtils.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/skills/ItemBattleSkill.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"
#include "net/NetServices.h"
#include "ui/NotificationManager.h"

namespace {
void later(float seconds, std::function<void()> action) {
    Framework::Util::TimeUtil::SetTimeOut(seconds, std::move(action));
}

// The stored type has to match T exactly, since std::any converts nothing: a "comboNum" stored as
// a 64-bit integer would give the fallback, just like a missing key.
template <class T>
T valueOr(const std::map<std::string, std::any>& table, const char* key, T fallback) {
    const auto it = table.find(key);
    if (it == table.end()) return fallback;
    if (const T* v = std::any_cast<T>(&it->second)) return *v;
    return fallback;
}

constexpr float kEnemyRoundDelay = 0.5f;
constexpr float kDefeatDelay = 0.8f;
constexpr float kTitanDelay = 1.0f;
constexpr float kWaveEndDelay = 1.5f;
}  // namespace

// --- clock and board results ----------------------------------------------------------------

void BattleManager::timerFunc(float) {
    if (battleInfo) battleInfo->tick();
}

void BattleManager::match3Result(const std::any& result) {
    const auto* table = std::any_cast<std::map<std::string, std::any>>(&result);
    if (!table) {
        engine::EngineLog::Error("BattleManager.match3Result: the board result is not a table");
        return;
    }
    // A table without this key counts as the last step of the combo, so the attack is passed on as
    // the closing one.
    const bool comboNext = valueOr(*table, "iscombonext", false);
    if (!comboNext) engine::EngineLog::Log("本次为结束攻击，攻击完成后进入下一回合");
    match3End();
    if (!battleInfo) return;
    static const std::vector<MatchFightData> none;
    static const MoveTeamDic noColumns;
    const auto sl = table->find("sl");
    // A missing key and a value of another type both end as null, and the attack is then still
    // made, with the empty list from above.
    const auto* cells = sl == table->end() ? nullptr : std::any_cast<std::vector<MatchFightData>>(&sl->second);
    const auto pre = table->find("removePreDic");
    const auto* columns = pre == table->end() ? nullptr : std::any_cast<MoveTeamDic>(&pre->second);
    battleInfo->commonActtack(cells ? *cells : none, !comboNext, valueOr(*table, "comboNum", std::int32_t{0}), noColumns,
                              columns ? *columns : noColumns);
}

void BattleManager::match3End() {
    if (battleInfo) battleInfo->resultEnd();
}

// Spawns the wave once the background has stopped. The FinalLock set by nextWave is lifted only
// after the enemies stand; otherwise endRound could find no living enemy and skip the wave.
void BattleManager::runBgEnd() {
    engine::EngineLog::Log("背景动画滚动完成，执行回调");
    if (!battleInfo || battleFinish) return;
    if (!battleInfo->refreshEnemy()) {
        abandonBattle();
        return;
    }
    FinalLock = false;
}

// A wave that cannot be spawned ends the battle where it stands: nothing is left to play.
void BattleManager::abandonBattle() {
    NetServices::Tips().ShowErrorTip("common_error_tips", 0.0f, true, 1.0f);
    Match3Manager::isLocked = true;
    // With this flag set, an endRound that is still waiting on a delay returns without doing
    // anything.
    battleFinish = true;
    IsInBattle = false;
    unsubscribe();
    removeTimer();
}

// The lock comes before the new round begins and stays until runBgEnd has spawned the enemies. The
// argument true marks a new wave; the rounds within a wave begin with false.
void BattleManager::nextWave() {
    engine::EngineLog::Log("本波怪物全部清理，刷新新一波");
    FinalLock = true;
    if (battleInfo) battleInfo->beginRound(true);
}

// --- the hand-over between the sides --------------------------------------------------------

bool BattleManager::isBattleEnd() const {
    // Compares wave numbers, not enemies: on wave 3 of 3 it is already true while the enemies
    // still stand. Callers therefore combine it with a check of their own.
    return battleFinish || (battleInfo && battleInfo->waveAmount == battleInfo->waveAmountTotal);
}

bool BattleManager::isBattleEndQuickly() const {
    return battleInfo && battleInfo->IsRoundOverQuickly() && isBattleEnd();
}

void BattleManager::humanRoundEnd(std::int32_t) {
    BattleModel* m = BattleManager::CurrentModel();
    if (!m) return;
    RoundType = true;
    // Effects are skipped only when the last wave is dead. On wave 2 of 3 with no enemy left,
    // isBattleEnd is false and the heroes' buffs still count, because they carry on into the next
    // wave.
    if (m->IsHaveAliveEnemies() || !isBattleEnd()) {
        for (BattleHeroData* h : m->getAliveHeros()) h->CountBuffEffect();
        RefreshHumanBuff(false);
    }
    m->ClearRoundData();
    if (!m->IsHaveAliveHero()) endRound();
}

void BattleManager::enemyRound(const std::vector<std::any>& values) {
    engine::EngineLog::Log("进入npc出手回合");
    BattleModel* m = BattleManager::CurrentModel();
    if (!m) return;
    // The round number is the second value; a short list or another type gives 0.
    const std::int32_t* boxed = values.size() > 1 ? std::any_cast<std::int32_t>(&values[1]) : nullptr;
    const std::int32_t num = boxed ? *boxed : 0;
    if (m->IsHaveAliveEnemies()) {
        // After a used match item the enemies do not attack and a new round of the same wave
        // begins. Clearing the flag limits this to one round.
        if (m->IsUseMatchItem) {
            m->IsUseMatchItem = false;
            m->beginRound(false);
            return;
        }
        later(kEnemyRoundDelay, [num] {
            if (BattleModel* now = BattleManager::CurrentModel()) now->enemyAttack(num);
        });
        return;
    }
    // More board steps after the wave's death already took their time; otherwise let the last
    // hits show before the wave changes.
    if (m->deadComboNum > 0 && m->deadComboNum < m->curComboNum) endRound();
    else later(kWaveEndDelay, [] { BattleManager::Instance().endRound(); });
    m->deadComboNum = 0;
}

void BattleManager::enemyRoundEnd() {
    BattleModel* m = BattleManager::CurrentModel();
    if (!m) return;
    for (BattleEnemy* e : m->getAliveEnemies()) e->CountBuffEffect();
    RefreshHumanBuff(true);
    // The enemies are counted again after the effects above, so a wave that falls to them gets the
    // pause before it changes.
    if (m->IsHaveAliveEnemies()) endRound();
    else later(isBattleEndQuickly() ? 0.5f : kWaveEndDelay, [] { BattleManager::Instance().endRound(); });
    BattleServerModel::Instance().SetHerosHp();
}

// Enemies are checked before heroes, so when both sides are dead the wave counts as beaten: the
// next one comes, or after the last one the battle is won. A loss needs living enemies and no
// living hero.
void BattleManager::endRound() {
    // Several paths can end the same round. Once a wave change or a loss has begun, the later
    // calls stop here.
    if (FinalLock || battleFinish) return;
    BattleModel* m = BattleManager::CurrentModel();
    if (!m) return;
    if (!m->IsHaveAliveEnemies()) {
        if (m->waveAmount != m->waveAmountTotal) {
            nextWave();
            return;
        }
        engine::EngineLog::Log("战斗结束");
        if (m->IsTiTan()) later(kTitanDelay, [] { BattleManager::Instance().finishBattle(true); });
        else finishBattle(true);
        return;
    }
    if (m->IsHaveAliveHero()) {
        // A round given by a match item leaves the enemies' countdown and power, and the pvp round
        // count, as they were.
        if (m->IsUseMatchItem) {
            m->IsUseMatchItem = false;
            m->beginRound(false);
            return;
        }
        m->beginRound(false);
        for (BattleEnemy* e : m->getAliveEnemies()) {
            e->reduceRound();
            e->refreshRound();
            // An enemy with the boss value 2 reports its hit points here and gains no power; the
            // others gain their round's power.
            if (e->Boss() == 2) {
                BattleServerModel::Instance().SetBossHp(e->getHp());
            } else {
                const std::int32_t power = BattleUtils::getAddPower(*e, static_cast<float>(BattleConstants::DEFAULT_POWER_ADD_VALUE));
                e->AddPowerNoCheckBuff(power);
                e->addPowerMovie(0);
            }
        }
        if (m->battleType == BattleType::PVP) {
            ++m->roundTimes;
            NotificationManager::Instance().Notify("ApplicationCMD_PVP_BATTLE_ROUND_TIME");
        }
        return;
    }
    loseAfterPause();
}

// The board is locked and battleFinish set before the pause, so no skill, item or second round end
// can start in the 0.8 seconds before finishBattle.
void BattleManager::loseAfterPause() {
    Match3Manager::isLocked = true;
    battleFinish = true;
    later(kDefeatDelay, [] {
        engine::EngineLog::Log("战斗结束, 失败");
        BattleManager::Instance().finishBattle(false);
    });
}

// whichRound is false after the heroes' turn and true after the enemies'. With false, the heroes
// settle the targets they attacked and the enemies their was-attacked talents; with true, the
// roles are swapped.
void BattleManager::RefreshHumanBuff(bool whichRound) {
    BattleModel* m = BattleManager::CurrentModel();
    if (!m) return;
    const auto runTalent = [](std::int32_t impact, BattleHuman& target, BattleHuman& owner) {
        EventHelper::Instance.Do(BattleHooks::RoundTalentImpact(impact, target, owner));
    };
    // The side that has just acted settles its attack list; the side that was attacked its
    // full-power and was-attacked talents.
    const auto settleAttacks = [&](BattleHuman& owner) {
        // Targets that have died since the attack are passed over, and the list is emptied in any
        // case, so no target is settled again in a later round.
        for (BattleHuman* u : owner.CurAttackList)
            if (u && !u->isDead() && u->getHp() != 0) runTalent(79, *u, owner);
        owner.CurAttackList.clear();
    };
    const auto settleAttacked = [&](BattleHuman& unit) {
        if (unit.IsAttcked) {
            runTalent(73, unit, unit);
            runTalent(72, unit, unit);
        }
        unit.PlayGhostToNormal();
    };
    for (BattleHeroData* h : m->getAliveHeros()) {
        h->countBuff(whichRound);
        if (!whichRound) {
            settleAttacks(*h);
        } else {
            if (h->isFullPower()) {
                h->DoImpact_44();
                h->DoImpact_44_CallBack();
            }
            settleAttacked(*h);
        }
        // Cleared on both sides after each turn, and only after settleAttacked has read it.
        h->IsAttcked = false;
    }
    for (BattleEnemy* e : m->getAliveEnemies()) {
        e->countBuff(whichRound);
        if (whichRound) {
            settleAttacks(*e);
        } else {
            if (e->isFullPower()) EventHelper::Instance.Do(UnitHooks::Impact44Execute(*e));
            settleAttacked(*e);
        }
        e->IsAttcked = false;
    }
}

// --- hero skills, items, revive -------------------------------------------------------------

bool BattleManager::canOperate() const { return battleInfo && battleInfo->isWaitingResult(); }

bool BattleManager::isCanSkill(const BattleHeroData& hero) const {
    return canOperate() && !battleFinish && !BattleTimeOut && !hero.silence() && hero.getPower() >= hero.getMaxPower() &&
           !hero.isDead() && hero.getHp() != 0;
}

BattleHeroData* BattleManager::getCanSkillHero() const {
    if (!battleInfo) return nullptr;
    for (BattleHeroData* h : battleInfo->getAliveHeros())
        if (isCanSkill(*h)) return h;
    return nullptr;
}

void BattleManager::UpdateSkillTime() { _skillTime = engine::Time::unscaledTime(); }

// Hero skills and items share this gap of 0.1 seconds. Unscaled time keeps it the same when the
// game speed is changed.
bool BattleManager::IsSkillTimeOver() const { return engine::Time::unscaledTime() - _skillTime > 0.1f; }

void BattleManager::heroSkillAttack(BattleHeroData& hero) {
    BattleModel* m = BattleManager::CurrentModel();
    if (!m || !isCanSkill(hero) || !IsSkillTimeOver() || m->IsRoundOverQuickly()) return;
    // Looked up before the power is cleared, so a hero without a skill row loses nothing.
    if (!hero.confHero || !ConfSkill::Get(hero.confHero->specialSkill)) return;
    hero.clearPower();
    m->addSkillAmount();
    UpdateSkillTime();
    isSkillCom = false;
    // The callback compares this number with the current one, so a round is closed once. If two
    // casts start in round 4 and one of them closes it, the other finds 5 and leaves the round
    // alone.
    const std::int32_t num = m->endRoundNum;
    auto cast = m->heroSkillAttack(hero, [num] {
        BattleModel* now = BattleManager::CurrentModel();
        if (!now) return;
        now->reduceSkillAmount();
        if (now->isSkillClear()) {
            if (now->IsRoundOverQuickly()) {
                if (!BattleManager::Instance().HasTroopMoving() && num == now->endRoundNum && now->IsComboEnd) {
                    engine::EngineLog::Log(engine::Format("hero skill ends the round {0} {1}", num, now->endRoundNum));
                    // Both ends run back to back, without the enemies' attack between them. The
                    // counter goes up only afterwards, when the round is really closed.
                    BattleManager::Instance().humanRoundEnd(num);
                    BattleManager::Instance().enemyRoundEnd();
                    ++now->endRoundNum;
                }
            } else if (!now->IsHaveAliveHero()) {
                BattleManager::Instance().endRound();
            }
        }
        BattleManager::Instance().isSkillCom = true;
    });
    if (!cast) return;
    if (!m->IsHaveAliveEnemies()) NotificationManager::Instance().Notify("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK");
    // The closure holds the cast until the hero's movie reaches the moment to play the effect.
    hero.skillAttackMovie([cast] { cast->playEffect(); });
}

void BattleManager::itemSkillAttack(BattleItem& item) {
    BattleModel* m = BattleManager::CurrentModel();
    if (!m || !canOperate() || battleFinish || !item.canUse() || !IsSkillTimeOver() || m->IsRoundOverQuickly()) return;
    UpdateSkillTime();
    const std::int32_t num = m->endRoundNum;
    auto cast = m->itemSkillAttack(item, [num] {
        BattleModel* now = BattleManager::CurrentModel();
        if (!now) return;
        now->reduceSkillAmount();
        if (now->isSkillClear() && now->IsRoundOverQuickly() && !BattleManager::Instance().HasTroopMoving() &&
            num == now->endRoundNum && now->IsComboEnd) {
            engine::EngineLog::Log(engine::Format("item ends the round {0} {1}", num, now->endRoundNum));
            BattleManager::Instance().humanRoundEnd(num);
            BattleManager::Instance().enemyRoundEnd();
            ++now->endRoundNum;
        }
    });
    // The choice is dropped even when no cast was made, so the next use starts from a fresh one.
    // The item itself is used up only with a cast.
    m->itemTarget = nullptr;
    m->itemChoose = nullptr;
    m->clearTap();
    if (!cast) return;
    item.reduceAmount();
    m->addSkillAmount();
    if (m->IsRoundOver()) NotificationManager::Instance().Notify("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK");
    cast->playEffect();
}

// Takes back what the defeat had set: the subscriptions, the timer and the finish flags. The same
// wave then goes on after half a second.
void BattleManager::ReviveAllHero() {
    // Dropped first, so an offer window that closes late can neither play the defeat nor open
    // again.
    pendingDefeat_ = nullptr;
    // RevivePrice uses this count as its index, so the next offer moves on to the next price.
    ++GemReviveNum;
    IsGemRevive = true;
    subscribe();
    ensureTimer();
    FinalLock = isFledBattle = battleFinish = false;
    IsInBattle = isSkillCom = true;
    BattleServerModel& server = BattleServerModel::Instance();
    server.SetBattleResultLog(BattleLogType::AllHeroRevive, {0});
    server.SetBattleResultEvent(BattleEventType::AllHeroRevive, {});
    if (battleInfo) battleInfo->ReviveAllHero();
    later(0.5f, [] {
        if (BattleModel* m = BattleManager::CurrentModel()) m->beginRound(false);
    });
}

void BattleManager::CheckHunmanKill() {
    if (battleInfo) battleInfo->CheckHunmanKill();
}

void BattleManager::MinionSkillAttack(BattleHuman& minion, std::function<void()> callBack) {
    if (battleInfo) battleInfo->MinionSkillAttack(minion, std::move(callBack));
}
