/*
 * Runs a scripted server on one background thread that accepts connections, cuts the incoming
 * bytes into frames and plays the steps a script returns. Sockets and step queues are used on that
 * thread alone, so calls from outside that send or close are posted to it. The scripts, the
 * recorded frames, the session list and the counters are shared with callers under one mutex.
 * Changes a waiter may look for raise a version number and wake it.
 */
#include "loopserver/LoopServer.h"

#include <deque>

#include <asio.hpp>

#include "net/FrameCodec.h"
#include "protocol/MsgCatalog.h"
#include "protocol/Wire.h"

namespace loopserver {

using asio::ip::tcp;

// The message is encoded here, so later changes to it do not reach the step.
Action Action::Reply(google::protobuf::Message& message, std::int32_t seq) {
    return Frame(protocol::MsgCatalog::Id(message), protocol::Wire::Encode(message), seq);
}
Action Action::Frame(std::int32_t id, std::string body, std::int32_t seq) {
    Action a;
    a.kind = Kind::Reply;
    a.id = id;
    a.body = std::move(body);
    a.seq = seq;
    return a;
}
Action Action::Delay(std::chrono::milliseconds delay) {
    Action a;
    a.kind = Kind::Delay;
    a.delay = delay;
    return a;
}
Action Action::Cut() {
    Action a;
    a.kind = Kind::Cut;
    return a;
}
Action Action::Raw(std::string bytes) {
    Action a;
    a.kind = Kind::Raw;
    a.bytes = std::move(bytes);
    return a;
}

struct LoopServer::Impl {
    // One accepted connection. Pending reads and timers hold a shared_ptr to it, so it outlives
    // each callback.
    struct Session : std::enable_shared_from_this<Session> {
        Session(Impl& owner, tcp::socket s, int number) : impl(owner), socket(std::move(s)), id(number) {}
        Impl& impl;
        tcp::socket socket;
        int id;
        // Last number given out automatically, so the first such frame carries 1.
        std::int32_t seq = 0;
        net::FrameAssembler assembler;
        std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(65536);
        // Atomic because Open reads it from other threads while the io thread closes the session.
        std::atomic<bool> open{true};

        // Keeps one read pending at a time: the next starts only after the buffer has been
        // consumed. The bytes may hold part of a frame or several, so the assembler lives as long
        // as the session.
        void Read() {
            auto self = shared_from_this();
            socket.async_read_some(asio::buffer(buffer), [self](std::error_code ec, std::size_t n) {
                if (ec || n == 0) {
                    self->Close();
                    return;
                }
                try {
                    self->assembler.Feed(self->buffer.data(), n, [&](std::span<const std::uint8_t> payload) {
                        self->OnPayload(payload);
                    });
                } catch (const std::exception&) {
                    self->Close();
                    return;
                }
                // A script may have cut the connection while its frame was handled.
                if (self->open) self->Read();
            });
        }

        void OnPayload(std::span<const std::uint8_t> payload) {
            // The id and the sequence number take four bytes each and the body is the rest: a
            // payload of 20 bytes has a body of 12.
            if (payload.size() < 8) throw net::FrameError("short frame");
            ReceivedFrame frame;
            frame.connection = id;
            frame.id = net::FrameCodec::GetInt(payload.data());
            frame.seq = net::FrameCodec::GetInt(payload.data() + 4);
            frame.body.assign(reinterpret_cast<const char*>(payload.data()) + 8, payload.size() - 8);
            // The script runs before the frame is recorded, so whoever sees the frame in Received
            // also sees what the script changed. Record moves the frame away and must come second.
            // Replies are written after both.
            std::vector<Action> steps = impl.ScriptFor(frame);
            impl.Record(std::move(frame));
            RunSteps(std::make_shared<std::deque<Action>>(steps.begin(), steps.end()));
        }

