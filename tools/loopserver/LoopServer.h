// A game server on the loopback interface for the connection tests and the bundled demo: it speaks
// the client's framing, answers each received request from a script (reply, push, delay, cut the
// connection, send garbage or raw bytes, or stay silent) and records every frame it received.
// One server listens on one port; the game and chat servers are two of them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/message.h>

namespace loopserver {

// One frame as the server received it.
struct ReceivedFrame {
    int connection = 0;  // 1 for the first accepted connection, rising
    std::int32_t id = 0;
    std::int32_t seq = 0;
    std::string body;
};

// One step of a script.
struct Action {
    enum class Kind { Reply, Delay, Cut, Raw };
    Kind kind = Kind::Reply;
    std::int32_t id = 0;
    std::string body;
    std::int32_t seq = 0;  // 0: the connection's next sequence number
    std::chrono::milliseconds delay{0};
    std::string bytes;

    // A frame with this message (its id from the schema); push and reply are the same frame.
    static Action Reply(google::protobuf::Message& message, std::int32_t seq = 0);
    static Action Frame(std::int32_t id, std::string body, std::int32_t seq = 0);
    // Holds the following steps back for a while of real time.
    static Action Delay(std::chrono::milliseconds delay);
    // Closes the connection.
    static Action Cut();
    // Bytes as they are: garbage, or a frame cut into pieces over several writes.
    static Action Raw(std::string bytes);
};

class LoopServer {
public:
    // Listens on the address (IPv4 or IPv6 text) and port; port 0 picks a free one.
    explicit LoopServer(const std::string& address = "127.0.0.1", std::uint16_t port = 0);
    ~LoopServer();
    LoopServer(const LoopServer&) = delete;
    LoopServer& operator=(const LoopServer&) = delete;

    std::uint16_t Port() const { return port_; }

    // The script: when a frame with this id arrives, run the steps in order. An id without
    // steps gets no answer.
    void On(std::int32_t id, std::vector<Action> steps);
    // A reaction computed from the received frame (its steps run as above).
    void OnFrame(std::int32_t id, std::function<std::vector<Action>(const ReceivedFrame&)> script);
    // The reaction taught for the id so far, none when there is none: a later script that takes
    // over the id hands it what is not its own.
    std::function<std::vector<Action>(const ReceivedFrame&)> Taught(std::int32_t id) const;
    void Silence(std::int32_t id);
    // Runs after each script that a received frame ran, while no other script runs: where the
    // scripts' state is kept once a request has changed it.
    void AfterEachScript(std::function<void()> after);
    // Runs `read` while none of this server's scripts runs, so that another thread may read what
    // the scripts keep and change. Not from within a script of this server.
    void WhileIdle(const std::function<void()>& read) const;

    // Runs steps on the newest open connection now (a push).
    void Run(std::vector<Action> steps);
    void Push(google::protobuf::Message& message) { Run({Action::Reply(message)}); }
    // Closes every open connection.
    void CutAll();

    std::vector<ReceivedFrame> Received() const;
    std::vector<ReceivedFrame> Received(std::int32_t id) const;
    void ClearReceived();
    int Accepted() const;
    int Open() const;

    // Waits, in real time, until the condition over the server's state holds; false when it did
    // not within the limit. The condition is tested whenever the server's state changes.
    bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
    bool WaitForFrames(std::int32_t id, std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
};

// Decodes a recorded request into its class.
template <class T>
T Decode(const ReceivedFrame& frame) {
    T message;
    message.ParseFromString(frame.body);
    return message;
}

}  // namespace loopserver
