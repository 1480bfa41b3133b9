// The waves of a headless battle: the turn and wave openings, the wave's monsters from the stored
// start reply, the drops spread over waves and enemies, and the weak points.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>

#include "battle/board/BoardNotifications.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/simulator/BlockAllocator.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerBattleModel.h"
#include "battle/simulator/ServerFormation.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "config/tables/ConfArray.h"
#include "config/tables/ConfLevelData.h"
#include "config/tables/ConfMonster.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/NumberCast.h"
#include "foundation/Log.h"
#include "ui/NotificationManager.h"

using Framework::Util::Log;

namespace {
// Room for the largest wave: the list goes from wave to wave and battle to battle.
constexpr std::size_t kWaveRoom = 16;
// The enemy records made at a time, and the room of the pool that keeps them.
constexpr std::size_t kEnemyBatch = 8;
constexpr std::size_t kEnemyPoolRoom = 64;
// The names this file posts, looked up once.
const NotificationName kBgRoadEndRun{"ApplicationCMD_BG_ROAD_END_RUN"};
const NotificationName kPlayerOperateTurn{"ApplicationCMD_PLAYER_OPERATE_TURN"};
const NotificationName kNpcRefreshFinish{"ApplicationCMD_NPC_REFRESH_FINISH"};

template <class List>
std::int32_t at(const List& list, std::size_t i, std::int32_t otherwise) {
    return i < list.size() ? list[i] : otherwise;
}
}  // namespace

void ServerBattleModel::beginRound(bool newWave) {
    if (newWave) {
        nextWave();
        clearTarget();
        NotificationManager::Instance().Notify(kBgRoadEndRun);
        return;
    }
    waitingResult = true;
    if (Log::ShowLog) Log::Info("新回合，通知可以开始操作~!");
    NotificationManager::Instance().Notify(kPlayerOperateTurn);
    UpdateEnemyWeakPoint();
    ServerMatch3Manager::isLocked = false;
}

void ServerBattleModel::nextWave() {
    BattleServerModel& server = BattleServerModel::Instance();
    server.UpdateBattleWaveEnd(waveAmount);
    server.SetWaveStartTime();
    ++waveAmount;
    if (Log::ShowLog) Log::Info("刷新怪物，开始新波次", waveAmount);
}