        // Plays steps until the queue is empty or the connection closes; what is left then is
        // dropped. A delay hands the same queue to a timer and returns, so the thread stays free
        // and the answer to a later frame can overtake the delayed steps.
        void RunSteps(std::shared_ptr<std::deque<Action>> steps) {
            while (!steps->empty() && open) {
                Action step = std::move(steps->front());
                steps->pop_front();
                switch (step.kind) {
                    case Action::Kind::Reply:
                        // A step with its own number does not advance the counter. Automatic
                        // numbers are taken at writing time, so they follow the order of sending
                        // even after a delay.
                        Write(net::FrameCodec::Frame(step.id, step.seq != 0 ? step.seq : ++seq, step.body));
                        break;
                    case Action::Kind::Raw:
                        Write(step.bytes);
                        break;
                    case Action::Kind::Cut:
                        Close();
                        return;
                    case Action::Kind::Delay: {
                        auto timer = std::make_shared<asio::steady_timer>(impl.io, step.delay);
                        auto self = shared_from_this();
                        // The handler holds the timer itself; if it were destroyed on return, the
                        // wait would be cancelled at once.
                        timer->async_wait([self, timer, steps](std::error_code) { self->RunSteps(steps); });
                        return;
                    }
                }
            }
        }

        // Blocks the io thread until all the bytes are handed over or the write fails.
        void Write(const std::string& bytes) {
            std::error_code ec;
            asio::write(socket, asio::buffer(bytes), ec);
            if (ec) Close();
        }

        void Close() {
            // Only the first call gets past here; the read that fails because of the closing calls
            // Close again.
            if (!open.exchange(false)) return;
            std::error_code ec;
            socket.shutdown(tcp::socket::shutdown_both, ec);
            socket.close(ec);
            // Takes the mutex, so Close must not be called while it is held.
            impl.Changed();
        }
    };

    explicit Impl(const std::string& address, std::uint16_t port)
        : acceptor(io, tcp::endpoint(asio::ip::make_address(address), port)) {}

    // The script and afterEach run under the mutex, so no two scripts run at once and WhileIdle
    // can shut them out. A script must therefore not call this server's locking methods, which
    // would wait for the same mutex. An id without a script gives no steps and skips afterEach.
    std::vector<Action> ScriptFor(const ReceivedFrame& frame) {
        std::lock_guard lock(mutex);
        auto found = scripts.find(frame.id);
        if (found == scripts.end()) return {};
        auto script = found->second;
        std::vector<Action> steps = script(frame);
        if (afterEach) afterEach();
        return steps;
    }

    void Record(ReceivedFrame frame) {
        {
            std::lock_guard lock(mutex);
            received.push_back(std::move(frame));
            ++version;
        }
        changed.notify_all();
    }

    void Changed() {
        {
            std::lock_guard lock(mutex);
            ++version;
        }
        changed.notify_all();
    }

    // Queues itself again after each connection; an error, such as the acceptor being closed by
    // the destructor, ends the chain.
    void Accept() {
        acceptor.async_accept([this](std::error_code ec, tcp::socket socket) {
            if (ec) return;
            std::error_code ignored;
            // Sends small writes at once, so that pieces written separately are not held back to
            // be joined.
            socket.set_option(tcp::no_delay(true), ignored);
            std::shared_ptr<Session> session;
            {
                std::lock_guard lock(mutex);
                session = std::make_shared<Session>(*this, std::move(socket), ++accepted);
                // Closed sessions stay in the list, which is why users of it check or count open.
                sessions.push_back(session);
                ++version;
            }
            changed.notify_all();
            session->Read();
            Accept();
        });
    }

    // Declared before the acceptor, which is built from it, and so destroyed after the acceptor
    // and the sessions.
    asio::io_context io;
    tcp::acceptor acceptor;
    std::thread thread;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::int32_t, std::function<std::vector<Action>(const ReceivedFrame&)>> scripts;
    std::function<void()> afterEach;
    std::vector<ReceivedFrame> received;
    std::vector<std::shared_ptr<Session>> sessions;
    int accepted = 0;
    // Rises with every change a waiter may be waiting for.
    std::uint64_t version = 0;
};

LoopServer::LoopServer(const std::string& address, std::uint16_t port) : impl_(std::make_unique<Impl>(address, port)) {
    // Read back from the socket, since port 0 lets the system choose.
    port_ = impl_->acceptor.local_endpoint().port();
    // Queued before the thread starts; without pending work, run would return immediately.
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->io.run(); });
}

