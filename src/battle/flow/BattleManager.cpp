/*
 * Sets up, answers questions about and tears down the battle on screen. Level and maze battles go
 * through startLevel, PvP, alliance war and titan battles through startOpponents; both prepare a
 * new model apart, refuse if its data is incomplete, and otherwise move it into battleInfo.
 * Heroes, items, message handlers, the first round and the timer then follow in that order. The
 * queries read battleInfo or battleScene and give a neutral answer when the pointer is null.
 * OnDestroy ends a battle but leaves the timer and the worker for the next start, while ResetRun
 * drops those too.
 */
#include "battle/flow/BattleManager.h"

#include <algorithm>
#include <utility>

#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleMap.h"
#include "battle/flow/BattleModel.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "battle/presentation/BattleHero.h"
#include "battle/presentation/BattleItem.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/presentation/ScreenBattle.h"
#include "battle/rules/BattleUtils.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/skills/ItemBattleSkill.h"
#include "battle/units/BattleEnemy.h"
#include "battle/units/BattleHeroData.h"
#include "config/rules/LevelAnalytics.h"
#include "config/tables/ConfActiveInfo.h"
#include "config/tables/ConfCombos.h"
#include "config/tables/ConfHero.h"
#include "config/tables/ConfLevelInfo.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"
#include "foundation/TimeUtil.h"
#include "net/NetServices.h"
#include "ui/NotificationManager.h"
#include "ui/TimerManager.h"

namespace {
// The start cannot go on: the player is told, and the battle never counts as running.
bool refuseStart(const std::string& why) {
    // The log carries the exact reason while the player gets one general tip. The result is false
    // on every call, so a start can return this call directly.
    engine::EngineLog::Error("BattleManager: " + why + "; the battle is not started");
    NetServices::Tips().ShowErrorTip("common_error_tips", 0.0f, true, 1.0f);
    return false;
}
}  // namespace

// Out of line like the destructor: a constructor must be able to destroy the members already built
// if a later one throws, and deleting the model needs its full type.
BattleManager::BattleManager() = default;
BattleManager::~BattleManager() = default;

// --- starts ---------------------------------------------------------------------------------

namespace {
// The level data of a stage, quest or maze battle, whichever table the level is in; null when
// the level or its wave data is missing.
std::shared_ptr<CommonLevelInfo> levelInfoOf(std::int32_t battleType, std::int32_t levelId) {
    auto info = std::make_shared<CommonLevelInfo>();
    // The battle kind picks the table, so the same level id can mean different rows: the two quest
    // kinds read ConfActiveInfo, any other kind reads ConfLevelInfo.
    if (battleType == BattleType::QUEST_ACTIVITY_LEVEL || battleType == BattleType::QUEST_MONTH_RACE) {
        const auto& row = ConfActiveInfo::Get(levelId);
        if (!row) return nullptr;
        info->Init(*row);
    } else {
        const auto& row = ConfLevelInfo::Get(levelId);
        if (!row) return nullptr;
        info->Init(*row);
    }
    // A row alone is not enough. Init can leave LevelData null, and such a level is reported as
    // missing just like an absent row.
    return info->LevelData ? info : nullptr;
}
}  // namespace

bool BattleManager::start(std::int32_t battleType, std::int32_t levelId, std::int32_t teamId,
                          engine::RectTransform* enemyStage, engine::SceneObject* heroGroup, ScreenBattle* scene,
                          std::int32_t dropAmount, std::int32_t dropMaterialAmount, const std::string& token) {
    // Differs from startMaze only in the flag, which decides between the entry analytics and the
    // maze's battle-start mark.
    return startLevel(false, battleType, levelId, teamId, enemyStage, heroGroup, scene, dropAmount, dropMaterialAmount,
                      token);
}

bool BattleManager::startMaze(std::int32_t battleType, std::int32_t levelId, std::int32_t teamId,
                              engine::RectTransform* enemyStage, engine::SceneObject* heroGroup, ScreenBattle* scene,
                              std::int32_t dropAmount, std::int32_t dropMaterialAmount, const std::string& token) {
    return startLevel(true, battleType, levelId, teamId, enemyStage, heroGroup, scene, dropAmount, dropMaterialAmount,
                      token);
}

