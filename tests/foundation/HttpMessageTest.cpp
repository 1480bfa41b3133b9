/*
 * Runs HttpMessage and CoolHttpWebRequest against a real loopback server and checks which
 * callbacks run, what they receive and what is reported. Requests travel on real threads while the
 * test drives frames, so FramesUntil alternates a frame with a yield until the expected result
 * shows. The server's handler, the exception hook and the test share seen, reports and released
 * under one mutex. Game time moves only where a test passes a frame length above zero, which keeps
 * the time-out under the test's control.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "foundation/FoundationFixture.h"
#include "engine/LoopbackHttpServer.h"
#include "foundation/CoolHttpWebRequest.h"
#include "foundation/HttpMessage.h"
#include "foundation/LogCapture.h"

namespace {

// A loopback server whose reply the test picks per path; "/hang" answers only once released.
class HttpMessageTest : public FoundationTest {
protected:
    // Exceptions that the code under test reports are kept as text, so tests can compare their
    // number, order and wording.
    HttpMessageTest() {
        ThreadRun::Initialize();
        EventHelper::OnException = [this](std::exception_ptr e) {
            std::lock_guard lock(mutex);
            reports.push_back(EventHelper::ExceptionText(e));
        };
    }
    // Wakes a handler still waiting in "/hang" before the members are destroyed; otherwise it
    // would wait on a signal that nobody gives any more.
    ~HttpMessageTest() override {
        release();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(server.port()) + path; }

    // Frames without game time passing, until the condition holds.
    template <class F>
    void FramesUntil(F done) {
        // The bound turns a reply that never comes into a failed assertion instead of an endless
        // loop. Frames of length 0 keep the request's own time-out from running out meanwhile.
        for (int i = 0; i < 200000 && !done(); ++i) {
            Frame(0.0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done());
    }

    // The flag is set under the lock the waiting handler uses for its check, so the wake-up can't
    // fall between check and wait. It stays set, so later "/hang" requests are answered at once.
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        releasedSignal.notify_all();
    }

    std::vector<std::string> Reports() {
        std::lock_guard lock(mutex);
        return reports;
    }

    std::mutex mutex;
    std::condition_variable releasedSignal;
    bool released = false;
    std::vector<std::string> reports;
    std::vector<loopback::HttpRequestSeen> seen;

    // Declared last, so it is built after and destroyed before the mutex, signal and vectors its
    // handler uses.
    loopback::LoopbackListener server{[this](int fd) {
        loopback::HttpRequestSeen request;
        if (!loopback::ReadRequest(fd, request)) return;
        {
            std::unique_lock lock(mutex);
            // Recorded before the wait, so a test can tell that "/hang" has arrived while its
            // reply is still held back. The wait gives up the mutex, which keeps Reports and other
            // requests from blocking.
            seen.push_back(request);
            if (request.path == "/hang") releasedSignal.wait(lock, [&] { return released; });
        }
        if (request.path == "/missing") return loopback::Reply(fd, request, "404 Not Found", "gone");
        if (request.path == "/big") return loopback::Reply(fd, request, "200 OK", std::string(2500000, 'z'));
        if (request.path == "/empty") return loopback::Reply(fd, request, "200 OK", "");
        loopback::Reply(fd, request, "200 OK", "echo:" + request.body);
    }};
};

}  // namespace

TEST_F(HttpMessageTest, TextAndByteRepliesReachTheirCallbacks) {
    std::vector<std::string> texts;
    int errors = 0;
    // A request with a content type and body, one with neither, and a byte request with chunking
    // off run side by side. The tests below search the texts instead of indexing them, because
    // either reply may come first.
    auto post = HttpMessage::RequestHttp(Url("/echo"), "text/plain", HttpMethods::Post, HttpBytes{'h', 'i'},
                                         [&](const std::string& t) { texts.push_back(t); }, [&](HttpMessage&) { ++errors; });
    auto get = HttpMessage::RequestHttp(Url("/empty"), HttpMethods::Get, std::nullopt,
                                        [&](const std::string& t) { texts.push_back("[" + t + "]"); },
                                        [&](HttpMessage&) { ++errors; });
    HttpBytes whole;
    auto bytes = HttpMessage::RequestHttpReturnByte(Url("/echo"), HttpMethods::Put, false, HttpBytes{'b'},
                                                    [&](const HttpBytes& b) { whole = b; }, [&](HttpMessage&) { ++errors; });
    FramesUntil([&] { return texts.size() == 2 && !whole.empty(); });
    EXPECT_EQ(errors, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "echo:hi"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[]"), texts.end());
    EXPECT_EQ(std::string(whole.begin(), whole.end()), "echo:b");
    EXPECT_EQ(post->RequestContext().Status(), WebRequestStatus::Finished);

    // The mutex is not recursive: calling Reports() or release() while this lock is held would
    // deadlock.
    std::lock_guard lock(mutex);
    for (const auto& r : seen) {
        // A request created with nullopt as its body sends no Content-Length header at all, not
        // one of 0.
        if (r.method == "GET") {
            EXPECT_EQ(r.Header("Content-Length"), "");
        }
        if (r.method == "POST") {
            EXPECT_EQ(r.Header("Content-Type"), "text/plain");
        }
    }
}

TEST_F(HttpMessageTest, ChunksArriveInOrderThenAnEmptyEnd) {
    // The chunk callback and the test both lock this, so the callback may run on a thread other
    // than the test's.
    std::mutex chunkMutex;
    std::vector<std::size_t> sizes;
    std::string body;
    int errors = 0;
    auto message = HttpMessage::RequestHttpReturnByte(
        Url("/big"), HttpMethods::Get, true, std::nullopt,
        [&](const HttpBytes& b) {
            std::lock_guard lock(chunkMutex);
            sizes.push_back(b.size());
            body.append(b.begin(), b.end());
        },
        [&](HttpMessage&) { ++errors; });
    // Waits for the status and not for a byte count, because the empty end chunk adds no bytes and
    // would be missed.
    FramesUntil([&] { return message->RequestContext().Status() == WebRequestStatus::Finished; });
    std::lock_guard lock(chunkMutex);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 0u);
    // Exactly one empty chunk, and it is the last: a receiver can take size 0 as the end of the
    // body.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 0u), 1);
    for (auto s : sizes) EXPECT_LE(s, WebRequestContext::MaxChunk);
    EXPECT_EQ(body, std::string(2500000, 'z'));
    EXPECT_EQ(errors, 0);
}

TEST_F(HttpMessageTest, ErrorsReportAndOnlyTheErrorCallbackRuns) {
    int responses = 0;
    std::vector<WebExceptionStatus> errors;
    auto text = HttpMessage::RequestHttp(Url("/missing"), HttpMethods::Get, std::nullopt, [&](const std::string&) { ++responses; },
                                         [&](HttpMessage& m) { errors.push_back(m.RequestContext().ErrorStatus()); });
    FramesUntil([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], WebExceptionStatus::ProtocolError);
    // A failed text request reports twice, first the connection error and then the request error
    // with its status name. The byte request below adds one, which makes three.
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("连接错误:"), std::string::npos);
    EXPECT_NE(reports[1].find("请求错误:ProtocolError"), std::string::npos);

    auto bytes = HttpMessage::RequestHttpReturnByte(Url("/missing"), HttpMethods::Get, false, std::nullopt,
                                                    [&](const HttpBytes&) { ++responses; },
                                                    [&](HttpMessage& m) { errors.push_back(m.RequestContext().ErrorStatus()); });
    FramesUntil([&] { return errors.size() == 2; });
    EXPECT_EQ(Reports().size(), 3u);  // a byte request adds only the request report
    EXPECT_EQ(responses, 0);
}

TEST_F(HttpMessageTest, TimeOutAbandonsTheRequestAndIgnoresALateReply) {
    int responses = 0, errors = 0;
    auto message = HttpMessage::RequestHttp(Url("/hang"), HttpMethods::Get, std::nullopt, [&](const std::string&) { ++responses; },
                                            [&](HttpMessage&) { ++errors; });
    // The request must have reached the server before game time moves, so that the time-out hits
    // one in flight. The lock ends with each check, leaving the handler free to record the
    // request.
    FramesUntil([&] {
        std::lock_guard lock(mutex);
        return !seen.empty();
    });
    // 99 frames of 0.1 s make 9.9 s, just short of the 10 s default. Two more make 10.1 s, so
    // rounding in the sum can't decide the result.
    Frame(0.1, 99);
    EXPECT_EQ(errors, 0);
    Frame(0.1, 2);
    ASSERT_EQ(errors, 1);
    EXPECT_EQ(message->RequestContext().ErrorStatus(), WebExceptionStatus::Timeout);
    EXPECT_EQ(message->RequestContext().ErrorText(), "连接超时！");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("连接错误:连接超时！"), std::string::npos);
    EXPECT_NE(reports[1].find("请求错误:Timeout 连接超时！"), std::string::npos);

    // The held reply goes out only now. The frames give it time to arrive, and neither callback
    // may run again nor the Error status change.
    release();
    for (int i = 0; i < 200; ++i) Frame(0.0);
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message->RequestContext().Status(), WebRequestStatus::Error);
}

TEST_F(HttpMessageTest, CoolRequestPostsOnceWhenCreatedAndLogsTheReply) {
    // This call blocks and returns the reply itself, so no frames are needed. The handler records
    // a request before answering it, so seen already holds the entry.
    EXPECT_EQ(CoolHttpWebRequest::GetResponseData("a=1", Url("/echo")), "echo:a=1");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // An error status does not throw: its body comes back with an "H" in front, "gone" as "Hgone".
    // Only a failed connection or an unusable address throws.
    EXPECT_EQ(CoolHttpWebRequest::GetResponseData("", Url("/missing")), "Hgone");
    EXPECT_THROW(CoolHttpWebRequest::GetResponseData("x", "http://127.0.0.1:1/"), std::runtime_error);
    // The built-in address is only a marker and never read as a local path.
    EXPECT_THROW(CoolHttpWebRequest::GetResponseData("x", "协商好的Url地址x"), std::invalid_argument);

    LogCapture log;
    auto* holder = engine::SceneObject::Create("cool");
    // Kept inactive while the component is added, so that its address and json are set before
    // activation starts the request.
    holder->SetActive(false);
    auto* cool = holder->AddComponent<CoolHttpWebRequest>();
    cool->serviceUrl = Url("/q?");
    cool->json = "b=2";
    holder->SetActive(true);
    // The json travels twice: as the body, which the server echoes, and appended to the address,
    // so "/q?" becomes "/q?b=2". The reply is logged as an error entry.
    EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"echo:b=2"}));
    EXPECT_EQ(seen.back().path, "/q?b=2");
}
