// The chat connection: the game connection's twin on the chat server, with facade `NewChatNet`.
// It never reconnects by itself and has no reachability history.
#pragma once

#include <memory>

#include "net/ConnectionManager.h"

namespace Game::BackendCommunication::Game {

class NewChatNetManager : public ConnectionManager, public SingleConnection<NewChatNetManager> {
public:

    ::TcpClient& TcpClient() { return Client(); }
    void LogInfo(const std::string& text) override;

protected:
    void WatchRequest(int msgId, bool isWait) override;
    void OnNetworkLost() override;
    std::string ConnectLogLine() const override;
    void LogCheckConnectLost() override;
    bool ClearsBeforeTimeOutEvent() const override { return true; }

private:
    friend class SingleConnection<NewChatNetManager>;
    NewChatNetManager();
    static FrameHooks EngineHooks();
    static void InstallWatchdog();
};

}  // namespace Game::BackendCommunication::Game