// Everything that can refuse comes before battleInfo is replaced. A refused start therefore keeps
// the previous model, its subscriptions and its flags, and never reaches the energy call.
bool BattleManager::startLevel(bool maze, std::int32_t battleType, std::int32_t levelId, std::int32_t teamId,
                               engine::RectTransform* enemyStage, engine::SceneObject* heroGroup, ScreenBattle* scene,
                               std::int32_t dropAmount, std::int32_t dropMaterialAmount, const std::string& token) {
    InitBackThread();
    battleScene = scene;
    // A level without its wave data cannot be played: refused before anything of a running
    // battle is touched.
    auto levelInfo = levelInfoOf(battleType, levelId);
    if (!levelInfo) return refuseStart(engine::Format("level {0} has no level or wave data", levelId));
    // Set up in a local first, so that an early return destroys the half-built model and not the
    // one in battleInfo.
    auto next = std::make_unique<BattleModel>();
    next->battleType = battleType;
    next->waveAmount = 0;
    next->roundTimes = 0;
    // The level info is handed over here, so levelInfo must not be read after this call.
    if (!next->init(levelId, teamId, enemyStage, scene, heroGroup, std::move(levelInfo)))
        return refuseStart(engine::Format("level {0} cannot be set up", levelId));
    if (const std::string missing = next->MissingSpawnRow(); !missing.empty())
        return refuseStart(engine::Format("level {0} lacks {1}", levelId, missing));
    // Must be set before EnterBattleCollection below, which chooses its table and its events by
    // this field.
    currentBattleType = battleType;
    // The previous model, if there is one, is destroyed at this point. The steps below work
    // through battleInfo and so cannot come earlier.
    battleInfo = std::move(next);
    battleInfo->dropAmount = dropAmount;
    battleInfo->dropMaterialAmount = dropMaterialAmount;
    battleInfo->token = token;
    initHero();
    initItems();
    subscribe();
    battleInfo->beginRound(true);
    ensureTimer();
    battleInfo->endRoundNum = 0;
    pvpBattleAmount = 0;
    // Cleared after the first round has begun, so a value that beginRound left in one of these
    // flags does not survive the start.
    FinalLock = IsBattleEnd = isFledBattle = battleFinish = BattleTimeOut = false;
    IsGemRevive = false;
    GemReviveNum = 0;
    // A defeat still waiting on a revive offer from an earlier battle must not play in this one.
    pendingDefeat_ = nullptr;
    IsInBattle = isSkillCom = true;
    if (!maze) EnterBattleCollection(levelId);
    BattleServerModel::Instance().UseBattleEnergy();
    RoundType = false;
    ComboBRtype = ConfCombos::ColumnName(battleType);
    if (maze) BattleHooks::MazeSetBattleStart(true);
    return true;
}

bool BattleManager::StartPvp(std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage,
                             engine::SceneObject* heroGroup, ScreenBattle* scene, std::int32_t dropAmount,
                             const std::string& token) {
    // The fields follow the order of OpponentStart: kind, level, alliance skill, drops, material
    // drops, token. The alliance skill and the material drops are 0 here.
    return startOpponents({BattleType::PVP, levelId, 0, dropAmount, 0, token}, std::make_unique<BattleModelPvp>(), teamId,
                          enemyStage, heroGroup, scene);
}

bool BattleManager::StartAllinceBattle(std::int32_t levelId, std::int32_t teamId, engine::RectTransform* enemyStage,
                                       engine::SceneObject* heroGroup, ScreenBattle* scene, std::int32_t dropAmount,
                                       const std::string& token, std::int32_t allinceSkillId) {
    return startOpponents({BattleType::ALLIANCE_BATTLE, levelId, allinceSkillId, dropAmount, 0, token},
                          std::make_unique<BattleModelAllian>(), teamId, enemyStage, heroGroup, scene);
}

