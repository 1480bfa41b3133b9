/*
 * Serves a folder over HTTPS on the loopback address, with replies, redirects and faults that can
 * be set per path. The constructor starts an accepting thread, which gives each connection a
 * thread of its own; that thread answers requests in turn until one asks to close or fails.
 * Scripted replies, the request log and the list of open sockets are shared between these threads
 * and the caller under one mutex. Stopping wakes every blocked thread first and joins it
 * afterwards.
 */
#include "contentserver/ContentServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "contentserver/TestAuthority.h"

namespace contentserver {
namespace {

// An MD5 is 16 bytes, so the text has 32 lower-case digits; the high half of a byte comes first,
// 0xAF giving "af".
std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// Reads the request head, and with it the start of a body; false when the peer left.
bool ReadHead(SSL* ssl, std::string& head) {
    char buffer[4096];
    // Bytes left over from the previous request may already hold a whole head, and then nothing is
    // read. Otherwise reading might block for data the client has no reason to send.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > 64 * 1024) return false;
        int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) return false;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Finds a header whatever its letter case; the first match wins, and a missing header gives an
// empty string.
std::string HeaderOf(const std::string& head, std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line)) {
        // getline stops at the line feed and leaves the carriage return, which would otherwise end
        // up in the value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = line.substr(0, colon);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        if (key != name) continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

bool WriteAll(SSL* ssl, const char* data, std::size_t size) {
    while (size > 0) {
        // SSL_write takes an int, so large bodies go out in pieces of at most 1 MiB.
        int n = SSL_write(ssl, data, static_cast<int>(std::min<std::size_t>(size, 1 << 20)));
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

ContentServer::ContentServer(std::filesystem::path root, const TestAuthority& authority, int port)
    : root_(std::move(root)) {
    // A client that gives up mid-body (the faults invite it) must not end the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    context_ = SSL_CTX_new(TLS_server_method());
    // A failure here or at bind returns before the accepting thread exists; the destructor
    // therefore tests the socket and the thread before using them.
    if (SSL_CTX_use_certificate(context_, authority.serverCert()) != 1 ||
        SSL_CTX_use_PrivateKey(context_, authority.serverKey()) != 1)
        return;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listenFd_, 64) != 0) return;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    // With port 0 the system picks a free port, so the bound one is read back. This comes before
    // the thread starts, and base() builds its address from it.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

ContentServer::~ContentServer() {
    {
        // The flag and the shutdowns share one lock with Accept: a new connection is either
        // already in the list and shut down here, or Accept sees the flag and closes it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopSignal_.notify_all();
    if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
    // Only the accepting thread adds to connections_, so it must be gone before that list is
    // walked. The joins run without the mutex, because each connection thread needs it to finish,
    // and the TLS context is freed once no thread uses it.
    if (acceptor_.joinable()) acceptor_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    for (auto& connection : connections_) connection.join();
    SSL_CTX_free(context_);
}

std::string ContentServer::base() const { return "https://127.0.0.1:" + std::to_string(port_); }

// Paths are compared as they stand before any "?", with their leading slash.
void ContentServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[path] = fault;
}

// Bodies stay: a path given "503 Service Unavailable" with a text by SetReply answers that text
// with 200 afterwards.
void ContentServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
    statuses_.clear();
    locations_.clear();
}

void ContentServer::SetRedirect(const std::string& path, std::string location, std::string status) {
    std::lock_guard lock(mutex_);
    locations_[path] = std::move(location);
    statuses_[path] = std::move(status);
}

void ContentServer::SetBody(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
    // Drops the status of an earlier SetReply, which would otherwise go out with the new body.
    statuses_.erase(path);
}

void ContentServer::SetReply(const std::string& path, std::string status, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
    statuses_[path] = std::move(status);
}

std::optional<ContentServer::Request> ContentServer::LastRequest(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = lastRequests_.find(path);
    if (it == lastRequests_.end()) return std::nullopt;
    return it->second;
}

int ContentServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // Requests are logged before they are answered, so stalled, failed and redirected ones count
    // too.
    return static_cast<int>(std::count(requested_.begin(), requested_.end(), path));
}

std::vector<std::string> ContentServer::RequestedPaths() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

void ContentServer::Accept() {
    while (true) {
        int fd = ::accept(listenFd_, nullptr, nullptr);
        // The destructor's shutdown of the listening socket makes accept fail, which ends the
        // thread.
        if (fd < 0) return;
        // A reply is written as its head and then its body; on a kept connection the small second
        // write would otherwise wait for the client's delayed acknowledgement of the first.
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] {
            Serve(fd);
            std::lock_guard done(mutex_);
            // Removed and closed under one lock: the system may reuse the number after the close,
            // and the destructor must not shut down a socket through a stale entry.
            openFds_.erase(std::find(openFds_.begin(), openFds_.end(), fd));
            ::close(fd);
        });
    }
}

void ContentServer::WaitForStop() {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, so other connections go on, and it returns at once when
    // stopping has already begun.
    stopSignal_.wait(lock, [this] { return stopping_.load(); });
}

