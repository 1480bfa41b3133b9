#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineServices.h"
#include "engine/WebRequest.h"

namespace engine {
namespace {

// A loopback TCP listener that hands each accepted connection to a handler on its own thread.
class LoopbackListener {
public:
    explicit LoopbackListener(std::function<void(int fd)> handler) : handler_(std::move(handler)) {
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
    std::string method, path, token, body;
};

// Reads one request; false when the peer went away first.
bool ReadRequest(int fd, HttpRequestSeen& out) {
    std::string data;
    char buffer[4096];
    std::size_t end;
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    std::string head = data.substr(0, end);
    out.method = head.substr(0, head.find(' '));
    out.path = head.substr(out.method.size() + 1, head.find(' ', out.method.size() + 1) - out.method.size() - 1);
    auto header = [&](const std::string& name) -> std::string {
        auto at = head.find("\r\n" + name + ": ");
        if (at == std::string::npos) return {};
        at += name.size() + 4;
        return head.substr(at, head.find("\r\n", at) - at);
    };
    out.token = header("X-Token");
    std::size_t length = header("Content-Length").empty() ? 0 : std::stoul(header("Content-Length"));
    out.body = data.substr(end + 4);
    while (out.body.size() < length) {
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        out.body.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

void SendAll(int fd, const std::string& data) {
    for (std::size_t done = 0; done < data.size();) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string BigBody() {
    std::string body(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest()
        : server_([this](int fd) { Serve(fd); }), base_("http://127.0.0.1:" + std::to_string(server_.port())) {}

    void Serve(int fd) {
        HttpRequestSeen seen;
        if (!ReadRequest(fd, seen)) return;
        auto reply = [&](const std::string& status, const std::string& body, const std::string& extra = {}) {
            std::string head = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n" + extra + "\r\n";
            SendAll(fd, seen.method == "HEAD" ? head : head + body);
        };
        if (seen.path == "/hello") {
            reply("200 OK", "hello", "X-Test: yes\r\n");
        } else if (seen.path == "/echo") {
            reply("200 OK", seen.method + "|" + seen.token + "|" + seen.body);
        } else if (seen.path == "/big") {
            reply("200 OK", BigBody());
        } else if (seen.path == "/to-file") {
            reply("302 Found", "", "Location: file:///etc/hostname\r\n");
        } else if (seen.path == "/slow") {
            slowArrived = true;
            pollfd p{fd, POLLIN, 0};
            while (!server_.stopping && ::poll(&p, 1, 20) == 0) {
            }
        } else {
            reply("404 Not Found", "nope");
        }
    }

    // Blocks until the transfer ends, then lets the frame loop deliver it.
    static void Finish(WebRequest& request) {
        request.Wait();
        PumpMainThreadServices();
    }

    std::atomic<bool> slowArrived{false};
    LoopbackListener server_;
    std::string base_;
};

TEST_F(WebRequestTest, GetPostAndHeadCompleteOnTheMainThread) {
    auto get = WebRequest::Get(base_ + "/hello");
    bool completed = false;
    std::thread::id completedOn;
    get->Send([&](WebRequest&) {
        completed = true;
        completedOn = std::this_thread::get_id();
    });
    get->Wait();
    EXPECT_FALSE(completed);  // only the frame loop's pump delivers
    PumpMainThreadServices();
    EXPECT_TRUE(completed);
    EXPECT_EQ(std::this_thread::get_id(), completedOn);
    EXPECT_EQ(WebResult::Success, get->result());
    EXPECT_EQ(200, get->responseCode());
    EXPECT_EQ("hello", get->body());
    EXPECT_EQ("yes", get->GetResponseHeader("x-test"));

    auto post = WebRequest::Post(base_ + "/echo", "{\"a\":1}", "application/json");
    post->SetRequestHeader("X-Token", "t0k");
    post->SetTimeout(5000);
    post->SetConnectTimeout(2000);
    post->Send();
    Finish(*post);
    EXPECT_EQ("POST|t0k|{\"a\":1}", post->body());

    auto head = WebRequest::Head(base_ + "/hello");
    head->Send();
    Finish(*head);
    EXPECT_EQ(WebResult::Success, head->result());
    EXPECT_EQ("5", head->GetResponseHeader("Content-Length"));
    EXPECT_EQ("", head->body());

    auto missing = WebRequest::Get(base_ + "/missing");
    missing->Send();
    Finish(*missing);
    EXPECT_EQ(WebResult::ProtocolError, missing->result());
    EXPECT_EQ(404, missing->responseCode());

    // A server must not be able to send the client to its local files.
    auto redirected = WebRequest::Get(base_ + "/to-file");
    redirected->Send();
    Finish(*redirected);
    EXPECT_EQ(WebResult::ConnectionError, redirected->result());
}

TEST_F(WebRequestTest, StreamedBodyArrivesInBlocksThenAnEmptyOne) {
    auto request = WebRequest::Get(base_ + "/big");
    std::string received;
    int emptyBlocks = 0;
    long codeAtResponse = -1;
    bool responseBeforeData = false;
    request->SetOnResponse([&](WebRequest& r) {
        codeAtResponse = r.responseCode();
        responseBeforeData = received.empty();
    });
    request->SetOnData([&](std::string_view block) {
        if (block.empty()) ++emptyBlocks;
        received.append(block);
    });
    request->Send();
    Finish(*request);
    EXPECT_EQ(WebResult::Success, request->result());
    EXPECT_EQ(200, codeAtResponse);
    EXPECT_TRUE(responseBeforeData);
    EXPECT_EQ(1, emptyBlocks);
    EXPECT_TRUE(received == BigBody());
    EXPECT_TRUE(request->body().empty());
}

TEST_F(WebRequestTest, TimeOutAndAbortEndASilentServer) {
    auto slow = WebRequest::Get(base_ + "/slow");
    slow->SetTimeout(300);
    slow->Send();
    Finish(*slow);
    EXPECT_EQ(WebResult::ConnectionError, slow->result());
    EXPECT_TRUE(slow->timedOut());

    auto aborted = WebRequest::Get(base_ + "/slow");
    bool completed = false;
    slowArrived = false;
    aborted->Send([&](WebRequest&) { completed = true; });
    while (!slowArrived) std::this_thread::yield();
    aborted->Abort();
    Finish(*aborted);
    EXPECT_TRUE(completed);
    EXPECT_EQ(WebResult::Aborted, aborted->result());
}

TEST_F(WebRequestTest, LocalFilesReadByPathOrFileAddress) {
    auto folder = std::filesystem::path(::testing::TempDir()) / "engine-web files";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Version.txt") << "1.2.3";
    for (std::string url : {(folder / "Version.txt").string(), "file://" + (folder / "Version.txt").string()}) {
        if (url.rfind("file://", 0) == 0) url.replace(url.find(' '), 1, "%20");
        auto request = WebRequest::Get(url);
        request->Send();
        Finish(*request);
        EXPECT_EQ(WebResult::Success, request->result()) << url << ": " << request->error();
        EXPECT_EQ("1.2.3", request->body());
    }
    auto missing = WebRequest::Get((folder / "absent.txt").string());
    missing->Send();
    Finish(*missing);
    EXPECT_EQ(WebResult::ConnectionError, missing->result());
    EXPECT_FALSE(missing->error().empty());
}

// A self-signed certificate made for this test only.
struct SelfSigned {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(WebRequestTls, SelfSignedCertificateIsRefused) {
    SelfSigned identity;
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    ASSERT_EQ(1, SSL_CTX_use_certificate(context, identity.cert));
    ASSERT_EQ(1, SSL_CTX_use_PrivateKey(context, identity.key));
    std::atomic<bool> served{false};
    {
        LoopbackListener server([&](int fd) {
            SSL* ssl = SSL_new(context);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) {  // only a client that skipped the check gets here
                served = true;
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            ERR_clear_error();
        });
        auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(server.port()) + "/hello");
        request->SetTimeout(5000);
        request->Send();
        request->Wait();
        PumpMainThreadServices();
        EXPECT_EQ(WebResult::ConnectionError, request->result());
        EXPECT_NE(std::string::npos, request->error().find("certificate")) << request->error();
    }
    EXPECT_FALSE(served);
    SSL_CTX_free(context);
}

}  // namespace
}  // namespace engine
