// One TCP connection to a server: resolves the host, connects, frames and writes outgoing
// messages, receives, cuts and decodes on its socket thread, and hands the messages to the main
// thread, which drains them once a frame, dispatches them, reports connects and closes and keeps
// the heartbeat. The owning connection manager binds the three callbacks.
//
// The socket thread reads on without waiting while bytes wait in the socket, up to a full receive
// buffer, cuts those bytes into frames and decodes them where they landed, then hands the messages
// over under one lock before it reads on: one thread and one hand-over per buffer-full, so that
// the bytes never wait for a second thread to be scheduled, and a decoder that falls behind holds
// back the sender through the socket itself. The main thread never decodes.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>

#include "net/FrameCodec.h"
#include "net/MsgHandler.h"

// The standard RC4 stream cipher; one running keystream over all frames of a connection.
class RC4 {
public:
    explicit RC4(const std::uint8_t* key, std::size_t length);
    // XORs bytes [start, end) of pt with the next keystream bytes; a negative end means the end.
    void Crypt(std::uint8_t* pt, std::size_t size, int start, int end);

private:
    std::array<std::uint8_t, 256> S{};
    int _i = 0;
    int _j = 0;
};

class TcpClient {
public:
    // Which server the connection talks to: it selects the request watchdog its messages clear,
    // the protocol family it accepts and whether a lost heartbeat may give up the session.
    enum class Kind { Game, Chat };

    static constexpr int MAX_BUFF_SIZE = net::FrameCodec::MAX_BUFF_SIZE;
    static constexpr int HEAD_SIZE = 8;
    // One receive buffer of this size per connection, allocated once.
    static constexpr int RECV_BUFFER_SIZE = 262144;
    // Message objects dispatched and kept by nobody are decoded into again, so that a stream of
    // messages costs no allocation per message once it runs; at most this many bytes of bodies
    // wait for reuse in all, on the socket thread and on their way to it.
    static constexpr std::size_t SPARE_BYTES = 8u << 20;

