/*
 * Sends requests through HttpMessage to a loopback server and checks which callback runs, what it
 * receives and what gets reported. A test starts its requests, pumps frames until a condition on
 * its own locals or on the request status holds, and then asserts. The callbacks capture those
 * locals by reference, so a test has to pump until its requests have ended before it returns. The
 * server's list of requests is shared through the fixture and read under its mutex.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "assets/remote/HttpMessage.h"
#include "foundation/LoopbackHttpFixture.h"

namespace {
using HttpMessageTest = LoopbackHttpTest;
using Status = OrbexHttp::WebRequestContextStatus;

// The request layer and the message each report a failure; the order of the two is not theirs to keep.
bool Has(const std::vector<std::string>& reports, const std::string& text) {
    // Matches part of a report anywhere in the list, so callers check the number of reports
    // separately.
    return std::any_of(reports.begin(), reports.end(), [&](const std::string& r) { return r.find(text) != std::string::npos; });
}
}  // namespace

TEST_F(HttpMessageTest, TextAndByteRepliesReachTheirCallbacks) {
    std::vector<std::string> texts;
    int errors = 0;
    auto post = HttpMessage::RequestHttp(Url("/echo"), "text/plain", HttpMethods::Post, HttpMessage::Bytes{'h', 'i'},
                                         [&](const std::string& t) { texts.push_back(t); }, [&](HttpMessage&) { ++errors; });
    auto get = HttpMessage::RequestHttp(Url("/empty"), HttpMethods::Get, std::nullopt,
                                        [&](const std::string& t) { texts.push_back("[" + t + "]"); },
                                        [&](HttpMessage&) { ++errors; });
    HttpMessage::Bytes whole;
    auto bytes = HttpMessage::RequestHttpReturnByte(Url("/echo"), HttpMethods::Put, false, HttpMessage::Bytes{'b'},
                                                    [&](const HttpMessage::Bytes& b) { whole = b; }, [&](HttpMessage&) { ++errors; });
    // The replies may come in any order, so the wait counts them and the checks below search for
    // them. The empty reply still counts, because its callback wraps it as "[]".
    FramesUntil([&] { return texts.size() == 2 && !whole.empty(); });
    EXPECT_EQ(errors, 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "echo:hi"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "[]"), texts.end());
    EXPECT_EQ(std::string(whole.begin(), whole.end()), "echo:b");
    EXPECT_EQ(post->RequestContext().Status(), Status::Finished);

    std::lock_guard lock(mutex);
    for (const auto& r : seen) {
        if (r.method == "GET") {
            // A GET whose body is std::nullopt must carry no length value, not even 0.
            EXPECT_EQ(r.Header("Content-Length"), "");
        }
        if (r.method == "POST") {
            EXPECT_EQ(r.Header("Content-Type"), "text/plain");
        }
    }
}

TEST_F(HttpMessageTest, ChunksArriveInOrderThenAnEmptyEnd) {
    std::mutex chunkMutex;
    std::vector<std::size_t> sizes;
    std::string body;
    int errors = 0;
    auto message = HttpMessage::RequestHttpReturnByte(
        Url("/big"), HttpMethods::Get, true, std::nullopt,
        [&](const HttpMessage::Bytes& b) {
            // Chunks may arrive on another thread than the one pumping frames, so both sides take
            // this lock.
            std::lock_guard lock(chunkMutex);
            sizes.push_back(b.size());
            body.append(b.begin(), b.end());
        },
        [&](HttpMessage&) { ++errors; });
    FramesUntil([&] { return message->RequestContext().Status() == Status::Finished; });
    std::lock_guard lock(chunkMutex);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 0u);
    // The empty chunk marks the end, so an empty one in mid-body would look like an early finish.
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 0u), 1);
    // No chunk exceeds 1048576 bytes, so 2500000 bytes need at least three filled chunks, for
    // example 1048576, 1048576 and 402848.
    for (auto s : sizes) EXPECT_LE(s, 1048576u);
    EXPECT_EQ(body, std::string(2500000, 'z'));
    EXPECT_EQ(errors, 0);
}

TEST_F(HttpMessageTest, ErrorsReportAndOnlyTheErrorCallbackRuns) {
    int responses = 0;
    std::vector<HttpRequest::WebStatus> errors;
    auto text = HttpMessage::RequestHttp(Url("/missing"), HttpMethods::Get, std::nullopt, [&](const std::string&) { ++responses; },
                                         [&](HttpMessage& m) { errors.push_back(m.RequestContext().ErrorStatus()); });
    FramesUntil([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], HttpRequest::WebStatus::ProtocolError);
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(Has(reports, "连接错误:"));
    EXPECT_TRUE(Has(reports, "请求错误:ProtocolError"));

    auto bytes = HttpMessage::RequestHttpReturnByte(Url("/missing"), HttpMethods::Get, false, std::nullopt,
                                                    [&](const HttpMessage::Bytes&) { ++responses; },
                                                    [&](HttpMessage& m) { errors.push_back(m.RequestContext().ErrorStatus()); });
    FramesUntil([&] { return errors.size() == 2; });
    EXPECT_EQ(Reports().size(), 3u);  // a byte request adds only the request report
    EXPECT_EQ(responses, 0);
}

TEST_F(HttpMessageTest, TimeOutAbandonsTheRequestAndIgnoresALateReply) {
    int responses = 0, errors = 0;
    auto message = HttpMessage::RequestHttp(Url("/hang"), HttpMethods::Get, std::nullopt, [&](const std::string&) { ++responses; },
                                            [&](HttpMessage&) { ++errors; });
    // Time is advanced only once the server has the request, so the time-out hits a transfer under
    // way.
    FramesUntil([&] {
        std::lock_guard lock(mutex);
        return !seen.empty();
    });
    // 99 steps of 0.1 s add 9.9 s and must not time out; the three below bring it to 10.2 s, past
    // the limit with a frame left for the hand-over.
    Frame(0.1, 99);
    EXPECT_EQ(errors, 0);
    // The request layer hands the time-out over at its next frame.
    Frame(0.1, 3);
    ASSERT_EQ(errors, 1);
    EXPECT_EQ(message->RequestContext().ErrorStatus(), HttpRequest::WebStatus::Timeout);
    EXPECT_EQ(message->RequestContext().ErrorText(), "连接超时！");
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(Has(reports, "连接错误:连接超时！"));
    EXPECT_TRUE(Has(reports, "请求错误:Timeout 连接超时！"));

    // The abandoned transfer ends on the transfer thread in its own time: wait for that end and
    // the frame that hands it over, so a late reply would have had its chance to arrive.
    release();
    const auto request = message->RequestContext().Request;
    ASSERT_TRUE(request);
    FramesUntil([&] { return request->isDone(); });
    // A step of zero length runs the hand-over without moving the game clock.
    Frame(0.0);
    EXPECT_EQ(responses, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message->RequestContext().Status(), Status::Error);
}
