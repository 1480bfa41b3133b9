/*
 * Fills in what the shared ConnectionManager leaves open for the game connection: its event
 * tables, its frame hooks, its request watchdog and its answer to a lost network. A loss is timed
 * first and then judged, and only the judgement decides whether the disconnect slot still runs.
 */
#include "net/NetManager.h"

#include "engine/EngineLog.h"
#include "engine/OutsideTime.h"
#include "net/NetConnectManager.h"
#include "net/NetServices.h"
#include "net/WaitManager.h"
#include "ui/AppEngine.h"

namespace Game::BackendCommunication::Game {

NetManager::NetManager()
    : ConnectionManager({"NetManager", ::TcpClient::Kind::Game, Functions::Net::Slots, NetEvent::Events,
                         Functions::CommonEvent::Events}) {}

NetManager::FrameHooks NetManager::EngineHooks() {
    return {AppEngine::NetManagerUpdate, AppEngine::NetManagerCheckConnect, AppEngine::NetManagerDispose};
}

void NetManager::InstallWatchdog() {
    AppEngine::WaitManagerUpdate.Install([] { WaitManager::Instance().Update(); });
}

void NetManager::WatchRequest(int msgId, bool isWait) { WaitManager::Instance().Add(msgId, isWait); }

std::string NetManager::ConnectLogLine() const {
    return "Connect ip=" + ConnIp() + ",port=" + std::to_string(ConnPort());
}

void NetManager::LogCheckConnectLost() {
    NetConnectManager::Instance().LogInfo("[NetManager]=======CheckConnect,切回应用，socket断开");
}

void NetManager::OnNetworkLost() {
    engine::EngineLog::Log("[NetManager]----------[UpdateCheckConnect],Net.Disconnect");
    // Recorded before the check so that this loss can itself be the third; losses in battle leave
    // no entry but still reach the disconnect slot.
    if (!NetServices::BattleManagerIsInBattle()) timeOutList.push_back(engine::OutsideTime::SinceStartup());
    if (!CheckTimeOutStatus()) InvokeDisconnectSlot();
}

bool NetManager::CheckTimeOutStatus() {
    if (NetServices::BattleManagerIsInBattle() || timeOutList.size() < 3) return false;
    std::size_t n = timeOutList.size();
    // Losses at 100, 104 and 111 s span 11 s, so the slot runs; another at 112 s is measured from
    // 104, spans 8 s and gives up. Exactly 10 s counts as within.
    if (timeOutList[n - 1] - timeOutList[n - 3] > 10.0f) return false;
    NetConnectManager::Instance().UnConnectTip();
    // Emptied so that giving up again takes three new losses.
    timeOutList.clear();
    return true;
}

}  // namespace Game::BackendCommunication::Game