    explicit TcpClient(Kind kind = Kind::Game);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Main thread. Closes any old socket, resolves the host (a cached result only for the same
    // host name; the wait is bounded by ConnectTimeout) and starts the connect.
    void Connect(const std::string& ip, int port);
    void Connect(const std::vector<asio::ip::address>& addresses, int port);
    void ClearIp();
    // Frames and writes one message, blocking the caller until it is written; nothing unless the
    // connection is ready. An encoding error reaches the caller; a socket error closes.
    void Send(Utils::msg_base& msg);
    // The per-frame pump: the close report, the connect report, dispatch, the heartbeat ping.
    void DealMessage();
    // Any thread: closes the socket and resets the per-connection counters; the close is reported
    // by the next pump. A close asked for this way from a handler (a disconnect, a reconnect) also
    // ends the dispatch of what the old connection still had waiting in that pump.
    void Close();
    void SetEncrypt(bool encrypt);
    // Whether the connection still looks alive (false without network; true without socket).
    bool GetConnectState();
    bool IsSendHeartBeat();
    void SetHeartBeat(float time, int num);
    void ResetToDefaultValue();

    bool HasSocket() const;
    bool IsReady() const { return _ready.load(); }
    bool IsHeartArmed() const { return _readyHeart.load(); }
    int Seq() const { return seq.load(); }
    Kind ConnectionKind() const { return kind_; }

    // What the receive that last closed this connection could not take (a body that does not
    // parse, a bad frame), empty after a close for any other cause; taken once.
    std::string TakeCloseFault();

    std::function<void()> OnConnect;
    std::function<void()> OnConnectFailed;
    std::function<void()> OnClose;

    // Last received sequence number above 1, kept per connection (the game connection's value is
    // what a session resume reports).
    std::atomic<std::int32_t> lastMsgSeq{0};

    std::string ip;
    int port = 0;
    std::chrono::milliseconds ConnectTimeout{8000};

    float heartBeatTime() const { return heartBeatTime_.load(); }
    int heartBeatNum() const { return heartBeatNum_.load(); }

private:
    struct Connection;
    // A decoded message, the id of its frame and the size of its body (what the message holds,
    // near enough, when it is kept for reuse).
    struct Received {
        std::int32_t id;
        Utils::MsgObject msg;
        std::size_t bodySize = 0;
    };

    bool Accepts(std::int32_t id) const;
    void StartReceive(const std::shared_ptr<Connection>& conn);
    void AsyncRecv_Completed(const std::shared_ptr<Connection>& conn, std::error_code error, std::size_t bytes);
    // Socket thread: what waits in the socket, read into the receive buffer from at without
    // waiting; would_block when nothing waits, eof when the peer closed.
    std::size_t ReadWaiting(const std::shared_ptr<Connection>& conn, std::size_t at, std::error_code& error);
    // Socket thread, once the socket is empty: looks again for a moment for more bytes, read into
    // the receive buffer from its start; would_block when none came.
    std::size_t AwaitMore(const std::shared_ptr<Connection>& conn, std::error_code& error);
    // The receive ended with an error or the peer's close: logged, and the connection closed
    // unless it was our own abort.
    void EndOfReceive(const std::shared_ptr<Connection>& conn, std::error_code error, std::size_t bytes);
    // Socket thread: the bytes of one receive, cut into frames and decoded, then handed over at once.
    void ReceivePayload(const std::shared_ptr<Connection>& conn, std::size_t count);
    void OnFramePayload(std::span<const std::uint8_t> payload);
    void pushPackage(const std::shared_ptr<Connection>& conn);
    // Socket thread: the messages the pump handed back become spares for the next decode.
    void TakeBackSpares();
    void DispatchReceived();
    // Main thread: the messages just dispatched that nobody kept go back to the socket thread.
    void GiveBackSpent();
    void Dispatch(std::int32_t id, const Utils::MsgObject& msg);
    // A close because the stream ended or went bad keeps the messages that arrived before it for
    // the next pump; every other close drops them. With only set, closes that connection and no
    // later one.
    void CloseSocket(bool dropReceived, const std::shared_ptr<Connection>& only = nullptr);
    // The close of a connection found broken (a write that failed, a silent server): what was
    // received before it is still dispatched, since it was the server's answer all the same.
    void CloseBroken();
    void ResetCounters();
    void onConnectProc();
    void onCloseProc();
    void rawSend(std::string& frame);
    // Runs the task on the socket thread and waits for it (inline when already there).
    void RunOnSocketThread(const std::function<void()>& task);
    bool OnSocketThread() const { return std::this_thread::get_id() == ioThread_.get_id(); }
    std::shared_ptr<Connection> current() const;
    static float Now();

    Kind kind_;
    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::thread ioThread_;

    mutable std::mutex socketMutex_;
    std::shared_ptr<Connection> _socket;
    // Whether _socket is set, for the per-frame checks that need no copy of it.
    std::atomic<bool> hasSocket_{false};

    std::atomic<bool> _ready{false};
    std::atomic<bool> _connectFailed{false};
    std::atomic<bool> _readyHeart{false};
    std::atomic<bool> _readKey{false};
    std::atomic<bool> _popOnConnected{false};
    std::atomic<bool> ENCRYPT{false};

    // Socket thread: the messages of one receive, and spare message objects by id.
    std::vector<Received> decoded_;
    std::unordered_map<std::int32_t, std::vector<Received>> spares_;
    std::size_t spareBytes_ = 0;
    // The spares of the id decoded last (the map's lists stay where they are; none is erased).
    bool spareListKnown_ = false;
    std::int32_t spareListId_ = 0;
    std::vector<Received>* spareList_ = nullptr;
    // The bytes of spares the socket thread holds, as the pump may see them: lowered after each
    // receive, raised only under receiveMutex_ with the hand-back that raised it, so the pump's
    // count is never below the truth and never counts a message twice.
    std::atomic<std::size_t> heldSpareBytes_{0};
    // Socket thread: the spares just taken back from the main thread, before they are sorted.
    std::vector<Received> taken_;

    std::vector<asio::ip::address> ipAddress;
    std::string ipAddressHost;

    std::atomic<std::int32_t> seq{0};
    std::atomic<float> heartBeatTime_{0.0f};
    std::atomic<int> heartBeatNum_{0};

    std::mutex receiveMutex_;
    std::vector<Received> _receivePackage;
    // Set with every message queued, cleared when the pump takes the queue.
    std::atomic<bool> received_{false};
    std::vector<Received> dispatching_;
    // Closes asked for through Close(), counted so that the pump sees one made by a handler.
    std::atomic<std::uint32_t> askedCloses_{0};
    // Main thread: messages dispatched and kept by nobody; under receiveMutex_: those handed back
    // to the socket thread, which takes them all before its next decode.
    std::vector<Received> spent_;
    std::size_t spentBytes_ = 0;
    std::vector<Received> returned_;
    std::size_t returnedBytes_ = 0;
    // Set when the pump has handed messages back, cleared when the socket thread takes them.
    std::atomic<bool> returnedWaiting_{false};

    std::mutex cipherMutex_;
    std::mutex closeFaultMutex_;
    std::string closeFault_;
    std::unique_ptr<RC4> _rc4;
};
