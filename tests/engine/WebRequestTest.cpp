/*
 * Runs the web client against small servers on the loopback address and checks results, callbacks
 * and refusals. A test sends a request, blocks until the transfer has ended, and then pumps the
 * main-thread services, which is the point where the completion callback runs. The fixture's
 * server picks its behaviour by path, including redirects and a path that stays silent. Two tests
 * start a further server of their own, to prove that nothing is sent in the clear and that an
 * unverified certificate ends the connection.
 */
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/ScratchFolder.h"
#include "engine/EngineServices.h"
#include "engine/LoopbackHttpServer.h"
#include "engine/WebRequest.h"
#include "foundation/LogCapture.h"

namespace engine {
namespace {

using loopback::HttpRequestSeen;
using loopback::LoopbackListener;
using loopback::ReadRequest;
using loopback::Reply;

// 3 MiB and 17 bytes, so the length is no round multiple of a block size. The letters repeat after
// 26 bytes, which does not divide a power of two: two swapped 16384-byte blocks would be 4 letters
// out of step and show up in a comparison.
std::string BigBody() {
    std::string body(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

// Owns the server that most tests talk to. Serve runs while the test thread is blocked in Wait, so
// what the two share must be atomic or set before the request goes out.
class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest()
        : server_([this](int fd) { Serve(fd); }), base_(server_.base()) {}

    void Serve(int fd) {
        HttpRequestSeen seen;
        // A connection that ends before a full request has been read gets no answer.
        if (!ReadRequest(fd, seen)) return;
        // Extra header lines must bring their own line ending, as the calls below show.
        auto reply = [&](const std::string& status, const std::string& body, const std::string& extra = {}) {
            Reply(fd, seen, status, body, extra);
        };
        if (seen.path == "/hello") {
            reply("200 OK", "hello", "X-Test: yes\r\n");
        } else if (seen.path == "/echo") {
            // Sends back what arrived, so one comparison covers method, header and body: a POST of
            // {"a":1} with token t0k yields POST|t0k|{"a":1}.
            reply("200 OK", seen.method + "|" + seen.Header("X-Token") + "|" + seen.body);
        } else if (seen.path == "/big") {
            reply("200 OK", BigBody());
        } else if (seen.path == "/to-file") {
            reply("302 Found", "", "Location: file:///etc/hostname\r\n");
        } else if (seen.path == "/to-plain") {
            reply("307 Temporary Redirect", "", "Location: " + plainTarget + "\r\n");
        } else if (seen.path == "/slow") {
            // Set before the wait, so a test can tell that its request has reached the server.
            slowArrived = true;
            pollfd p{fd, POLLIN, 0};
            // Sends nothing back. poll returns 0 after 20 ms without news, and the loop goes on;
            // it ends when the client closes the connection or the server is stopping, so the
            // handler cannot hold up shutdown for long.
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
    std::string plainTarget;  // where "/to-plain" sends the client; set before the listener serves it
    // Declared after the members that Serve uses, so it is built after them and destroyed before
    // them. base_ follows because it is initialised from the running server.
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
    // The server sent "X-Test", so header names are matched without regard to case.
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
    // The answer to HEAD states the length of "hello" but carries no body.
    EXPECT_EQ("5", head->GetResponseHeader("Content-Length"));
    EXPECT_EQ("", head->body());

    auto missing = WebRequest::Get(base_ + "/missing");
    missing->Send();
    Finish(*missing);
    // An HTTP error status is a result of its own, apart from a failed connection, and the code
    // stays readable.
    EXPECT_EQ(WebResult::ProtocolError, missing->result());
    EXPECT_EQ(404, missing->responseCode());

    // A server must not be able to send the client to its local files.
    auto redirected = WebRequest::Get(base_ + "/to-file");
    redirected->Send();
    Finish(*redirected);
    EXPECT_EQ(WebResult::ConnectionError, redirected->result());
}

// Whatever a plain-http address or redirect names, nothing reaches it, and the log names it
// without the query that may hold a token.
TEST_F(WebRequestTest, PlainHttpAddressesAndRedirectsAreRefusedBeforeAnythingIsSent) {
    // Counted on the server's side and read by the test, hence atomic; declared before the
    // listener so that it outlives it.
    std::atomic<int> plainRequests{0};
    LoopbackListener plain(
        [&](int fd) {
            HttpRequestSeen seen;
            if (!ReadRequest(fd, seen)) return;
            ++plainRequests;
            Reply(fd, seen, "200 OK", "in the clear");
        },
        loopback::Transport::Plain);
    const std::string plainBase = "http://127.0.0.1:" + std::to_string(plain.port());
    // Must be set before the redirect case runs, because Serve reads it when "/to-plain" is
    // requested.
    plainTarget = plainBase + "/login?token=secret";
    struct Case {
        const char* name;
        std::string url;
        std::string named;  // what the log line names
    };
    // The first two are refused by their own address, the third after an https answer has pointed
    // to http. The upper-case scheme shows that the check ignores case.
    const Case cases[] = {
        {"a plain address", plainBase + "/files.xml?token=secret", plainBase + "/files.xml"},
        {"an upper-case scheme", "HTTP://127.0.0.1:" + std::to_string(plain.port()) + "/a", "HTTP://127.0.0.1"},
        {"a redirect from https to http", base_ + "/to-plain", plainBase + "/login"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the count of errors starts from zero.
        LogCapture log;
        auto post = WebRequest::Post(c.url, "token=secret", "application/x-www-form-urlencoded");
        bool completed = false;
        post->Send([&](WebRequest&) { completed = true; });
        Finish(*post);
        // A refused request still completes through its callback, so a caller waiting for it is
        // not left hanging.
        EXPECT_TRUE(completed) << c.name;
        EXPECT_EQ(WebResult::ConnectionError, post->result()) << c.name;
        const auto errors = log.Of(LogType::Error);
        ASSERT_EQ(1u, errors.size()) << c.name;
        EXPECT_NE(std::string::npos, errors[0].find(c.named)) << c.name << ": " << errors[0];
        // "secret" is in the query and also in the posted body; neither may reach the log.
        EXPECT_EQ(std::string::npos, errors[0].find("secret")) << c.name << ": " << errors[0];
        EXPECT_NE(std::string::npos, post->error().find("not https")) << c.name << ": " << post->error();
    }
    EXPECT_EQ(0, plainRequests.load());
}

// With a data callback the body goes out in blocks and is not kept in the request. The response
// callback comes before the first block, and a single empty block marks the end.
TEST_F(WebRequestTest, StreamedBodyArrivesInBlocksThenAnEmptyOne) {
    auto request = WebRequest::Get(base_ + "/big");
    std::string received;
    int emptyBlocks = 0;
    // Starts at a value that is no status code, so the check for 200 also proves that the callback
    // ran.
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
    // Compares inside EXPECT_TRUE, so a mismatch does not print two bodies of 3 MiB.
    EXPECT_TRUE(received == BigBody());
    EXPECT_TRUE(request->body().empty());
}

TEST_F(WebRequestTest, TimeOutAndAbortEndASilentServer) {
    auto slow = WebRequest::Get(base_ + "/slow");
    slow->SetTimeout(300);
    slow->Send();
    Finish(*slow);
    EXPECT_EQ(WebResult::ConnectionError, slow->result());
    // Tells a time-out apart from other failures that share the ConnectionError result.
    EXPECT_TRUE(slow->timedOut());

    auto aborted = WebRequest::Get(base_ + "/slow");
    bool completed = false;
    // The first request has left this set. Without the reset the wait below would end at once, and
    // Abort could come before the request had reached the server.
    slowArrived = false;
    aborted->Send([&](WebRequest&) { completed = true; });
    while (!slowArrived) std::this_thread::yield();
    aborted->Abort();
    Finish(*aborted);
    EXPECT_TRUE(completed);
    EXPECT_EQ(WebResult::Aborted, aborted->result());
}

TEST_F(WebRequestTest, LocalFilesReadByPathOrFileAddress) {
    // The space in the folder's name is there for the file address, which has to carry it as %20.
    ScratchFolder scratch("engine-web files");
    const auto folder = scratch.path();
    std::ofstream(folder / "Version.txt") << "1.2.3";
    for (std::string url : {(folder / "Version.txt").string(), "file://" + (folder / "Version.txt").string()}) {
        // Replaces the first space only and throws if there is none, so it depends on the name
        // given to the scratch folder.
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
    // The validity starts now and lasts 3600 seconds. Subject and issuer are the same name, and
    // the certificate is signed with its own key. Signing comes last because the signature covers
    // the fields set before it.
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
        // The certificate holds its own reference to the key, so both are released here.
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
        // The listener passes on the bare socket, and the handler runs the TLS handshake itself
        // with the self-signed identity.
        LoopbackListener server(
            [&](int fd) {
                SSL* ssl = SSL_new(context);
                SSL_set_fd(ssl, fd);
                if (SSL_accept(ssl) == 1) {  // only a client that skipped the check gets here
                    served = true;
                    SSL_shutdown(ssl);
                }
                SSL_free(ssl);
                // A refused handshake leaves entries in this thread's OpenSSL error queue, which
                // later calls on the thread could mistake for their own.
                ERR_clear_error();
            },
            loopback::Transport::Plain);
        auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(server.port()) + "/hello");
        request->SetTimeout(5000);
        request->Send();
        request->Wait();
        PumpMainThreadServices();
        EXPECT_EQ(WebResult::ConnectionError, request->result());
        EXPECT_NE(std::string::npos, request->error().find("certificate")) << request->error();
    }
    // Read after the inner block has destroyed the listener. The context is freed after that too,
    // since the handler creates its SSL objects from it.
    EXPECT_FALSE(served);
    SSL_CTX_free(context);
}

}  // namespace
}  // namespace engine