bool BattleManager::StartTitan(std::int32_t teamId, engine::RectTransform* enemyStage, engine::SceneObject* heroGroup,
                               ScreenBattle* scene, std::int32_t dropAmount, std::int32_t dropMaterialAmount,
                               const std::string& token) {
    // The level id is 0 because startOpponents reads it only for the entry analytics, which a
    // titan battle skips.
    return startOpponents({BattleType::ALLIANCE_TITAN, 0, 0, dropAmount, dropMaterialAmount, token},
                          std::make_unique<BattleModel>(), teamId, enemyStage, heroGroup, scene);
}

// Shared by the three opponent battles; the caller chooses the model class and passes it in as
// next. The only refusal on this path is a missing spawn row, checked before battleInfo is
// replaced.
bool BattleManager::startOpponents(const OpponentStart& start, std::unique_ptr<BattleModel> next, std::int32_t teamId,
                                   engine::RectTransform* enemyStage, engine::SceneObject* heroGroup,
                                   ScreenBattle* scene) {
    InitBackThread();
    battleScene = scene;
    next->waveAmount = 0;
    next->roundTimes = 0;
    next->initPvp(teamId, enemyStage, scene, heroGroup, start.allinceSkillId);
    if (const std::string missing = next->MissingSpawnRow(); !missing.empty())
        return refuseStart(engine::Format("the battle of kind {0} lacks {1}", start.kind, missing));
    // Unlike in startLevel, these two are set before the first round begins, so beginRound already
    // sees an unfinished battle and isSkillCom true.
    battleFinish = false;
    isSkillCom = true;
    currentBattleType = start.kind;
    battleInfo = std::move(next);
    battleInfo->dropAmount = start.dropAmount;
    // For the other two kinds the model keeps its own initial value.
    if (start.kind == BattleType::ALLIANCE_TITAN) battleInfo->dropMaterialAmount = start.dropMaterialAmount;
    battleInfo->token = start.token;
    initHero();
    initItems();
    subscribe();
    battleInfo->beginRound(true);
    ensureTimer();
    // The kind is set on the model only after the first wave's set-up: during it the model's
    // kind still reads 0, as the server's replay expects.
    battleInfo->endRoundNum = 0;
    battleInfo->battleType = start.kind;
    pvpBattleAmount = 0;
    FinalLock = isFledBattle = IsBattleEnd = BattleTimeOut = false;
    IsGemRevive = false;
    GemReviveNum = 0;
    pendingDefeat_ = nullptr;
    IsInBattle = true;
    // The titan hunt sends no entry analytics; a raid or war battle only as a PvP stage battle.
    if (start.kind != BattleType::ALLIANCE_TITAN && BattleHooks::PvpBattleType() == 2)
        EnterBattleCollection(start.levelId);
    BattleServerModel::Instance().UseBattleEnergy();
    RoundType = false;
    ComboBRtype = ConfCombos::ColumnName(start.kind);
    return true;
}

// Reports the entry into a battle, using currentBattleType, which must already hold the new kind.
// The quest kinds send a first-entry event and then an entry event from their own table; a missing
// row sends nothing.
void BattleManager::EnterBattleCollection(std::int32_t levelId) {
    if (currentBattleType == BattleType::QUEST_ACTIVITY_LEVEL || currentBattleType == BattleType::QUEST_MONTH_RACE) {
        const auto& row = ConfActiveInfo::Get(levelId);
        if (!row) return;
        if (currentBattleType == BattleType::QUEST_ACTIVITY_LEVEL) {
            BattleHooks::QuestFirstEnterBattleCollection(row->firstEnterBattleData);
            BattleHooks::QuestEnterBattleCollection(row->enterBattleData);
        } else {
            BattleHooks::EQuestFirstEnterBattleCollection(row->firstEnterBattleData, levelId);
            BattleHooks::EQuestEnterBattleCollection(row->enterBattleData, levelId);
        }
        // Quest ids belong to ConfActiveInfo, so they must not fall through to the ConfLevelInfo
        // lookup below.
        return;
    }
    if (const auto& level = ConfLevelInfo::Get(levelId))
        LevelAnalytics::EnterBattle(*level, BattleServerModel::Instance().IsFrist());
}

