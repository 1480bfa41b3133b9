// The game connection: its socket client, events and facade `Net`, and the reachability history
// that gives up after three losses within 10 s outside battles.
#pragma once

#include <memory>
#include <vector>

#include "net/ConnectionManager.h"

namespace Game::BackendCommunication::Game {

class NetManager : public ConnectionManager, public SingleConnection<NetManager> {
public:

    ::TcpClient& TcpClient() { return Client(); }
    const std::vector<float>& TimeOutList() const { return timeOutList; }

protected:
    void WatchRequest(int msgId, bool isWait) override;
    void OnNetworkLost() override;
    std::string ConnectLogLine() const override;
    void LogCheckConnectLost() override;
    bool ClearsBeforeTimeOutEvent() const override { return false; }

private:
    friend class SingleConnection<NetManager>;
    NetManager();
    static FrameHooks EngineHooks();
    static void InstallWatchdog();
    bool CheckTimeOutStatus();

    std::vector<float> timeOutList;
};

}  // namespace Game::BackendCommunication::Game
