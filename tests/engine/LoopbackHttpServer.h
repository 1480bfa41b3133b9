#pragma once
// A loopback HTTP server for tests: a listener on 127.0.0.1 that runs each
// accepted connection on its own thread, and the few helpers a handler needs
// to read one request and write one reply.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <csignal>
#include <thread>
#include <vector>

namespace loopback {

// A loopback TCP listener that hands each accepted connection to a handler on its own thread.
class LoopbackListener {
public:
    explicit LoopbackListener(std::function<void(int fd)> handler) : handler_(std::move(handler)) {
        // A client that hangs up mid-reply (one refusing the TLS server's certificate) must end that
        // connection's write with an error, not kill the test program.
        std::signal(SIGPIPE, SIG_IGN);
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0) return;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] {
            while (true) {
                int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                std::lock_guard lock(mutex_);
                connections_.emplace_back([this, client] {
                    handler_(client);
                    ::close(client);
                });
            }
        });
    }
    ~LoopbackListener() {
        stopping = true;
        ::shutdown(fd_, SHUT_RDWR);
        if (acceptor_.joinable()) acceptor_.join();
        ::close(fd_);
        std::lock_guard lock(mutex_);
        for (auto& t : connections_) t.join();
    }
    int port() const { return port_; }
    std::atomic<bool> stopping{false};

private:
    std::function<void(int)> handler_;
    int fd_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

struct HttpRequestSeen {
    std::string method, path, head, body;

    // The value of a request header (names as the client wrote them), or empty.
    std::string Header(const std::string& name) const {
        auto at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        at += name.size() + 4;
        return head.substr(at, head.find("\r\n", at) - at);
    }
};

// Reads one request; false when the peer went away first.
inline bool ReadRequest(int fd, HttpRequestSeen& out) {
    std::string data;
    char buffer[4096];
    std::size_t end;
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    out.head = data.substr(0, end);
    out.method = out.head.substr(0, out.head.find(' '));
    out.path = out.head.substr(out.method.size() + 1,
                               out.head.find(' ', out.method.size() + 1) - out.method.size() - 1);
    std::string declared = out.Header("Content-Length");
    std::size_t length = declared.empty() ? 0 : std::stoul(declared);
    out.body = data.substr(end + 4);
    while (out.body.size() < length) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        out.body.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

inline void SendAll(int fd, const std::string& data) {
    for (std::size_t done = 0; done < data.size();) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Writes a whole reply (no body for HEAD) and asks the client to close.
inline void Reply(int fd, const HttpRequestSeen& seen, const std::string& status, const std::string& body,
                  const std::string& extraHeaders = {}) {
    std::string head = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                       "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    SendAll(fd, seen.method == "HEAD" ? head : head + body);
}

}  // namespace loopback
