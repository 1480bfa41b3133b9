#include "net/TcpClient.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <future>
#include <limits>
#include <utility>

#include <asio/connect.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

#include "engine/EngineLog.h"
#include "engine/OutsideTime.h"
#include "foundation/EventHelper.h"
#include "foundation/RunPlatformHelper.h"
#include "net/NetConnectManager.h"
#include "net/NetServices.h"
#include "net/WaitManager.h"
#include "protocol/Wire.h"
#include "protocol/schema/system.pb.h"

using asio::ip::tcp;
using engine::EngineLog;

namespace {
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
// Replies that arm the heartbeat whatever their result: the logins and the resumes.
bool armsHeartbeat(std::int32_t id) {
    return id == msg::MsgDef::SCCharacterLoginResult || id == msg::MsgDef::SCReconnectResult ||
           id == msg::MsgDef::SCPellioLoginResult || id == msg::MsgDef::SCAccountReconnectResult;
}
// The chat server's own message family.
bool isChatServerId(std::int32_t id) { return id >= 3201 && id <= 3299; }
}  // namespace

RC4::RC4(const std::uint8_t* key, std::size_t length) {
    for (int i = 0; i < 256; ++i) S[i] = static_cast<std::uint8_t>(i);
    if (length == 0) return;
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + S[i] + key[static_cast<std::size_t>(i) % length]) & 0xff;
        std::swap(S[i], S[j]);
    }
}

void RC4::Crypt(std::uint8_t* pt, std::size_t size, int start, int end) {
    if (end < 0) end = static_cast<int>(size);
    for (int k = start; k < end; ++k) {
        _i = (_i + 1) & 0xff;
        _j = (_j + S[_i]) & 0xff;
        std::swap(S[_i], S[_j]);
        pt[k] ^= S[(S[_i] + S[_j]) & 0xff];
    }
}

struct TcpClient::Connection {
    explicit Connection(asio::io_context& io) : socket(io) {}
    tcp::socket socket;
    // Set by Close: every completion of this socket is stale from then on.
    std::atomic<bool> closed{false};
    // Socket thread: where every receive of this connection lands, and the reassembly of its
    // stream, so a new connection never sees bytes left over from the previous one.
    std::unique_ptr<std::uint8_t[]> recv = std::make_unique_for_overwrite<std::uint8_t[]>(RECV_BUFFER_SIZE);
    net::FrameAssembler _recvBuffer;
};

TcpClient::TcpClient(Kind kind) : kind_(kind) {
    work_.emplace(io_.get_executor());
    ioThread_ = std::thread([this] { io_.run(); });
}

TcpClient::~TcpClient() {
    OnConnect = nullptr;
    OnConnectFailed = nullptr;
    OnClose = nullptr;
    Close();
    // The thread ends once the close and every cancelled completion have run.
    work_.reset();
    if (ioThread_.joinable()) ioThread_.join();
}

// Connection timing follows the outside world, not the frames: a battle's virtual frames would
// ping a silent-looking server many times a second.
float TcpClient::Now() { return engine::OutsideTime::SinceStartup(); }

std::shared_ptr<TcpClient::Connection> TcpClient::current() const {
    std::lock_guard lock(socketMutex_);
    return _socket;
}

bool TcpClient::HasSocket() const { return hasSocket_.load(std::memory_order_acquire); }

