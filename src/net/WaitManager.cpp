/*
 * Polls for requests left without an answer: sending stamps a wait with the outside time, and
 * Update compares its age with the time-out. The game connection runs two waits side by side, one
 * for the newest request and one for the end of the login. A lapsed request is first handled by
 * its id, then counted outside battles, and two close together bring up the dialog.
 */
#include "net/WaitManager.h"

#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/OutsideTime.h"
#include "engine/Time.h"
#include "net/MsgHandler.h"
#include "net/Net.h"
#include "net/NetConnectManager.h"
#include "net/NetServices.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/battle.pb.h"

namespace {
// The watchdogs look every 30 frames.
bool checkFrame() { return engine::Time::frameCount() % 30 == 0; }
}  // namespace

void PendingRequest::Mark(int id) {
    isWait = true;
    msgId = id;
    waitTime = engine::OutsideTime::SinceStartup();
}

// The age must exceed TimeOut: a request marked at 5.0 is still pending at 15.0 and lapses on the
// first checking frame after that. Clearing isWait makes the reaction run once, while msgId stays
// for the caller to read.
bool PendingRequest::TimedOut() {
    if (!checkFrame() || !isWait || engine::OutsideTime::SinceStartup() - waitTime <= TimeOut) return false;
    isWait = false;
    return true;
}

// The push token returns before Mark, so an earlier request stays pending with its own time. The
// character login starts both waits, and Remove ends only the first.
void WaitManager::Add(int id, bool wait) {
    if (id == msg::MsgDef::CSPushToken) return;
    pending.Mark(id);
    if (id == msg::MsgDef::CSCharacterLogin) login.Mark(msg::MsgDef::SCInitFinish);
    if (id == msg::MsgDef::CSLogin || id == msg::MsgDef::CSCharacterLogin) return;
    if (wait) NetServices::Tips().WaitTips();
}

void WaitManager::Remove() {
    pending.isWait = false;
    NetServices::Tips().HideWaitTips();
}

// Pings must not restart the time: a server that stalls but still answers them would keep the wait
// from ever lapsing.
void WaitManager::LoginProgress(int id) {
    if (!login.isWait || id == msg::MsgDef::SCPing) return;
    if (id == msg::MsgDef::SCInitFinish)
        login.isWait = false;
    else
        login.waitTime = engine::OutsideTime::SinceStartup();
}

namespace {
void KeepFirstTimeOut(const std::string& what) {
    if (WaitManager::FirstTimeOut.empty())
        WaitManager::FirstTimeOut = "the game server did not answer " + what + " within " +
                                    std::to_string(static_cast<int>(PendingRequest::TimeOut)) + " s";
}
}  // namespace

void WaitManager::Update() {
    const bool requestTimedOut = pending.TimedOut();
    if (requestTimedOut) {
        engine::EngineLog::Log("[WaitManager] === request timeout  msgId =" + Utils::MsgHandler::GetMsgdef(pending.msgId));
        KeepFirstTimeOut(Utils::MsgHandler::GetMsgdef(pending.msgId));
        NetServices::Tips().HideWaitTips();
        CheckMessageTimeOutHandle(pending.msgId);
        CountTimeOut();
    }
    // A giving up above has stopped this wait too.
    if (login.TimedOut()) {
        // A server that stalls in the middle of the login would otherwise hold the client on a live
        // socket for ever: dropping it sends the lifecycle down its reconnect path, and a second
        // time-out soon after gives up with the network dialog.
        engine::EngineLog::Log("[WaitManager] === login timeout, no " + Utils::MsgHandler::GetMsgdef(login.msgId));
        KeepFirstTimeOut("the login with " + Utils::MsgHandler::GetMsgdef(login.msgId));
        Functions::Net::Disconnect.Invoke();
        // One silence that both waits saw counts once.
        if (!requestTimedOut) CountTimeOut();
    }
}

void WaitManager::CountTimeOut() {
    if (NetServices::BattleManagerIsInBattle()) return;
    timeOutList.push_back(engine::OutsideTime::SinceStartup());
    CheckTimeOutStatus();
}

void WaitManager::ClearTimes() {
    AccountReconnectTimes = 0;
    timeOutList.clear();
}

void WaitManager::CheckMessageTimeOutHandle(int id) {
    switch (id) {
        case msg::MsgDef::CSLogin:
        case msg::MsgDef::CSCharacterLogin:
        case msg::MsgDef::CSBattleResult:
            NetConnectManager::Instance().UnConnectTip();
            break;
        case msg::MsgDef::CSAccountReconnect:
            if (NetServices::BattleManagerIsInBattle()) break;
            // The first lapse raises the count to 1 and sends again; the second makes it 2, shows
            // the dialog and resets. ClearTimes also empties the history, so the CountTimeOut that
            // follows in Update begins a new one.
            if (++AccountReconnectTimes < 2) {
                NetConnectManager::Instance().ReSendAccountReconnect();
            } else {
                NetConnectManager::Instance().UnConnectTip();
                ClearTimes();
            }
            break;
        case msg::MsgDef::CSWatchVideoAdverStart:
            NetServices::Tips().ShowErrorTip("video_lose_notice_desc_001", 0.0f, true, 1.0f);
            break;
        default:
            break;
    }
}

void WaitManager::CheckTimeOutStatus() {
    std::size_t n = timeOutList.size();
    // Only the newest two entries count: lapses at 100 and 155 s are 55 apart and go on to the
    // dialog, while 100 and 165 return here and leave 165 for the next comparison.
    if (n < 2 || timeOutList[n - 1] - timeOutList[n - 2] > 60.0f) return;
    NetServices::Tips().WifiTips();
    NetConnectManager::Instance().UnConnectTip();
    timeOutList.clear();
}

void ChatWaitManager::Update() {
    if (!pending.TimedOut()) return;
    engine::EngineLog::Log("[ChatWaitManager] === request timeout  msgId =" + Utils::MsgHandler::GetMsgdef(pending.msgId));
    if (pending.msgId == msg::MsgDef::CSPellioSendMessage && NetServices::IsWindowOpen(NetServices::Window_Chat))
        NetServices::Tips().WifiTips();
}

void BattlePingManager::InitBattleKeepAlive() {
    SetBattleKeepAlive(static_cast<float>(ConfConstants::BattleKeepAliveSeconds()));
}

// A true result also uses up the interval. With 60 s and a last ping at 100, a call at 160 is
// refused and one at 160.5 passes.
bool BattlePingManager::isAbleSend() {
    if (!(GetBattleKeepAlive() < engine::OutsideTime::SinceStartup() - lastSendTime)) return false;
    lastSendTime = engine::OutsideTime::SinceStartup();
    return true;
}

void BattlePingManager::SendBattlePing() {
    if (!isAbleSend()) return;
    msg::CSBattlePing ping;
    Functions::Net::Send(ping, false);
}
