#include "battle/presentation/ScreenBattle.h"

#include "battle/board/Calculate4.h"
#include "battle/presentation/Match3Manager.h"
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
    bus().Add("ApplicationCMD_BG_ROAD_START_RUN", MsgCallbackForVoid(this, &ScreenBattle::onRoadStartRun));
}

void ScreenBattle::Close() {
    if (!open_) return;
    open_ = false;
    bus().Remove("ApplicationCMD_NPC_REFRESH_FINISH", MsgCallback(this, &ScreenBattle::onNpcRefreshFinish));
    bus().Remove("ApplicationCMD_PLAYER_CLOSE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurn));
    bus().Remove("ApplicationCMD_BG_ROAD_START_RUN", MsgCallbackForVoid(this, &ScreenBattle::onRoadStartRun));
    if (turnListening_) bus().Remove("ApplicationCMD_PLAYER_OPERATE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onOperateTurn));
    turnListening_ = false;
    Match3Manager::OnBattleEnd();
}

void ScreenBattle::OnAutoButton() { bus().Notify("ApplicationCMD_AUTO_BATTLE"); }

void ScreenBattle::onNpcRefreshFinish(const std::any& wave) {
    const int* number = std::any_cast<int>(&wave);
    if (!number || *number != 1) return;
    Match3Manager::isLocked = false;
    if (!turnListening_) {
        bus().Add("ApplicationCMD_PLAYER_OPERATE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onOperateTurn));
        turnListening_ = true;
    }
    Calculate4::Instance().CheckDie2();
    Calculate4::Instance().DoCheckDieCallBack();
}

void ScreenBattle::onOperateTurn() { Match3Manager::isLocked = false; }

void ScreenBattle::onCloseTurn() { Match3Manager::isLocked = true; }

void ScreenBattle::UpdateRound(const std::string& text, bool isBoss, const std::function<void()>& callBack) {
    roundText = text;
    roundIsBoss = isBoss;
    EventHelper::Instance.Do(callBack);
}

// The road run between waves: the board stays locked until the next wave's first turn opens; the
// road end goes out a few frames after the animation, as the views hand it on.
void ScreenBattle::onRoadStartRun() {
    Match3Manager::isLocked = true;
    OrbexUtil::SetFrameOut(kRoadFrames + kRoadEndDelayFrames, [] { bus().Notify("ApplicationCMD_BG_ROAD_END_RUN"); });
}