LoopServer::~LoopServer() {
    // The closing happens on the io thread, where the sockets are used. The join keeps impl_ alive
    // until that is done; delayed steps still waiting are not run.
    asio::post(impl_->io, [this] {
        std::error_code ec;
        impl_->acceptor.close(ec);
        for (auto& session : impl_->sessions) session->Close();
        impl_->io.stop();
    });
    if (impl_->thread.joinable()) impl_->thread.join();
}

void LoopServer::On(std::int32_t id, std::vector<Action> steps) {
    OnFrame(id, [steps](const ReceivedFrame&) { return steps; });
}

void LoopServer::WhileIdle(const std::function<void()>& read) const {
    std::lock_guard lock(impl_->mutex);
    read();
}

void LoopServer::OnFrame(std::int32_t id, std::function<std::vector<Action>(const ReceivedFrame&)> script) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[id] = std::move(script);
}

std::function<std::vector<Action>(const ReceivedFrame&)> LoopServer::Taught(std::int32_t id) const {
    std::lock_guard lock(impl_->mutex);
    const auto found = impl_->scripts.find(id);
    return found == impl_->scripts.end() ? nullptr : found->second;
}

void LoopServer::AfterEachScript(std::function<void()> after) {
    std::lock_guard lock(impl_->mutex);
    impl_->afterEach = std::move(after);
}

// Frames with this id are still recorded, only no longer answered.
void LoopServer::Silence(std::int32_t id) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.erase(id);
}

void LoopServer::Run(std::vector<Action> steps) {
    auto queue = std::make_shared<std::deque<Action>>(steps.begin(), steps.end());
    asio::post(impl_->io, [this, queue] {
        // Searches from the newest session back. With none open, the steps are dropped without
        // notice.
        for (auto it = impl_->sessions.rbegin(); it != impl_->sessions.rend(); ++it) {
            if (!(*it)->open) continue;
            (*it)->RunSteps(queue);
            return;
        }
    });
}

void LoopServer::CutAll() {
    asio::post(impl_->io, [this] {
        // Takes no lock: the list grows only on this same thread, and Close needs the mutex
        // itself.
        for (auto& session : impl_->sessions) session->Close();
    });
}

// Returns a copy, so the caller can walk it while new frames arrive.
std::vector<ReceivedFrame> LoopServer::Received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

std::vector<ReceivedFrame> LoopServer::Received(std::int32_t id) const {
    std::vector<ReceivedFrame> out;
    for (auto& frame : Received())
        if (frame.id == id) out.push_back(frame);
    return out;
}

void LoopServer::ClearReceived() {
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

int LoopServer::Accepted() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

int LoopServer::Open() const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (auto& session : impl_->sessions) n += session->open;
    return n;
}

// The version is noted before the condition is tested, so a change during the test is not missed:
// with 7 noted and a frame raising it to 8 meanwhile, the wait ends at once. The condition runs
// without the mutex because it may call Received or Open, which lock it.
bool LoopServer::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        std::uint64_t seen;
        {
            std::lock_guard lock(impl_->mutex);
            seen = impl_->version;
        }
        if (condition()) return true;
        std::unique_lock lock(impl_->mutex);
        if (!impl_->changed.wait_until(lock, deadline, [&] { return impl_->version != seen; })) {
            lock.unlock();
            // One last test at the deadline, for a condition that came true without a version
            // change.
            return condition();
        }
    }
}

bool LoopServer::WaitForFrames(std::int32_t id, std::size_t count, std::chrono::milliseconds limit) const {
    return WaitUntil([&] { return Received(id).size() >= count; }, limit);
}

}  // namespace loopserver
