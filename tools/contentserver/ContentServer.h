#pragma once
// The loopback HTTPS content server: serves the files of a content folder (the
// version document, the file lists, archives, packed tables) on 127.0.0.1 with
// a certificate of a TestAuthority. A test scripts faults per path, as the
// connection tests script the game server: stall before the reply, stall in
// the body, cut the connection in the body, 404, 500, a changed body (its MD5
// no longer matches the lists) and a truncated body, and redirects. Replies
// carry ETag and Last-Modified and answer If-None-Match with 304. A
// connection is kept open for the client's next request (a fault that breaks
// the reply closes it), and the server counts its TLS handshakes.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace contentserver {

class TestAuthority;

enum class Fault {
    None,
    Stall,        // read the request, never answer
    StallBody,    // send the headers and half the body, then wait
    Cut,          // send the headers and half the body, then drop the connection
    NotFound,     // 404
    ServerError,  // 500
    WrongBody,    // the full length, one byte changed
    Truncated,    // announce the full length, send half, close cleanly
};

class ContentServer {
public:
    // Serves `root` on an ephemeral port of 127.0.0.1.
    ContentServer(std::filesystem::path root, const TestAuthority& authority, int port = 0);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    bool ok() const { return port_ != 0; }
    int port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string base() const;
    const std::filesystem::path& root() const { return root_; }

    // `path` as requested, e.g. "/files_inner.xml". A fault holds until cleared.
    void SetFault(const std::string& path, Fault fault);
    void ClearFaults();
    // A fixed reply body for a path, in place of the folder's file. A path with a fixed body also
    // answers POST (an endpoint that takes a request body, like the login endpoint).
    void SetBody(const std::string& path, std::string body);
    // A fixed reply with its status line ("400 Bad Request"); SetBody or ClearFaults ends it.
    void SetReply(const std::string& path, std::string status, std::string body);
    // Answers the path (any method) with a redirect to `location`; ClearFaults ends it.
    void SetRedirect(const std::string& path, std::string location, std::string status = "307 Temporary Redirect");

    // The last request for a path: its method, its target with the query, its head and its body.
    struct Request {
        std::string method, target, head, body;
    };
    std::optional<Request> LastRequest(const std::string& path) const;

    // Requests seen for a path, and in all (in arrival order).
    int RequestCount(const std::string& path) const;
    std::vector<std::string> RequestedPaths() const;
    // TLS handshakes completed, and how many of them resumed an earlier session.
    int Handshakes() const { return handshakes_.load(); }
    int ResumedHandshakes() const { return resumed_.load(); }

private:
    void Accept();
    void Serve(int fd);
    // One request of a connection; false when the connection is to close.
    bool ServeRequest(SSL* ssl, std::string& pending);
    std::string Respond(const std::string& method, const std::string& path, const std::string& ifNoneMatch,
                        Fault& fault, std::string& body) const;
    bool ReadFile(const std::string& path, std::string& body) const;
    void WaitForStop();

    std::filesystem::path root_;
    SSL_CTX* context_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, std::string> statuses_;
    std::map<std::string, std::string> locations_;
    std::atomic<int> handshakes_{0};
    std::atomic<int> resumed_{0};
    std::map<std::string, Request> lastRequests_;
    std::vector<std::string> requested_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
};

}  // namespace contentserver
