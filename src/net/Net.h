// The static facades of the two connections (what features send through) and the events the
// connections raise on the main thread, one set per connection.
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "net/MsgHandler.h"

namespace Functions {

// The slots of one connection's facade, bound by its manager's Init; invoking a slot calls its
// callbacks in the order they were added.
struct ConnectionSlots {
    engine::Event<void(Utils::msg_base& data, bool isWait)> SendWait;
    engine::Event<void(const std::string& ip, int port)> Connect;
    engine::Event<void()> ReConnect;
    engine::Event<void()> Disconnect;
    // While set, a request goes here in place of the connection: a driver that taps every control
    // to see what answers keeps what the taps would buy or spend from the player on the server.
    std::function<void(Utils::msg_base& data)> HoldBack;
};

// Invokes the send slot; logs and drops the message while nothing is bound.
void SendThrough(ConnectionSlots& slots, const char* facade, Utils::msg_base& data, bool isWait);

// A connection's facade: its slots and the send that features call.
template <class Connection>
class ConnectionFacade {
public:
    inline static ConnectionSlots Slots;
    inline static auto& SendWait = Slots.SendWait;
    inline static auto& Connect = Slots.Connect;
    inline static auto& ReConnect = Slots.ReConnect;
    inline static auto& Disconnect = Slots.Disconnect;
    inline static auto& HoldBack = Slots.HoldBack;

    // Frames and sends the request; before the connection is set up it is logged and dropped.
    static void Send(Utils::msg_base& data, bool isWait) { SendThrough(Slots, Connection::FacadeName, data, isWait); }
};

struct GameConnection {
    static constexpr const char* FacadeName = "Net";
};
struct ChatConnection {
    static constexpr const char* FacadeName = "NewChatNet";
};

// The game connection.
using Net = ConnectionFacade<GameConnection>;
// The chat connection.
using NewChatNet = ConnectionFacade<ChatConnection>;

// Hooks for a waiting indicator; raised by a connection, subscribed by whoever shows one.
struct WaitingEvents {
    engine::Event<void()> HideWaiting;
    engine::Event<void(float seconds, std::function<void()> onExpiry)> ShowWaitingWithTimeout;
};

template <class Connection>
class WaitingEventsOf {
public:
    inline static WaitingEvents Events;
    inline static auto& HideWaiting = Events.HideWaiting;
    inline static auto& ShowWaitingWithTimeout = Events.ShowWaitingWithTimeout;
};

using CommonEvent = WaitingEventsOf<GameConnection>;
using NewChatCommonEvent = WaitingEventsOf<ChatConnection>;

}  // namespace Functions

namespace Game::BackendCommunication::Game {

// What one connection tells the lifecycle, raised on the main thread.
struct ConnectionEvents {
    engine::Event<void()> OnConnect;
    engine::Event<void()> OnReconnect;
    engine::Event<void()> OnReConnectFailed;
    // A connect that was not a reconnect failed (host resolution out of time included).
    engine::Event<void()> OnConnectTimeOut;
    // An established connection closed.
    engine::Event<void()> OnDisConnect;
};

template <class Connection>
class ConnectionEventsOf {
public:
    inline static ConnectionEvents Events;
    inline static auto& OnConnect = Events.OnConnect;
    inline static auto& OnReconnect = Events.OnReconnect;
    inline static auto& OnReConnectFailed = Events.OnReConnectFailed;
    inline static auto& OnConnectTimeOut = Events.OnConnectTimeOut;
    inline static auto& OnDisConnect = Events.OnDisConnect;
};

using NetEvent = ConnectionEventsOf<Functions::GameConnection>;
using NewChatNetEvent = ConnectionEventsOf<Functions::ChatConnection>;

}  // namespace Game::BackendCommunication::Game