void TcpClient::RunOnSocketThread(const std::function<void()>& task) {
    if (OnSocketThread()) {
        task();
        return;
    }
    std::promise<void> done;
    asio::post(io_, [&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

void TcpClient::Connect(const std::string& host, int targetPort) {
    ip = host;
    port = targetPort;
    EngineLog::Log("TcpClient Connect ip=" + host + ",port=" + std::to_string(targetPort));
    try {
        EngineLog::Log("[TcpClient]----------[Connect],Close()");
        Close();
        if (ConnectTimeout.count() <= 0) {
            tcp::resolver resolver(io_);
            ipAddress.clear();
            for (const auto& entry : resolver.resolve(host, std::to_string(targetPort)))
                ipAddress.push_back(entry.endpoint().address());
            ipAddressHost = host;
        } else if (ipAddress.empty() || ipAddressHost != host) {
            using Result = std::pair<std::error_code, std::vector<asio::ip::address>>;
            auto resolver = std::make_shared<tcp::resolver>(io_);
            auto promise = std::make_shared<std::promise<Result>>();
            auto future = promise->get_future();
            asio::post(io_, [resolver, promise, host, targetPort] {
                resolver->async_resolve(host, std::to_string(targetPort),
                                        [resolver, promise](std::error_code ec, tcp::resolver::results_type results) {
                                            std::vector<asio::ip::address> list;
                                            for (const auto& entry : results) list.push_back(entry.endpoint().address());
                                            promise->set_value({ec, std::move(list)});
                                        });
            });
            if (future.wait_for(ConnectTimeout) != std::future_status::ready) {
                asio::post(io_, [resolver] { resolver->cancel(); });
                EventHelper::Instance.Do(OnConnectFailed);
                EngineLog::Error("DNS resolve timed out!");
                return;
            }
            auto [error, list] = future.get();
            if (error) throw std::system_error(error);
            if (list.empty()) throw std::runtime_error("no address for " + host);
            ipAddress = std::move(list);
            ipAddressHost = host;
        }
        Connect(ipAddress, targetPort);
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        EngineLog::Log("[TcpClient]----------[Connect] Exception,Close()");
        ClearIp();
        EventHelper::Instance.Do(OnConnectFailed);
        Close();
    }
}

void TcpClient::Connect(const std::vector<asio::ip::address>& addresses, int targetPort) {
    auto conn = current();
    EngineLog::Log(std::string("TcpClient Connect===_socket==") + (conn ? "Socket" : "null"));
    if (addresses.empty()) throw std::invalid_argument("no address to connect to");
    if (!conn) {
        for (const auto& address : addresses) EngineLog::Log(address.to_string());
        conn = std::make_shared<Connection>(io_);
        EngineLog::Log(addresses.front().is_v6() ? "connect to ip v6" : "connect to ip v4");
        std::lock_guard lock(socketMutex_);
        _socket = conn;
        hasSocket_.store(true, std::memory_order_release);
    }
    std::vector<tcp::endpoint> endpoints;
    for (const auto& address : addresses) endpoints.emplace_back(address, static_cast<unsigned short>(targetPort));
    // The flags go down before the connect starts: its completion may come at once on the other thread.
    _ready = false;
    _readKey = false;
    _popOnConnected = false;
    _connectFailed = false;
    asio::post(io_, [this, conn, endpoints = std::move(endpoints)] {
        if (conn->closed) return;
        asio::async_connect(conn->socket, endpoints, [this, conn](std::error_code ec, const tcp::endpoint&) {
            if (conn->closed) return;
            if (ec || !conn->socket.is_open()) {
                EngineLog::Log("onConnected=====False " + ec.message());
                _connectFailed = true;
                return;
            }
            std::error_code ignored;
            conn->socket.set_option(tcp::no_delay(true), ignored);
            _ready = true;
            StartReceive(conn);
        });
    });
}

void TcpClient::ClearIp() {
    ipAddress.clear();
    ipAddressHost.clear();
}

void TcpClient::StartReceive(const std::shared_ptr<Connection>& conn) {
    if (conn->closed) return;
    conn->socket.async_read_some(asio::buffer(conn->recv.get(), RECV_BUFFER_SIZE),
                                 [this, conn](std::error_code ec, std::size_t bytes) { AsyncRecv_Completed(conn, ec, bytes); });
}

void TcpClient::AsyncRecv_Completed(const std::shared_ptr<Connection>& conn, std::error_code error, std::size_t bytes) {
    if (!_ready || conn->closed) return;
    if (error || bytes == 0) {
        EndOfReceive(conn, error, bytes);
        return;
    }
    // While bytes wait in the socket they are read straight on, without a round through the
    // reactor for each read: the rest of the receive buffer is filled first, then cut and handed
    // over at once, and the next buffer-full is read the same way. Only a socket with nothing to
    // read goes back to the asynchronous wait, and only once it has stayed empty for a moment (see
    // AwaitMore). A few buffer-fulls a wake at most, so that a send or a close waiting for this
    // thread is not held up by a server that never pauses.
    constexpr int kBuffersAWake = 8;
    std::size_t filled = bytes;
    for (int buffers = 1;; ++buffers) {
        while (filled < static_cast<std::size_t>(RECV_BUFFER_SIZE)) {
            const std::size_t more = ReadWaiting(conn, filled, error);
            if (error) break;
            filled += more;
        }
        ReceivePayload(conn, filled);
        // A bad frame closed the connection; a close from the main thread ends the reading too.
        if (!_ready || conn->closed) return;
        if (error == asio::error::would_block) {
            if (buffers == kBuffersAWake) break;
            filled = AwaitMore(conn, error);
            if (error == asio::error::would_block) break;
        } else {
            filled = 0;
        }
        // The end of the stream or a failure comes after what was read before it was handed over.
        if (error) {
            EndOfReceive(conn, error, 0);
            return;
        }
        if (buffers == kBuffersAWake) break;
    }
    StartReceive(conn);
}

std::size_t TcpClient::AwaitMore(const std::shared_ptr<Connection>& conn, std::error_code& error) {
    // A burst from the server reaches the socket in pieces, and this thread, once it has caught
    // up, would go to sleep in the reactor between two of them: every such sleep costs a wake-up
    // of this thread by the kernel, tens of microseconds on a virtual machine, while the bytes
    // pile up behind it until the sender runs out of window. So it looks again for a moment
    // before it sleeps; a quiet socket costs that moment once per wake.
    constexpr auto kAwait = std::chrono::microseconds(50);
    const auto until = std::chrono::steady_clock::now() + kAwait;
    for (;;) {
        const std::size_t got = ReadWaiting(conn, 0, error);
        if (error != asio::error::would_block) return got;
        if (!_ready || conn->closed || std::chrono::steady_clock::now() >= until) return 0;
        // A few hundred nanoseconds between looks, not a system call after another.
        for (int i = 0; i < 32; ++i) CpuRelax();
    }
}

std::size_t TcpClient::ReadWaiting(const std::shared_ptr<Connection>& conn, std::size_t at, std::error_code& error) {
    // Asked of the kernel directly: asio's own read on a socket in blocking mode would wait for
    // data instead of saying there is none, and switching the socket to non-blocking would make
    // the blocking sends on this thread fail when the send buffer is full.
    for (;;) {
        const ssize_t n = ::recv(conn->socket.native_handle(), conn->recv.get() + at, RECV_BUFFER_SIZE - at, MSG_DONTWAIT);
        if (n > 0) {
            error.clear();
            return static_cast<std::size_t>(n);
        }
        if (n == 0) {
            error = asio::error::eof;
            return 0;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            error = asio::error::would_block;
        else
            error = std::error_code(errno, asio::error::get_system_category());
        return 0;
    }
}

void TcpClient::EndOfReceive(const std::shared_ptr<Connection>& conn, std::error_code error, std::size_t bytes) {
    EngineLog::Log("socket closed 1===1===" + error.message() + "=======" + std::to_string(bytes) + "===" +
                   std::to_string(port));
    // Our own close cancels the receive; every other end of the stream ends the connection. What
    // came before it was handed over already, so it is delivered before the close is reported.
    if (error == asio::error::operation_aborted) return;
    CloseSocket(false, conn);
}

void TcpClient::ReceivePayload(const std::shared_ptr<Connection>& conn, std::size_t count) {
    TakeBackSpares();
    try {
        conn->_recvBuffer.Feed(conn->recv.get(), count, [this](std::span<const std::uint8_t> payload) { OnFramePayload(payload); });
        pushPackage(conn);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("[TcpClient]----------[AsyncRecv_Completed] Exception,Close()===") + e.what());
        {
            std::lock_guard lock(closeFaultMutex_);
            closeFault_ = e.what();
        }
        pushPackage(conn);  // what was whole before the bad frame is still delivered
        CloseSocket(false, conn);
    }
    decoded_.clear();
}

bool TcpClient::Accepts(std::int32_t id) const {
    if (kind_ == Kind::Chat) return isChatServerId(id) || id == msg::MsgDef::SCPing;
    return !isChatServerId(id);
}

void TcpClient::OnFramePayload(std::span<const std::uint8_t> payload) {
    if (ENCRYPT && !_readKey) {
        std::lock_guard lock(cipherMutex_);
        _rc4 = std::make_unique<RC4>(payload.data(), payload.size());
        _readKey = true;
        return;
    }
    if (payload.size() < HEAD_SIZE) throw net::FrameError("frame length below 12: " + std::to_string(payload.size() + 4));
    std::int32_t id = net::FrameCodec::GetInt(payload.data());
    std::int32_t frameSeq = net::FrameCodec::GetInt(payload.data() + 4);
    // Relaxed: it is a value read on a later resume, not a signal, and this runs for every frame.
    if (frameSeq > 1) lastMsgSeq.store(frameSeq, std::memory_order_relaxed);
    if (!Accepts(id)) {
        EngineLog::Warning("[TcpClient] message " + Utils::MsgHandler::GetMsgdef(id) + " does not belong to the connection on port " +
                           std::to_string(port) + ", dropped");
        return;
    }
    std::string_view body(reinterpret_cast<const char*>(payload.data()) + HEAD_SIZE, payload.size() - HEAD_SIZE);
    Utils::MsgObject msg;
    // A receive brings runs of one id: its list of spares is looked up once a run. Only ids that
    // had a message handed back have a list, so a server's made-up ids add nothing to the map.
    if (!spareListKnown_ || id != spareListId_) {
        const auto found = spares_.find(id);
        spareList_ = found == spares_.end() ? nullptr : &found->second;
        spareListId_ = id;
        spareListKnown_ = true;
    }
    if (spareList_ && !spareList_->empty()) {
        msg = std::move(spareList_->back().msg);
        spareBytes_ -= spareList_->back().bodySize;
        spareList_->pop_back();
        Utils::MsgParser::ParseInto(id, body, *msg);
    } else {
        // The parser builds the class of the frame's id, so that id is the message's own; an id
        // without a class comes back as null and ends here.
        msg = Utils::MsgParser::Parse(id, body);
        if (!msg || id == 0) return;
    }
    if (armsHeartbeat(id)) _readyHeart = true;
    decoded_.push_back({id, std::move(msg), body.size()});
}

void TcpClient::pushPackage(const std::shared_ptr<Connection>& conn) {
    // Told before the messages are: the pump that dispatches them then knows what this receive
    // used of the spares when it hands them back.
    heldSpareBytes_.store(spareBytes_, std::memory_order_relaxed);
    if (decoded_.empty()) return;
    {
        std::lock_guard lock(receiveMutex_);
        // A close that dropped the queue drops what the socket thread was still decoding too.
        if (conn->closed) return;
        if (_receivePackage.empty()) {
            _receivePackage.swap(decoded_);
        } else {
            for (auto& r : decoded_) _receivePackage.push_back(std::move(r));
        }
        received_.store(true, std::memory_order_release);
    }
}

void TcpClient::TakeBackSpares() {
    // Taken before a receive is decoded, so the messages the pump finished with a moment ago are
    // filled again by this very receive; the lock is taken only when some are waiting.
    if (!returnedWaiting_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(receiveMutex_);
        taken_.swap(returned_);
        // The pump kept the bound when it handed these back: every one is kept, and none is freed
        // here, on the thread every received byte waits for.
        spareBytes_ += returnedBytes_;
        heldSpareBytes_.store(spareBytes_, std::memory_order_relaxed);
        returnedBytes_ = 0;
        returnedWaiting_.store(false, std::memory_order_relaxed);
    }
    // Sorted out of the lock: the main thread waits for nothing of this. The emptied list keeps
    // its room and goes round again, so the hand-back grows no list in a burst. Messages of one id
    // come in runs, so the list of the last id is kept at hand.
    std::int32_t lastId = 0;
    std::vector<Received>* list = nullptr;
    for (auto& r : taken_) {
        if (!list || r.id != lastId) {
            lastId = r.id;
            list = &spares_[r.id];
        }
        list->push_back(std::move(r));
    }
    taken_.clear();
    // A list may have been made for the id the decoder last found none for.
    spareListKnown_ = false;
}

void TcpClient::DealMessage() {
    if (!HasSocket()) {
        // What the server sent before it closed (a kick, say) is still delivered, then the close.
        DispatchReceived();
        onCloseProc();
        return;
    }
    onConnectProc();
    DispatchReceived();
    if (IsSendHeartBeat()) {
        msg::CSPing ping;
        Send(ping);
        EngineLog::Log("CSPing=====" + std::to_string(port));
    }
}

void TcpClient::DispatchReceived() {
    // The pump runs every frame and most frames bring nothing: the lock is taken only when the
    // socket thread has queued something since the last swap.
    if (received_.load(std::memory_order_acquire)) {
        std::lock_guard lock(receiveMutex_);
        _receivePackage.swap(dispatching_);
        received_.store(false, std::memory_order_relaxed);
    }
    // A handler that closes or reconnects ends what this pump still holds of the old connection:
    // a stale reply dispatched after it would clear the next connection's pending request.
    const std::uint32_t asked = askedCloses_.load(std::memory_order_relaxed);
    for (auto& received : dispatching_) {
        if (askedCloses_.load(std::memory_order_relaxed) != asked) break;
        Dispatch(received.id, received.msg);
        // Nobody kept it (the tutorial's hold, a model): the decoder may fill it again.
        if (received.msg.use_count() == 1) {
            spentBytes_ += received.bodySize;
            spent_.push_back(std::move(received));
        }
    }
    dispatching_.clear();
    if (!spent_.empty()) GiveBackSpent();
}

void TcpClient::GiveBackSpent() {
    // Handed back as soon as they are dispatched, not with the next frame's swap: the receives
    // still to come in the same burst then decode into them instead of allocating. The bound is
    // kept here, over the spares the socket thread holds and those still on their way to it: a
    // frame that brings more than the last one cannot push spares past it on the socket thread,
    // which would free them there and allocate afresh a moment later.
    {
        std::lock_guard lock(receiveMutex_);
        const std::size_t waiting = heldSpareBytes_.load(std::memory_order_relaxed) + returnedBytes_;
        const std::size_t room = waiting < SPARE_BYTES ? SPARE_BYTES - waiting : 0;
        if (returned_.empty() && spentBytes_ <= room) {
            returned_.swap(spent_);
            returnedBytes_ = spentBytes_;
        } else {
            std::size_t given = 0;
            for (auto& r : spent_) {
                if (given + r.bodySize > room) break;
                given += r.bodySize;
                returned_.push_back(std::move(r));
            }
            returnedBytes_ += given;
        }
        if (!returned_.empty()) returnedWaiting_.store(true, std::memory_order_release);
    }
    // What the bound leaves over is freed here, out of the lock and off the socket thread.
    spent_.clear();
    spentBytes_ = 0;
}

void TcpClient::Dispatch(std::int32_t id, const Utils::MsgObject& msg) {
    if (kind_ == Kind::Chat) {
        ChatWaitManager::Instance().Remove();
    } else {
        WaitManager::Instance().Remove();
        WaitManager::Instance().LoginProgress(id);
    }
    if (id == msg::MsgDef::SCPing) {
        SetHeartBeat(Now(), 0);
        // The chat server's pong only keeps its own connection alive; the server clock is the
        // game server's.
        if (kind_ == Kind::Chat) return;
    }
    EventHelper::Instance.Do([&] { Utils::MsgHandler::Call(id, msg); });
}

void TcpClient::onConnectProc() {
    if (_popOnConnected) return;
    if (_ready && HasSocket() && (!ENCRYPT || _readKey)) {
        SetHeartBeat(Now() - 10.0f, 0);
        _popOnConnected = true;
        EventHelper::Instance.Do(OnConnect);
    } else if (_connectFailed.exchange(false)) {
        EventHelper::Instance.Do(OnConnectFailed);
    }
}

void TcpClient::onCloseProc() {
    if (!_ready || HasSocket()) return;
    _ready = false;
    _readyHeart = false;
    SetHeartBeat(std::numeric_limits<float>::max(), 0);
    EngineLog::Log("TcpClient =====onCloseProc");
    EventHelper::Instance.Do(OnClose);
}

bool TcpClient::IsSendHeartBeat() {
    if (!_ready || !_readyHeart) return false;
    if (heartBeatNum_ > 2) {
        if (kind_ == Kind::Game && NetServices::IsWindowOpen(NetServices::WINDOW_LOGIN))
            NetConnectManager::Instance().UnConnectTip();
        CloseBroken();
        EngineLog::Log("[TcpClient]----------[IsSendHeartBeat] Close()" + std::to_string(port));
        return false;
    }
    float now = Now();
    if (now - heartBeatTime_ > 10.0f) {
        SetHeartBeat(now, heartBeatNum_ + 1);
        return true;
    }
    return false;
}

void TcpClient::SetHeartBeat(float time, int num) {
    heartBeatTime_ = time;
    heartBeatNum_ = num;
}

void TcpClient::Send(Utils::msg_base& msg) {
    if (!_ready) return;
    std::string body = protocol::Wire::Encode(msg);
    std::string frame = net::FrameCodec::Frame(protocol::MsgCatalog::Id(msg), ++seq, body);
    rawSend(frame);
}

void TcpClient::rawSend(std::string& frame) {
    auto conn = current();
    if (!conn) return;
    if (ENCRYPT) {
        std::lock_guard lock(cipherMutex_);
        if (_rc4) _rc4->Crypt(reinterpret_cast<std::uint8_t*>(frame.data()), frame.size(), 4, -1);
    }
    std::error_code error;
    // Every operation on the socket runs on its own thread; the caller waits for the write.
    RunOnSocketThread([&] {
        if (conn->closed) return;
        asio::write(conn->socket, asio::buffer(frame), error);
    });
    if (error) {
        CloseBroken();
        EngineLog::Error("[TcpClient]----------[rawSend] exception===" + std::to_string(error.value()));
    }
}

void TcpClient::Close() {
    askedCloses_.fetch_add(1, std::memory_order_relaxed);
    CloseSocket(true);
}

void TcpClient::CloseBroken() { CloseSocket(true); }

std::string TcpClient::TakeCloseFault() {
    std::lock_guard lock(closeFaultMutex_);
    return std::exchange(closeFault_, std::string());
}

void TcpClient::CloseSocket(bool dropReceived, const std::shared_ptr<Connection>& only) {
    std::shared_ptr<Connection> conn;
    {
        std::lock_guard lock(socketMutex_);
        if (only && _socket != only) return;  // that connection is closed already
        conn = std::move(_socket);
        hasSocket_.store(false, std::memory_order_release);
    }
    // Marked under the queue's lock before the queue is emptied: a message the socket thread is
    // still finishing for this connection then cannot slip in after the clear and reach the next
    // connection's first pump (a stale reply there would clear the watchdog's pending request).
    if (conn) {
        std::lock_guard lock(receiveMutex_);
        conn->closed = true;
    }
    if (dropReceived)
        ResetToDefaultValue();
    else
        ResetCounters();
    if (!conn) {
        EngineLog::Log("TcpClient==Close===return===" + std::to_string(port));
        return;
    }
    int closedPort = port;
    auto shut = [conn, closedPort] {
        std::error_code error;
        if (conn->socket.is_open()) {
            conn->socket.shutdown(tcp::socket::shutdown_both, error);
            if (error && error != asio::error::not_connected)
                EngineLog::Log("socket shutdown exception ====" + std::to_string(closedPort) + "===" + error.message());
            conn->socket.close(error);
            if (error) EngineLog::Log("socket close exception ====" + std::to_string(closedPort) + "===" + error.message());
        }
    };
    if (OnSocketThread())
        shut();
    else
        asio::post(io_, shut);
}

void TcpClient::SetEncrypt(bool encrypt) { ENCRYPT = encrypt; }

bool TcpClient::GetConnectState() {
    if (!RunPlatformHelper::isNetReachable()) return false;
    auto conn = current();
    if (!conn) return true;
    bool alive = false;
    RunOnSocketThread([&] {
        if (conn->closed || !conn->socket.is_open()) return;
        int fd = conn->socket.native_handle();
        if (::send(fd, nullptr, 0, MSG_DONTWAIT | MSG_NOSIGNAL) < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
        pollfd probe{fd, POLLIN, 0};
        if (::poll(&probe, 1, 1) > 0 && (probe.revents & (POLLIN | POLLHUP))) {
            std::error_code error;
            if (conn->socket.available(error) == 0) return;  // readable with nothing to read: the peer closed
        }
        std::error_code error;
        conn->socket.remote_endpoint(error);
        alive = !error;
    });
    return alive;
}

void TcpClient::ResetCounters() {
    seq = 0;
    SetHeartBeat(0.0f, 0);
    _popOnConnected = false;
}

void TcpClient::ResetToDefaultValue() {
    ResetCounters();
    std::lock_guard lock(receiveMutex_);
    _receivePackage.clear();
    received_.store(false, std::memory_order_relaxed);
}
