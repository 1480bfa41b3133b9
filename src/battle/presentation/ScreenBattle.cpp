#include "battle/presentation/ScreenBattle.h"

#include "battle/board/Calculate4.h"
#include "battle/presentation/Match3Manager.h"
#include "ui/NotificationManager.h"

namespace {
NotificationManager& bus() { return NotificationManager::Instance(); }
}  // namespace

ScreenBattle::~ScreenBattle() { Close(); }

void ScreenBattle::Open() {
    if (open_) return;
    open_ = true;
    bus().Add("ApplicationCMD_NPC_REFRESH_FINISH", MsgCallback(this, &ScreenBattle::onNpcRefreshFinish));
    bus().Add("ApplicationCMD_PLAYER_CLOSE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurn));
}

void ScreenBattle::Close() {
    if (!open_) return;
    open_ = false;
    bus().Remove("ApplicationCMD_NPC_REFRESH_FINISH", MsgCallback(this, &ScreenBattle::onNpcRefreshFinish));
    bus().Remove("ApplicationCMD_PLAYER_CLOSE_TURN", MsgCallbackForVoid(this, &ScreenBattle::onCloseTurn));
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