bool ContentServer::ReadFile(const std::string& path, std::string& body) const {
    // Only plain relative names under the folder: the server must not serve the machine's files.
    std::filesystem::path relative = std::filesystem::path(path).relative_path();
    for (const auto& part : relative)
        if (part == ".." || part == ".") return false;
    std::ifstream in(root_ / relative, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux, hence the separate test.
    if (!in || std::filesystem::is_directory(root_ / relative)) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    body = bytes.str();
    return true;
}

// Picks status and body in a fixed order: error faults, then the method, then a scripted status,
// then the scripted body or the file. The caller passes an empty body, since emptiness is what
// sends the search on to the folder.
std::string ContentServer::Respond(const std::string& method, const std::string& path, const std::string& ifNoneMatch,
                                   Fault& fault, std::string& body) const {
    {
        std::lock_guard lock(mutex_);
        auto it = faults_.find(path);
        fault = it == faults_.end() ? Fault::None : it->second;
        auto fixed = bodies_.find(path);
        if (fixed != bodies_.end()) body = fixed->second;
    }
    if (fault == Fault::NotFound) return body = "not found", "404 Not Found";
    if (fault == Fault::ServerError) return body = "server error", "500 Internal Server Error";
    bool fixed = false;
    std::string status = "200 OK";
    {
        std::lock_guard lock(mutex_);
        fixed = bodies_.count(path) > 0;
        if (auto it = statuses_.find(path); it != statuses_.end()) status = it->second;
    }
    // POST is accepted only where a body was scripted; files answer GET and HEAD.
    if (method != "GET" && method != "HEAD" && !(method == "POST" && fixed))
        return body = "method", "405 Method Not Allowed";
    if (status != "200 OK") return status;
    if (body.empty() && !ReadFile(path, body)) {
        std::lock_guard lock(mutex_);
        // A path scripted with an empty body and without a file is still a valid answer, not a
        // 404.
        if (!bodies_.count(path)) return body = "not found", "404 Not Found";
    }
    std::string etag = "\"" + Md5Hex(body) + "\"";
    if (!ifNoneMatch.empty() && ifNoneMatch == etag) return body.clear(), "304 Not Modified";
    // Changes one byte and keeps the length, so only a check of the content notices: in a 10-byte
    // body it is the byte at index 5.
    if (fault == Fault::WrongBody && !body.empty()) body[body.size() / 2] = static_cast<char>(body[body.size() / 2] ^ 0x5a);
    return "200 OK";
}

void ContentServer::Serve(int fd) {
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        ++handshakes_;
        if (SSL_session_reused(ssl)) ++resumed_;
        std::string pending;
        // `pending` lives as long as the connection and carries bytes read too far from one
        // request to the next.
        while (ServeRequest(ssl, pending)) {
        }
    }
    // SSL_free does not close a descriptor given by SSL_set_fd; the connection's thread does that
    // after Serve returns.
    SSL_free(ssl);
}

bool ContentServer::ServeRequest(SSL* ssl, std::string& pending) {
    std::string head = std::move(pending);
    pending.clear();
    if (!ReadHead(ssl, head)) return false;
    std::istringstream first(head);
    std::string method, target;
    first >> method >> target;
    std::string path = target.substr(0, target.find('?'));
    // A request body (at most 64 KiB) follows the head.
    const std::size_t headEnd = head.find("\r\n\r\n") + 4;
    std::string requestBody = head.substr(headEnd);
    head.resize(headEnd);
    std::size_t length = 0;
    try {
        // The leading "0" lets a missing header parse as 0 and leaves "12" as 12. A number too
        // large for stoul throws and counts as 0.
        length = std::min<std::size_t>(std::stoul("0" + HeaderOf(head, "Content-Length")), 64 * 1024);
    } catch (const std::exception&) {
        length = 0;
    }
    char buffer[4096];
    while (requestBody.size() < length) {
        int n = SSL_read(ssl, buffer, sizeof buffer);
        if (n <= 0) break;
        requestBody.append(buffer, static_cast<std::size_t>(n));
    }
    // What came after this request's body is the start of the next request.
    if (requestBody.size() > length) {
        // With a length of 5 and 8 bytes read, the last 3 are kept for the next call.
        pending = requestBody.substr(length);
        requestBody.resize(length);
    }
    std::string location, status;
    {
        std::lock_guard lock(mutex_);
        requested_.push_back(path);
        lastRequests_[path] = Request{method, target, head, requestBody};
        if (auto it = locations_.find(path); it != locations_.end()) {
            location = it->second;
            status = statuses_[path];
        }
    }
    Fault fault = Fault::None;
    std::string body;
    // A redirect skips Respond, so faults set for that path do not apply and the body stays empty.
    if (location.empty()) status = Respond(method, path, HeaderOf(head, "If-None-Match"), fault, body);
    if (fault == Fault::Stall) {
        // Nothing is sent: the client waits until it gives up or the server stops.
        WaitForStop();
        return false;
    }
    // A fault that breaks the reply ends the connection after it; every other reply keeps it.
    const bool partial = fault == Fault::StallBody || fault == Fault::Cut || fault == Fault::Truncated;
    const bool close = partial || HeaderOf(head, "Connection") == "close";
    // The length is that of the whole body even when less is sent, as for HEAD or a partial fault.
    std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                        (close ? "\r\nConnection: close\r\n" : "\r\n");
    if (!location.empty()) reply += "Location: " + location + "\r\n";
    if (status.starts_with("200") || status.starts_with("304"))
        reply += "ETag: \"" + Md5Hex(body) + "\"\r\nLast-Modified: Sat, 26 Dec 2026 08:00:00 GMT\r\n";
    reply += "\r\n";
    // A partial fault sends half: 5 bytes of a 10-byte body announced as 10.
    std::size_t sent = method == "HEAD" ? 0 : partial ? body.size() / 2 : body.size();
    if (!WriteAll(ssl, reply.data(), reply.size()) || !WriteAll(ssl, body.data(), sent)) return false;
    if (fault == Fault::StallBody) WaitForStop();
    // Cut ends without the TLS closing message, so the client sees a broken connection; Truncated
    // closes TLS in order, and only the announced length shows that bytes are absent.
    if (close && fault != Fault::Cut) SSL_shutdown(ssl);
    return !close;
}

}  // namespace contentserver
