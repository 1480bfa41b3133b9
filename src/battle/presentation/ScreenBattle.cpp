#include "battle/presentation/ScreenBattle.h"

#include "battle/board/Calculate4.h"
#include "battle/presentation/Match3Manager.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/RandomBattle.h"
#include "engine/EngineLog.h"
#include "engine/EngineRandom.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"
#include "foundation/OrbexUtil.h"
#include "ui/NotificationManager.h"

namespace {
NotificationManager& bus() { return NotificationManager::Instance(); }
}  // namespace

ScreenBattle::ScreenBattle(std::int32_t battleType, std::int32_t levelId) : battleType_(battleType), levelId_(levelId) {
    for (auto& card : heroList) card = std::make_unique<BattleHero>();
    for (auto& slot : battleItemList) slot = std::make_unique<BattleItem>();
}

ScreenBattle::~ScreenBattle() { Close(); }

void ScreenBattle::Open() {
    if (open_) return;
    open_ = true;
    bus().Add("ApplicationCMD_NPC_REFRESH_FINISH", MsgCallback(this, &ScreenBattle::onNpcRefreshFinish));
    bus().Add("ApplicationCMD_PLAYER_CLOSE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurn));
    subscribeShows(true);
    current_ = this;
    // The local tutorial battle has no server reply to seed it.
    if (BattleHooks::IsLocalGuideBattle()) RandomBattle::InitRandomSeed(engine::EngineRandom::Range(0, 1000));
}

void ScreenBattle::Close() {
    if (!open_) return;
    open_ = false;
    bus().Remove("ApplicationCMD_NPC_REFRESH_FINISH", MsgCallback(this, &ScreenBattle::onNpcRefreshFinish));
    bus().Remove("ApplicationCMD_PLAYER_CLOSE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurn));
    if (turnListening_) {
        bus().Remove("ApplicationCMD_PLAYER_OPERATE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onOperateTurn));
        bus().Remove("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurnNoBlack));
    }
    turnListening_ = false;
    subscribeShows(false);
    if (current_ == this) current_ = nullptr;
    Match3Manager::OnBattleEnd();
    BattleManager::Instance().IsInBattle = false;
}

void ScreenBattle::OnAutoButton() { bus().Notify("ApplicationCMD_AUTO_BATTLE"); }

void ScreenBattle::onNpcRefreshFinish(const std::any& wave) {
    const int* number = std::any_cast<int>(&wave);
    if (!number || *number != 1) return;
    Match3Manager::isLocked = false;
    if (!turnListening_) {
        bus().Add("ApplicationCMD_PLAYER_OPERATE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onOperateTurn));
        bus().Add("ApplicationCMD_PLAYER_CLOSE_TURN_NOBLACK", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurnNoBlack));
        turnListening_ = true;
    }
    Calculate4::Instance().CheckDie2();
    Calculate4::Instance().DoCheckDieCallBack();
}

void ScreenBattle::onOperateTurn() {
    Match3Manager::isLocked = false;
    boardDimmed = false;
}

void ScreenBattle::onCloseTurn() {
    Match3Manager::isLocked = true;
    boardDimmed = true;
}

void ScreenBattle::subscribeShows(bool add) {
    auto on = [add](const char* name, const MsgCallback& cb) { add ? bus().Add(name, cb) : bus().Remove(name, cb); };
    auto onVoid = [add](const char* name, const MsgCallbackForVoid& cb) { add ? bus().Add(name, cb) : bus().Remove(name, cb); };
    onVoid("ApplicationCMD_BG_ROAD_START_RUN", MsgCallbackForVoid(this, &ScreenBattle::onRoadStartRun));
    on("ApplicationCMD_SHOW_BATTLE_STAGE_VISIBLE", MsgCallback(this, &ScreenBattle::onStageVisible));
    onVoid("ApplicationCMD_STOP_PVP_BATTLE_UPDATE", MsgCallbackForVoid(this, &ScreenBattle::onStopCountdowns));
    onVoid("ApplicationCMD_STOP_TITAN_BATTLE_UPDATE", MsgCallbackForVoid(this, &ScreenBattle::onStopCountdowns));
    on("ApplicationCMD_COMBO_PLAY", MsgCallback(this, &ScreenBattle::onComboPlay));
    onVoid("ApplicationCMD_COMBO_STOP", MsgCallbackForVoid(this, &ScreenBattle::onComboStop));
}

// The road scrolls the next wave in; the turn cycle waits for its end before it brings the
// enemies, so the end is always posted, a few frames after the animation as the views hand it on.
void ScreenBattle::onRoadStartRun() {
    Match3Manager::isLocked = true;
    boardDimmed = true;
    ++roadRuns;
    OrbexUtil::SetFrameOut(kRoadFrames + kRoadEndDelayFrames, [] { bus().Notify("ApplicationCMD_BG_ROAD_END_RUN"); });
}

void ScreenBattle::onCloseTurnNoBlack() { Match3Manager::isLocked = true; }

namespace {
// The aiming list as texts, sent as a list of texts or as the bus's list of values.
std::vector<std::string> textsOf(const std::any& list) {
    if (const auto* texts = std::any_cast<std::vector<std::string>>(&list)) return *texts;
    std::vector<std::string> out;
    if (const auto* values = std::any_cast<MsgValues>(&list))
        for (const std::any& v : *values) {
            if (const auto* text = std::any_cast<std::string>(&v)) out.push_back(*text);
            else if (const auto* chars = std::any_cast<const char*>(&v)) out.emplace_back(*chars);
            else if (const auto* number = std::any_cast<int>(&v)) out.push_back(std::to_string(*number));
            else if (const auto* flag = std::any_cast<bool>(&v)) out.emplace_back(*flag ? "True" : "False");
            else out.emplace_back();
        }
    return out;
}
}  // namespace

void ScreenBattle::onStageVisible(const std::any& list) {
    const std::vector<std::string> items = textsOf(list);
    if (!items.empty() && (items[0] == "friend" || items[0] == "enemy")) {
        const auto at = [&items](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
        aiming = Aiming{at(0), at(1), at(2), at(3)};
        return;
    }
    aiming.reset();
}

void ScreenBattle::onStopCountdowns() { countdownsStopped = true; }

void ScreenBattle::onComboPlay(const std::any& count) {
    if (const int* n = std::any_cast<int>(&count)) comboShown = *n;
    else engine::EngineLog::Warning("ScreenBattle: ApplicationCMD_COMBO_PLAY without a combo count");
}

void ScreenBattle::onComboStop() { comboShown = 0; }

void ScreenBattle::UpdateRound(const std::string& text, bool isBoss, const std::function<void()>& callBack) {
    roundText = text;
    roundIsBoss = isBoss;
    EventHelper::Instance.Do(callBack);
}

void ScreenBattle::OnSceneReady() {
    startUnscaled = engine::Time::unscaledTimeAsDouble();
    BattleServerModel::Instance().SetBattleStartTime();
}

void ScreenBattle::Update() {
    const double ms = (engine::Time::unscaledTimeAsDouble() - startUnscaled) * 1000.0;
    BattleServerModel::Instance().SetTotalUseTime(static_cast<std::int32_t>(ms));
}
