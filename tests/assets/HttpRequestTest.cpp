/*
 * Runs requests through the manager against a content server that can be told to fail, and checks
 * the statuses they pass through. Start hands over a context and records its status changes; the
 * transfer then proceeds by itself, and its outcome reaches the context when a frame runs. Tests
 * therefore wait for the transfer first and step frames after that, except where the game clock
 * itself is under test. The closing test needs no server and drives the status rules of a bare
 * context.
 */
#include <string>
#include <vector>

#include "assets/remote/HttpRequestManager.h"
#include "assets/ContentFixture.h"

namespace {

using contentserver::Fault;
using HttpRequest::WebStatus;
using OrbexHttp::HttpRequestManager;
using OrbexHttp::WebRequestContext;
using Status = OrbexHttp::WebRequestContextStatus;

// Contexts from Start hold a callback that writes to this fixture, so none may change status after
// the fixture is destroyed.
class HttpRequestTest : public ContentTest {
protected:
    // Sets the callback before the request goes in, since Init is reported from within Request.
    // The timeout is in milliseconds.
    std::shared_ptr<WebRequestContext> Start(const std::string& path, int timeout = 10000) {
        auto context = std::make_shared<WebRequestContext>();
        context->RequestData.URL = Url(path);
        context->RequestData.Timeout = timeout;
        context->OnStatusChange = [this](WebRequestContext& c) { seen.push_back(c.Status()); };
        HttpRequestManager::Instance().Request(context);
        return context;
    }
    // Lets the transfer end, then runs the frame that delivers it.
    void Settle(const std::shared_ptr<WebRequestContext>& context) {
        if (context->Request) context->Request->Wait();
        Frame();
    }
    static std::string Text(const HttpRequest::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

    std::vector<Status> seen;
};

TEST_F(HttpRequestTest, DeliversResponseThenFinishedInOneFrameWithTheBody) {
    std::string body(3 * 1048576 + 11, 'x');  // more than one read buffer
    // One differing byte near the start makes a misplaced block visible, which a body of equal
    // bytes would hide.
    body[7] = 'y';
    Serve("files_inner.xml", body);
    auto context = Start("/files_inner.xml");
    EXPECT_EQ((std::vector<Status>{Status::Init, Status::WaitResponse}), seen);
    Settle(context);
    EXPECT_EQ((std::vector<Status>{Status::Init, Status::WaitResponse, Status::Response, Status::Finished}), seen);
    EXPECT_EQ(body, Text(context->ResponseData().Bytes));
    EXPECT_EQ(Url("/files_inner.xml"), context->ResponseData().ResponseUri);
    EXPECT_FALSE(HttpRequestManager::Instance().IsRegistered(context));
    // The read buffer must be back in the shared pool; other tests may have left more there, hence
    // at least one.
    EXPECT_GE(HttpRequest::HttpRequestBytesPool::Instance().FreeCount(), 1u);
    EXPECT_TRUE(reports.empty());
}

TEST_F(HttpRequestTest, EveryFailureEndsInOneErrorAndIsReported) {
    struct Case {
        Fault fault;
        WebStatus status;
    };
    const Case cases[] = {
        {Fault::NotFound, WebStatus::ProtocolError},
        {Fault::ServerError, WebStatus::ProtocolError},
        {Fault::Cut, WebStatus::ReceiveFailure},
        {Fault::Truncated, WebStatus::ReceiveFailure},
    };
    Serve("a.pkz", std::string(4096, 'a'));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        server->SetFault("/a.pkz", c.fault);
        seen.clear();
        reports.clear();
        auto context = Start("/a.pkz");
        Settle(context);
        // The extra frame would bring out a second Error or a late Finished.
        Frame();
        EXPECT_EQ(Status::Error, context->Status());
        EXPECT_EQ(c.status, context->ErrorStatus());
        EXPECT_EQ(0, std::count(seen.begin(), seen.end(), Status::Finished));
        EXPECT_EQ(1, std::count(seen.begin(), seen.end(), Status::Error));
        EXPECT_TRUE(context->ResponseData().Bytes.empty());
        EXPECT_TRUE(Reported(std::string("请求错误:") + HttpRequest::WebStatusName(c.status)));
    }
}

TEST_F(HttpRequestTest, AServerThatNeverAnswersTimesOutOnTheGameClock) {
    Serve("Version.txt", "{}");
    server->SetFault("/Version.txt", Fault::Stall);
    auto context = Start("/Version.txt", 2000);
    // 1.5 s of game time stays under the 2000 ms limit; ten more steps make 2.5 s and exceed it.
    Frame(0.1, 15);
    EXPECT_EQ(Status::WaitResponse, context->Status());
    Frame(0.1, 10);
    EXPECT_EQ(Status::Error, context->Status());
    EXPECT_EQ(WebStatus::Timeout, context->ErrorStatus());
    EXPECT_EQ("连接超时！", context->ErrorText());
    EXPECT_TRUE(Reported("请求错误:Timeout 连接超时！"));
    context->Request->Wait();  // abandoned: the transfer was stopped
    Frame();
    EXPECT_EQ((std::vector<Status>{Status::Init, Status::WaitResponse, Status::Error}), seen);
}

TEST_F(HttpRequestTest, ABodyThatStallsEndsByInactivity) {
    Serve("big.pkz", std::string(200000, 'b'));
    server->SetFault("/big.pkz", Fault::StallBody);
    // Settle runs no frame while it waits, so the limit that ends this request is the one inside
    // the transfer, in real time.
    auto context = Start("/big.pkz", 1000);
    Settle(context);  // curl gives up after a second without a byte
    Frame();
    EXPECT_EQ(Status::Error, context->Status());
    EXPECT_EQ(WebStatus::Timeout, context->ErrorStatus());
}

TEST_F(HttpRequestTest, StreamedBlocksEndEmptyAndLeaveTheBodyEmpty) {
    std::string body(1048576 + 5000, 'z');
    Serve("s.bytes", body);
    // Built by hand because the block callback has to be in place before the request starts.
    auto context = std::make_shared<WebRequestContext>();
    context->RequestData.URL = Url("/s.bytes");
    context->IsActiveOnReadBytes = true;
    std::vector<std::string> blocks;
    std::mutex mutex;
    context->OnReadBytes = [&](const HttpRequest::Bytes& block) {
        std::lock_guard lock(mutex);
        blocks.push_back(Text(block));
    };
    HttpRequestManager::Instance().Request(context);
    Settle(context);
    ASSERT_EQ(Status::Finished, context->Status());
    EXPECT_TRUE(context->ResponseData().Bytes.empty());
    // 1053576 bytes come as 1048576, then 5000, then the empty end block.
    ASSERT_EQ(3u, blocks.size());
    EXPECT_EQ(1048576u, blocks[0].size());
    EXPECT_TRUE(blocks.back().empty());
    EXPECT_EQ(body, blocks[0] + blocks[1]);
}

TEST_F(HttpRequestTest, StopAfterResponseEndsStoppedWithoutFinished) {
    Serve("x.pkz", "hello");
    auto context = Start("/x.pkz");
    context->Request->Wait();
    // The transfer has ended but no frame has delivered it, so the stop must discard a response
    // that is already waiting.
    HttpRequestManager::Instance().StopResponse(context);
    Frame();
    Frame();
    EXPECT_EQ((std::vector<Status>{Status::Init, Status::WaitResponse, Status::StopResponse}), seen);
}

TEST_F(HttpRequestTest, AnUntrustedCertificateIsRefused) {
    engine::WebRequest::SetTrustedAuthorityFile("");
    Serve("x.pkz", "hello");
    auto context = Start("/x.pkz");
    Settle(context);
    EXPECT_EQ(Status::Error, context->Status());
    EXPECT_EQ(WebStatus::ConnectFailure, context->ErrorStatus());
}

TEST(WebRequestContextTest, StatusOnlyMovesForward) {
    WebRequestContext context;
    context.SetStatus(Status::Init);
    context.SetError(WebStatus::ConnectFailure, "down");
    context.SetStatus(Status::Response);
    EXPECT_EQ(Status::Error, context.Status());

    WebRequestContext done;
    done.SetStatus(Status::Finished);
    // An error after Finished leaves the status alone but still stores its code and text, so
    // readers must look at the status first.
    done.SetError(WebStatus::ReceiveFailure, "late");
    EXPECT_EQ(Status::Finished, done.Status());
    EXPECT_EQ(WebStatus::ReceiveFailure, done.ErrorStatus());
    EXPECT_EQ("late", done.ErrorText());
}

}  // namespace