std::int32_t ServerBattleModel::dropShare(std::int32_t& left) const {
    // The wave's share is a single-precision ceiling; the last wave takes what is left.
    // A level whose wave data the tables lack has no waves left to share over: the share is then
    // infinite or not a number, and nothing is handed out, as the live battle does.
    const float waves = static_cast<float>(waveAmountTotal - waveAmount + 1);
    const auto share = engine::TruncateToInteger<std::int32_t>(std::ceil(static_cast<float>(left) / waves));
    if (!share) return 0;
    // A negative count from the server and a wave past the last give shares of either sign: what
    // is left stays within range rather than overflowing.
    const std::int64_t rest = static_cast<std::int64_t>(left) - *share;
    left = static_cast<std::int32_t>(std::clamp<std::int64_t>(rest, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    return *share;
}

void ServerBattleModel::placeDrops(const Enemies& es, std::int32_t boxes, std::int32_t materials) const {
    if (es.empty()) return;
    const int n = static_cast<int>(es.size());
    // A wave's drops are a hundred draws and more: drawn in runs, not a call to the stream each.
    int picks[64];
    const auto spread = [&](std::int32_t count, std::int32_t ServerBattleEnemy::*amount) {
        while (count > 0) {
            const std::span<int> run(picks, static_cast<std::size_t>(std::min<std::int32_t>(count, std::size(picks))));
            engine::EngineRandom::Ranges(0, n, run);
            for (const int pick : run) ++((*es[static_cast<std::size_t>(pick)]).*amount);
            count -= static_cast<std::int32_t>(run.size());
        }
    };
    spread(boxes, &ServerBattleEnemy::boxAmount);
    spread(materials, &ServerBattleEnemy::MaterialAmount);
}

ServerBattleModel::EnemyPtr ServerBattleModel::makeEnemy(const ConfMonster& m, const ConfArray& formation,
                                                         std::size_t i, std::span<const std::int32_t> columns,
                                                         std::int32_t firstRound) {
    if (enemyPool_.empty()) {
        // Records come in batches, renewed like any kept one: an enemy a cast or a step still
        // holds stays out of the pool, and a wave would otherwise make one anew in a later battle.
        enemyPool_.reserve(kEnemyPoolRoom);
        for (std::size_t k = 0; k < kEnemyBatch; ++k) {
            EnemyPtr spare = std::allocate_shared<ServerBattleEnemy>(BlockAllocator<ServerBattleEnemy>{}, m.model,
                                                                     m.relation, m.hp, m.atk, m.defence, m.manaPool);
            // Room for the widest place and every neighbour a formation gives.
            spare->positionX.reserve(8);
            spare->nearTargets.reserve(16);
            enemyPool_.push_back(std::move(spare));
        }
    }
    EnemyPtr e = std::move(enemyPool_.back());
    enemyPool_.pop_back();
    e->renew(m.model, m.relation, m.hp, m.atk, m.defence, m.manaPool);
    e->init(columns, formation.MapRow(static_cast<int>(i) + 1), firstRound, formation.atkPool, m);
    e->boss = m.boss != 0;
    e->npcScale = static_cast<float>(m.size) / 100.0f;
    e->npcCircleScale = static_cast<float>(formation.RingSize(static_cast<int>(i) + 1)) / 100.0f;
    enemyMap->addEnemy(e);
    e->commonSkillId = m.atkSkill;
    e->skillId = m.specialSkill;
    e->position = static_cast<std::int32_t>(i + 1);
    return e;
}

void ServerBattleModel::refreshEnemy() {
    if (BattleHooks::IsLocalGuideBattle()) {
        refreshTutorialWave();
        return;
    }
    const std::int32_t boxes = dropShare(dropAmount);
    const std::int32_t materials = dropShare(dropMaterialAmount);
    const msg::DBattleRoundInfo* round = BattleServerModel::Instance().GetBattleRoundInfo(waveAmount);
    enemyMap->clearMap();
    const auto formation = round ? ConfArray::Get(round->arraysn()) : nullptr;
    Enemies es = std::move(spareEnemies_);
    es.clear();
    if (round && formation) {
        enemyMap->UpdateMapHeight(static_cast<float>(formation->totalHigh));
        // A list new to this model gets its room at once rather than as it grows.
        es.reserve(std::max<std::size_t>(kWaveRoom, static_cast<std::size_t>(round->monsters_size())));
        for (int i = 0; i < round->monsters_size(); ++i) {
            const msg::DBattleMonster& monster = round->monsters(i);
            const auto m = ConfMonster::Get(monster.sn());
            const ConfList<std::int32_t>* columns = formation->PosList(i + 1);
            // A place without columns is out of every troop's reach: such an enemy could never fall.
            if (!m || !columns || columns->empty()) {
                engine::EngineLog::Error("headless wave " + std::to_string(waveAmount) + ": monster " +
                                         std::to_string(monster.sn()) + " has no row or no formation place");
                continue;
            }
            es.push_back(makeEnemy(*m, *formation, static_cast<std::size_t>(i), *columns, monster.roundremain()));
        }
    } else {
        engine::EngineLog::Error("headless wave " + std::to_string(waveAmount) + " has no round or formation");
    }
    // The refresh finishes as its last monster is made, before the list below replaces the
    // previous wave's: the weak-point update of the finish still sees the old list.
    enemyRefreshFinish();
    placeDrops(es, boxes, materials);
    if (formation) initNear(es, *formation);
    // The last wave's list, emptied here as the assignment would, gathers the next wave.
    enemies.swap(es);
    retireEnemies(es);
    spareEnemies_ = std::move(es);
}

void ServerBattleModel::refreshTutorialWave() {
    const std::int32_t boxes = dropShare(dropAmount);
    dropShare(dropMaterialAmount);
    if (!levelData) return;
    const ConfList<std::int32_t>* ids = waveAmount == waveAmountTotal && !levelData->enemyListEnd.empty()
                                               ? &levelData->enemyListEnd
                                               : ServerFormation::EnemyList(*levelData, waveAmount);
    enemyMap->clearMap();
    std::vector<std::int32_t> formations;
    if (!levelData->monsterArray.empty() && levelData->monsterArray[0] != 0) formations = levelData->monsterArray;
    formations.push_back(levelData->endArray);
    const auto formation = ConfArray::Get(at(formations, static_cast<std::size_t>(waveAmount - 1), 0));
    Enemies es;
    if (ids && formation) {
        enemyMap->UpdateMapHeight(static_cast<float>(formation->totalHigh));
        for (std::size_t i = 0; i < ids->size(); ++i) {
            const auto m = ConfMonster::Get((*ids)[i]);
            const ConfList<std::int32_t>* columns = formation->PosList(static_cast<std::int32_t>(i + 1));
            if (!m || !columns) continue;
            const std::int32_t firstRound = formation->FirstCountdown(static_cast<int>(i) + 1).value_or(1);
            es.push_back(makeEnemy(*m, *formation, i, *columns, firstRound));
        }
    }
    // The tutorial's wave completes its refresh like any other, so the battle goes on past wave 1.
    enemyRefreshFinish();
    placeDrops(es, boxes, 0);
    if (formation) initNear(es, *formation);
    enemies.swap(es);
    retireEnemies(es);
}

void ServerBattleModel::initNear(const Enemies& es, const ConfArray& formation) {
    for (std::size_t i = 0; i < es.size(); ++i) es[i]->initNear(static_cast<std::int32_t>(i), es, formation);
}

void ServerBattleModel::enemyRefreshFinish() {
    if (Log::ShowLog) Log::Info("刷怪结束, 可以才是操作~~~！！！");
    waitingResult = true;
    NotificationManager::Instance().Notify(kNpcRefreshFinish, waveAmount);
    if (Log::ShowLog) Log::Info("通知玩家可以操作");
    NotificationManager::Instance().Notify(kPlayerOperateTurn);
    ServerMatch3Manager::isLocked = false;
    NotificationManager::Instance().Notify(BoardNotifications::AutoBattle);
    UpdateEnemyWeakPoint();
}

void ServerBattleModel::UpdateEnemyWeakPoint() {
    for (const auto& e : enemies) e->UpdateWeakPoint();
}

void ServerBattleModel::ResetBossWeak() {
    if (battleType != BattleType::ALLIANCE_TITAN) return;
    for (const auto& e : enemies)
        if (e->getHp() > 0) e->WeakPointAttackEnd();
}
