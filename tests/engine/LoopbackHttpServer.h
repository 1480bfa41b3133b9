#pragma once
// A loopback HTTPS server for tests: a listener on 127.0.0.1 that runs each
// accepted connection on its own thread, and the few helpers a handler needs
// to read one request and write one reply. The client speaks only https, so
// the listener ends TLS itself (with a certificate of a test authority the
// client is told to trust) and hands the handler a plain socket carrying the
// decrypted bytes; a listener made plain leaves the bytes to its handler.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <csignal>
#include <thread>
#include <vector>

#include "contentserver/TestAuthority.h"
#include "engine/WebRequest.h"

namespace loopback {

// The server side of every TLS listener of the test program, and the file of its authority.
struct TlsIdentity {
    contentserver::TestAuthority authority;
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("loopback-authority-" + std::to_string(::getpid()) + ".pem");
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    TlsIdentity() {
        SSL_CTX_use_certificate(context, authority.serverCert());
        SSL_CTX_use_PrivateKey(context, authority.serverKey());
        authority.WriteAuthority(file);
    }
    ~TlsIdentity() {
        SSL_CTX_free(context);
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    static TlsIdentity& Shared() {
        static TlsIdentity identity;
        return identity;
    }
};

// Waits for `events` on the TLS socket after a non-blocking call asked for it.
inline bool WaitTls(SSL* ssl, int fd, int result) {
    const int error = SSL_get_error(ssl, result);
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return false;
    pollfd p{fd, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
    return ::poll(&p, 1, 5000) > 0;
}

// Carries bytes between the TLS connection and the handler's plain socket until the handler
// closes its end (or the client goes and the handler's end fails).
inline void Relay(SSL* ssl, int fd, int plain) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    char buffer[16384];
    bool clientOpen = true;
    while (true) {
        pollfd p[2] = {{fd, static_cast<short>(clientOpen ? POLLIN : 0), 0}, {plain, POLLIN, 0}};
        if (!(clientOpen && SSL_pending(ssl) > 0) && ::poll(p, 2, -1) < 0) return;
        if (clientOpen && (SSL_pending(ssl) > 0 || (p[0].revents & (POLLIN | POLLHUP | POLLERR)))) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            const int error = n > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl, n);
            if (n > 0) {
                for (int done = 0; done < n;) {
                    const ssize_t sent = ::send(plain, buffer + done, static_cast<std::size_t>(n - done), MSG_NOSIGNAL);
                    if (sent <= 0) return;
                    done += static_cast<int>(sent);
                }
            } else if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
                clientOpen = false;
                ::shutdown(plain, SHUT_WR);
            }
        }
        if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(plain, buffer, sizeof buffer, 0);
            if (n <= 0) {
                if (clientOpen) SSL_shutdown(ssl);
                return;
            }
            for (int done = 0; done < n;) {
                const int sent = SSL_write(ssl, buffer + done, static_cast<int>(n - done));
                if (sent > 0) done += sent;
                else if (!WaitTls(ssl, fd, sent)) return;
            }
        }
    }
}

// Runs the handler on one end of a socket pair whose other end this thread carries over TLS.
inline void ServeOverTls(int fd, const std::function<void(int)>& handler) {
    SSL* ssl = SSL_new(TlsIdentity::Shared().context);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0) {
            std::thread inner([&] {
                handler(pair[0]);
                ::close(pair[0]);
            });
            Relay(ssl, fd, pair[1]);
            ::close(pair[1]);
            inner.join();
        }
    }
    SSL_free(ssl);
    ERR_clear_error();
}

enum class Transport { Tls, Plain };

// A loopback TCP listener that hands each accepted connection to a handler on its own thread.
class LoopbackListener {
public:
    explicit LoopbackListener(std::function<void(int fd)> handler, Transport transport = Transport::Tls)
        : handler_(std::move(handler)) {
        if (transport == Transport::Tls) {
            engine::WebRequest::SetTrustedAuthorityFile(TlsIdentity::Shared().file.string());
            handler_ = [plain = std::move(handler_)](int fd) { ServeOverTls(fd, plain); };
        }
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
    // "https://127.0.0.1:<port>" (the scheme is the listener's only when it ends TLS itself).
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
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

// A plain-http listener that only counts the requests that reach it: where a refused address or
// redirect points, so a test sees that nothing went there.
class PlainCounter {
public:
    int Requests() const { return requests_.load(); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(listener_.port()) + path; }

private:
    std::atomic<int> requests_{0};
    LoopbackListener listener_{[this](int fd) {
                                   HttpRequestSeen seen;
                                   if (ReadRequest(fd, seen)) ++requests_;
                               },
                               Transport::Plain};
};

}  // namespace loopback