void BattleManager::InitS2Skill(std::int32_t startSkillId, std::int32_t roundSkillId, std::int32_t manaMax,
                                std::int32_t manaCast) {
    // Without a model the values are dropped, not kept for later, so this has to follow a
    // successful start.
    if (battleInfo) battleInfo->InitS2Skill(startSkillId, roundSkillId, manaMax, manaCast);
}

void BattleManager::InitMazeSkill(const std::vector<msg::DMazeSkill>& startSkillIds) {
    if (battleInfo) battleInfo->InitMazeSkill(startSkillIds);
}

void BattleManager::OnDestroy() {
    // Marked finished before the model goes, and the handlers are removed first too, so that no
    // board result or road message arrives for a battle that has ended.
    battleFinish = true;
    pendingDefeat_ = nullptr;
    unsubscribe();
    battleInfo.reset();
}

void BattleManager::initHero() {
    if (battleInfo) battleInfo->initHero();
}

void BattleManager::initItems() {
    if (battleInfo) battleInfo->initItem();
}

void BattleManager::subscribe() {
    // Removing first keeps one registration per message when a start follows another without
    // OnDestroy; otherwise each board result would be handled twice.
    unsubscribe();
    NotificationManager& bus = NotificationManager::Instance();
    bus.Add("ApplicationCMD_MATCH3_RESULT", MsgCallback(this, &BattleManager::match3Result));
    bus.Add("ApplicationCMD_BG_ROAD_END_RUN", MsgCallbackForVoid(this, &BattleManager::runBgEnd));
}

void BattleManager::unsubscribe() {
    NotificationManager& bus = NotificationManager::Instance();
    // The callback is built anew here, so removal relies on the bus matching it by object and
    // method. Keep these pairs the same as in subscribe.
    bus.Remove("ApplicationCMD_MATCH3_RESULT", MsgCallback(this, &BattleManager::match3Result));
    bus.Remove("ApplicationCMD_BG_ROAD_END_RUN", MsgCallbackForVoid(this, &BattleManager::runBgEnd));
}

void BattleManager::ensureTimer() {
    // One timer serves successive battles. A second start finds it set and does not attach
    // timerFunc again.
    if (timer) return;
    timer = TimerManager::Add(TimerClockId, 6000.0f, -1.0f, 1, 60);
    timer->OnUpdate += engine::Delegate<void(float)>(this, &BattleManager::timerFunc);
}

void BattleManager::removeTimer() {
    if (!timer) return;
    // The handler is detached while the pointer is still in use; clearing the pointer afterwards
    // lets ensureTimer create a new timer.
    timer->OnUpdate -= engine::Delegate<void(float)>(this, &BattleManager::timerFunc);
    TimerManager::Remove(TimerClockId);
    timer = nullptr;
}

// --- the worker -----------------------------------------------------------------------------

void BattleManager::InitBackThread() {
    // Repeated calls keep the existing worker, and with it whatever it has queued.
    if (!backgroundTask_) backgroundTask_ = std::make_unique<BackgroundTasks>();
}

void BattleManager::AddBackGroundTask(std::function<void()> action) {
    // Without a worker the action is silently dropped and never runs.
    if (backgroundTask_) backgroundTask_->Add(std::move(action));
}

void BattleManager::DestroyBackgroundTask() {
    // The disposed object stays in place, so GetBackgroundTask still returns it and InitBackThread
    // makes no new one. StopBackgroundTask also releases it, after which the next start builds a
    // fresh worker.
    if (backgroundTask_) backgroundTask_->Dispose();
}

void BattleManager::StopBackgroundTask() {
    if (!backgroundTask_) return;
    backgroundTask_->Dispose();
    backgroundTask_.reset();
}

// --- queries --------------------------------------------------------------------------------

std::vector<BattleEnemy*> BattleManager::aliveEnemys() const {
    return battleInfo ? battleInfo->getAliveEnemies() : std::vector<BattleEnemy*>{};
}

