// What the game connection and the chat connection share: one socket client, its callbacks turned
// into the connection's events, the per-frame pump, the reachability watch and the facade slots.
// NetManager and NewChatNetManager differ only where their own classes say.
#pragma once

#include <memory>
#include <string>

#include "foundation/Hook.h"
#include "net/Net.h"
#include "net/TcpClient.h"

class ConnectionManager {
public:
    // The connection's names, facade and events.
    struct Wiring {
        std::string logName;  // "NetManager" or "NewChatNetManager"
        TcpClient::Kind kind;
        Functions::ConnectionSlots& slots;
        Game::BackendCommunication::Game::ConnectionEvents& events;
        Functions::WaitingEvents& waiting;
    };

    virtual ~ConnectionManager();
    ConnectionManager(const ConnectionManager&) = delete;
    ConnectionManager& operator=(const ConnectionManager&) = delete;

    // RC4 off, then the callbacks and the facade slots bound.
    void Init();
    void RegisterEvents();
    void UnregisterEvents();
    void Dispose();
    // Once a frame; does nothing unless connected or connecting.
    void Update();
    void Connect(const std::string& ip, int port);
    void ReConnect();
    void Disconnect();
    void Send(Utils::msg_base& msg, bool isWait);
    void ResetValue();
    void SetReConnState() { _reConn = false; }
    void SetHeartBeat();
    // On return from the background: a ping on a live socket, else a disconnect.
    void CheckConnect();
    void ClearDnsData() { _client.ClearIp(); }
    virtual void LogInfo(const std::string& text);

    TcpClient& Client() { return _client; }
    bool IsConnected = false;
    bool _connecting = false;
    bool IsReconnecting() const { return _reConn; }
    const std::string& ConnIp() const { return _connIp; }
    int ConnPort() const { return _connPort; }

protected:
    explicit ConnectionManager(Wiring wiring);

    // Marks the request in the connection's watchdog.
    virtual void WatchRequest(int msgId, bool isWait) = 0;
    // The connection's reaction to a frame without network while connected.
    virtual void OnNetworkLost() = 0;
    virtual std::string ConnectLogLine() const = 0;
    virtual void LogCheckConnectLost() = 0;
    // Whether a failed first connect clears the connecting flag before raising its event.
    virtual bool ClearsBeforeTimeOutEvent() const = 0;
    void InvokeDisconnectSlot() { wiring_.slots.Disconnect.Invoke(); }
    const std::string& Name() const { return wiring_.logName; }

private:
    void OnConnect();
    void OnConnectFailed();
    void OnClose();
    void UpdateCheckConnect();

    Wiring wiring_;
    TcpClient _client;
    bool _reConn = false;
    std::string _connIp;
    int _connPort = 0;
};

// The single instance of a connection manager, made on first use, and the frame engine's hooks
// into it, installed as it is made: the frame engine drives a connection only once it exists.
template <class T>
class SingleConnection {
public:
    struct FrameHooks {
        Hook<void()>& update;
        Hook<void()>& checkConnect;
        Hook<void()>& dispose;
    };

    static T& Instance() {
        if (!instance_) {
            instance_.reset(new T());
            FrameHooks hooks = T::EngineHooks();
            hooks.update.Install([] { if (auto* m = GetInstance()) m->Update(); });
            hooks.checkConnect.Install([] { if (auto* m = GetInstance()) m->CheckConnect(); });
            hooks.dispose.Install([] { if (auto* m = GetInstance()) m->Dispose(); });
            T::InstallWatchdog();
            // The holder is constant-initialised, so nothing orders its destruction before the facade
            // slots and events the instance is bound to. A teardown made now, after those, runs first.
            static const ExitTeardown teardown;
            (void)teardown;
        }
        return *instance_;
    }
    // The instance, or null before the first use.
    static T* GetInstance() { return instance_.get(); }
    // Disposes of the instance, for a new run (tests).
    static void ResetRun() {
        if (instance_) instance_->Dispose();
        instance_.reset();
        FrameHooks hooks = T::EngineHooks();
        for (auto* hook : {&hooks.update, &hooks.checkConnect, &hooks.dispose}) hook->Install(nullptr);
    }

private:
    struct ExitTeardown {
        ExitTeardown() {}
        ~ExitTeardown() { ResetRun(); }
    };
    inline static std::unique_ptr<T> instance_;
};
