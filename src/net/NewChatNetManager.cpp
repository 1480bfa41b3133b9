/*
 * Sets up the chat connection on the shared ConnectionManager, with its own event tables, frame
 * hooks and wait manager, so its pending requests stay apart from the game connection's.
 */
#include "net/NewChatNetManager.h"

#include "engine/EngineLog.h"
#include "net/WaitManager.h"
#include "ui/AppEngine.h"

namespace Game::BackendCommunication::Game {

NewChatNetManager::NewChatNetManager()
    : ConnectionManager({"NewChatNetManager", ::TcpClient::Kind::Chat, Functions::NewChatNet::Slots,
                         NewChatNetEvent::Events, Functions::NewChatCommonEvent::Events}) {}

NewChatNetManager::FrameHooks NewChatNetManager::EngineHooks() {
    return {AppEngine::NewChatNetManagerUpdate, AppEngine::NewChatNetManagerCheckConnect, AppEngine::NewChatNetManagerDispose};
}

void NewChatNetManager::InstallWatchdog() {
    AppEngine::ChatWaitManagerUpdate.Install([] { ChatWaitManager::Instance().Update(); });
}

void NewChatNetManager::WatchRequest(int msgId, bool isWait) {
    // Requests sent without waiting are not registered at all, whereas the game connection
    // registers both sorts and passes the flag on.
    if (isWait) ChatWaitManager::Instance().Add(msgId);
}

std::string NewChatNetManager::ConnectLogLine() const {
    return "NewChatNetManager Connect ip=" + ConnIp() + ",port=" + std::to_string(ConnPort()) +
           ",connecting=" + (_connecting ? "True" : "False");
}

void NewChatNetManager::LogCheckConnectLost() { LogInfo("[NewChatNetManager]=======CheckConnect,切回应用，socket断开"); }

void NewChatNetManager::LogInfo(const std::string& text) {
    engine::EngineLog::Log("-><color=#7576EC> " + text + " </color>");
}

void NewChatNetManager::OnNetworkLost() {
    engine::EngineLog::Log("[NewChatNetManager]----------[UpdateCheckConnect],NewChatNet.Disconnect");
    // No loss is counted here: each one goes straight to the disconnect slot.
    InvokeDisconnectSlot();
}

}  // namespace Game::BackendCommunication::Game