BattleItem* BattleManager::GetBattleItemById(std::int32_t id) const {
    if (!battleScene) return nullptr;
    // Looks up by the item's sn, not by its slot index. Slots can be empty, hence the null test.
    for (const auto& slot : battleScene->battleItemList)
        if (slot && slot->sn == id) return slot.get();
    return nullptr;
}

BattleHeroData* BattleManager::GetHeroDataByIndex(std::int32_t index) const {
    if (!battleInfo) return nullptr;
    // Searches just the living heroes, so the position of a fallen hero gives null, the same as an
    // unused position.
    for (BattleHeroData* h : battleInfo->getAliveHeros())
        if (h->position == index) return h;
    return nullptr;
}

float BattleManager::GetPvpExtraDamage() const {
    // The model holds a percentage: 150 gives 1.5. The cast comes before the division because
    // whole-number division would turn 150 into 1. Without a battle the factor is a neutral 1.
    return battleInfo ? static_cast<float>(battleInfo->pvpIncreaseDmg) / 100.0f : 1.0f;
}

// Allowed when there is no battle, and otherwise only while the model's SuperElement is 0.
bool BattleManager::IsCanSpecialElement() const { return !battleInfo || battleInfo->SuperElement == 0; }

// --- troops and drops -----------------------------------------------------------------------

void BattleManager::AddMoveTroop(CommonAttackItem* troop) {
    // The list holds plain pointers and does not own the troops. Each one added has to be removed
    // again, or HasTroopMoving stays true.
    if (battleInfo) battleInfo->CurMoveTroopList.push_back(troop);
}

void BattleManager::RemoveMoveTroop(CommonAttackItem* troop) {
    if (!battleInfo) return;
    auto& list = battleInfo->CurMoveTroopList;
    const auto it = std::find(list.begin(), list.end(), troop);
    // Takes out one entry per call, so a troop added twice must be removed twice. A troop that is
    // not in the list is ignored.
    if (it != list.end()) list.erase(it);
}

bool BattleManager::HasTroopMoving() const { return battleInfo && !battleInfo->CurMoveTroopList.empty(); }

engine::Vector2 BattleManager::getMarterialPoint() {
    // The point (0, 0) stands for not read yet. Once the scene has given another value it is
    // reused, and OnDestroy does not clear it; a scene point that really is (0, 0) is simply read
    // again on each call.
    if (globalMarterialCollectPoint.x == 0.0f && globalMarterialCollectPoint.y == 0.0f && battleScene)
        globalMarterialCollectPoint = battleScene->material;
    return globalMarterialCollectPoint;
}

engine::Vector2 BattleManager::getBoxPoint() {
    if (globalBoxCollectPoint.x == 0.0f && globalBoxCollectPoint.y == 0.0f && battleScene)
        globalBoxCollectPoint = battleScene->box;
    return globalBoxCollectPoint;
}

BattleEnemy* BattleManager::GetAliveEnemyByPos(std::int32_t pos) const {
    // Covers living enemies only, so null can mean an empty position, a fallen enemy or no battle.
    for (BattleEnemy* e : aliveEnemys())
        if (e->GetPosition() == pos) return e;
    return nullptr;
}

void BattleManager::ResetRun() {
    // The worker's queued saves finish before anything they were queued from is reset.
    StopBackgroundTask();
    // Handlers and timer are detached before the model is destroyed, so neither can call into a
    // battle that is being taken apart.
    unsubscribe();
    removeTimer();
    battleInfo.reset();
    battleScene = nullptr;
    battleFinish = false;
    // Back to zero, which makes the next getMarterialPoint and getBoxPoint read the scene again.
    globalMarterialCollectPoint = globalBoxCollectPoint = {};
    isFledBattle = false;
    // True is the idle value, the same as the field's initial one, so it cannot join the flags
    // cleared to false below.
    isSkillCom = true;
    _skillTime = 0.0f;
    currentBattleType = 0;
    pvpBattleAmount = 0;
    FinalLock = IsInBattle = IsBattleEnd = BattleTimeOut = IsGemRevive = RoundType = false;
    GemReviveNum = 0;
    pendingDefeat_ = nullptr;
    ComboBRtype.clear();
    costList.clear();
}
