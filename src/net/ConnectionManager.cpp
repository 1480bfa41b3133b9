/*
 * Drives one socket client through its connected, connecting and reconnecting flags. The facade
 * slots start an attempt, a close or a send; the client's callbacks then settle the flags and
 * raise the matching event. Init has to run first, because it binds both sides, and Update has to
 * be called each frame for the client to be pumped. The order of flag changes and events matters,
 * since a listener may call straight back into this object.
 */
#include "net/ConnectionManager.h"

#include "engine/EngineLog.h"
#include "engine/OutsideTime.h"
#include "engine/Time.h"
#include "foundation/RunPlatformHelper.h"
#include "protocol/schema/system.pb.h"

using engine::EngineLog;

// The client reads its kind from the member, as the parameter has already been moved from. This
// relies on wiring_ being declared before _client.
ConnectionManager::ConnectionManager(Wiring wiring) : wiring_(std::move(wiring)), _client(wiring_.kind) {}

// The slots and the client's callbacks hold this object's address, so they are unbound before it
// goes.
ConnectionManager::~ConnectionManager() { UnregisterEvents(); }

void ConnectionManager::Init() {
    _client.SetEncrypt(false);
    RegisterEvents();
}

void ConnectionManager::RegisterEvents() {
    // Unbinding first means a repeated call does not leave a slot bound twice.
    UnregisterEvents();
    _client.OnConnect = [this] { OnConnect(); };
    _client.OnConnectFailed = [this] { OnConnectFailed(); };
    _client.OnClose = [this] { OnClose(); };
    wiring_.slots.Connect.Add({this, &ConnectionManager::Connect});
    wiring_.slots.Disconnect.Add({this, &ConnectionManager::Disconnect});
    wiring_.slots.ReConnect.Add({this, &ConnectionManager::ReConnect});
    wiring_.slots.SendWait.Add({this, &ConnectionManager::Send});
}

void ConnectionManager::UnregisterEvents() {
    _client.OnConnect = nullptr;
    _client.OnConnectFailed = nullptr;
    _client.OnClose = nullptr;
    wiring_.slots.Connect.Remove({this, &ConnectionManager::Connect});
    wiring_.slots.Disconnect.Remove({this, &ConnectionManager::Disconnect});
    wiring_.slots.ReConnect.Remove({this, &ConnectionManager::ReConnect});
    wiring_.slots.SendWait.Remove({this, &ConnectionManager::Send});
}

// The callbacks are cleared before the close, so closing here raises no OnDisConnect and leaves
// the flags as they were. Disconnect keeps them bound.
void ConnectionManager::Dispose() {
    UnregisterEvents();
    EngineLog::Log("[" + Name() + "]----------[Dispose],_client.Close");
    _client.Close();
}

void ConnectionManager::Update() {
    if (!IsConnected && !_connecting) return;
    _client.DealMessage();
    UpdateCheckConnect();
}

void ConnectionManager::Connect(const std::string& ip, int port) {
    // The address is stored before the log line, which a subclass may build from it, and before
    // the check, so a call during a running attempt still changes where the next ReConnect goes.
    _connIp = ip;
    _connPort = port;
    EngineLog::Log(ConnectLogLine());
    if (_connecting) return;
    _connecting = true;
    _client.Connect(ip, port);
}

void ConnectionManager::ReConnect() {
    std::string prefix = wiring_.kind == TcpClient::Kind::Chat ? Name() + " " : std::string();
    EngineLog::Log(prefix + "ReConnect ip=" + _connIp + ",port=" + std::to_string(_connPort));
    if (_connecting) return;
    // Both flags are set before the client is called, so a callback sees this attempt as a
    // reconnect.
    _connecting = true;
    _reConn = true;
    _client.Connect(_connIp, _connPort);
    // The lambda refers to the events object itself and not to this manager, so only the events
    // have to outlive the wait.
    auto& events = wiring_.events;
    wiring_.waiting.ShowWaitingWithTimeout.Invoke(10.0f, [&events] { events.OnReConnectFailed.Invoke(); });
}

void ConnectionManager::Disconnect() {
    EngineLog::Log("[" + Name() + "]----------[Disconnect],_client.Close");
    _client.Close();
}

void ConnectionManager::Send(Utils::msg_base& msg, bool isWait) {
    int id = protocol::MsgCatalog::Id(msg);
    // The watchdog learns of the request before it is sent; the send hook runs last, once the
    // client has taken the message.
    WatchRequest(id, isWait);
    _client.Send(msg);
    Utils::MsgHandler::SendCall(id, msg);
}

// The reconnect flag is left alone; SetReConnState clears that one.
void ConnectionManager::ResetValue() {
    _connecting = false;
    IsConnected = false;
}

// Backdates the client's heartbeat time by ten: at 50 since startup it is given 40.
void ConnectionManager::SetHeartBeat() { _client.SetHeartBeat(engine::OutsideTime::SinceStartup() - 10.0f, 0); }

void ConnectionManager::CheckConnect() {
    // The flag alone is not enough, as it can still be set when the socket is gone. The ping goes
    // directly to the client, past the watchdog and the send hook.
    if (IsConnected && _client.GetConnectState()) {
        msg::CSPing ping;
        _client.Send(ping);
        return;
    }
    LogCheckConnectLost();
    InvokeDisconnectSlot();
}

void ConnectionManager::LogInfo(const std::string& text) { EngineLog::Log(text); }

void ConnectionManager::OnConnect() {
    _connecting = false;
    IsConnected = true;
    if (!_reConn) {
        wiring_.events.OnConnect.Invoke();
        return;
    }
    // Listeners run while IsReconnecting() is still true; the flag drops only after they return.
    wiring_.events.OnReconnect.Invoke();
    _reConn = false;
    wiring_.waiting.HideWaiting.Invoke();
}

void ConnectionManager::OnConnectFailed() {
    std::string prefix = wiring_.kind == TcpClient::Kind::Chat ? Name() + " " : std::string();
    EngineLog::Warning(prefix + "Connection failed...");
    if (_reConn) {
        // The flags are cleared before the event, because ReConnect returns early while
        // _connecting is set and a listener may want to try again. The wait is hidden first, so
        // one shown by a listener stays up.
        _connecting = false;
        _reConn = false;
        wiring_.waiting.HideWaiting.Invoke();
        wiring_.events.OnReConnectFailed.Invoke();
        return;
    }
    if (!_connecting) {
        EngineLog::Error(prefix + "OnConncetFail not normal state");
        return;
    }
    // The subclass chooses whether listeners see the attempt as over or still running; the flag is
    // down in either case once they return.
    if (ClearsBeforeTimeOutEvent()) _connecting = false;
    wiring_.events.OnConnectTimeOut.Invoke();
    _connecting = false;
}

void ConnectionManager::OnClose() {
    // Both flags drop before the event, so a listener can start a new attempt from inside it.
    IsConnected = false;
    _connecting = false;
    wiring_.events.OnDisConnect.Invoke();
}

void ConnectionManager::UpdateCheckConnect() {
    // Reachability is checked on one frame in sixty, such as 60, 120 and 180, and a loss is
    // reported again at each check while still connected.
    if (engine::Time::frameCount() % 60 != 0) return;
    if (RunPlatformHelper::isNetReachable() || !IsConnected) return;
    OnNetworkLost();
}
