/*
 * Feeds byte streams to FrameAssembler in different pieces and checks the payloads it hands to its
 * callback. One case cuts the same three frames at varying places and compares each result with
 * that of a single feed. The other probes the smallest and largest length a frame may announce.
 * Frames and length fields are built with FrameCodec, so both sides share one byte order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/FrameCodec.h"

using net::FrameAssembler;
using net::FrameCodec;

namespace {
// The cuts are ascending offsets from the start of the stream, not piece lengths: {3, 5} on ten
// bytes feeds 3, 2 and 5 bytes. The final feed delivers the rest, so no cuts means one piece.
std::vector<std::string> feedInPieces(const std::string& stream, const std::vector<std::size_t>& cuts) {
    FrameAssembler assembler;
    std::vector<std::string> payloads;
    std::size_t from = 0;
    auto feed = [&](std::size_t to) {
        assembler.Feed(reinterpret_cast<const std::uint8_t*>(stream.data()) + from, to - from,
                       [&](std::span<const std::uint8_t> p) { payloads.emplace_back(p.begin(), p.end()); });
        from = to;
    };
    for (std::size_t cut : cuts) feed(cut);
    feed(stream.size());
    return payloads;
}

std::string lengthField(std::int32_t length) {
    std::string bytes(4, '\0');
    FrameCodec::PutInt(reinterpret_cast<std::uint8_t*>(bytes.data()), length);
    return bytes;
}
}  // namespace

TEST(FrameAssemblerTest, FramesCutAtEveryByteBoundaryComeOutWholeAndInOrder) {
    std::string stream = FrameCodec::Frame(1110, 1, "\x08\x01") + FrameCodec::Frame(1105, 57, "") +
                         FrameCodec::Frame(3212, 2, std::string(300, 'x'));
    std::vector<std::string> whole = feedInPieces(stream, {});
    ASSERT_EQ(whole.size(), 3u);
    // The payload starts behind the length field: the message id comes first and the sequence
    // number follows at offset 4.
    EXPECT_EQ(FrameCodec::GetInt(reinterpret_cast<const std::uint8_t*>(whole[1].data()) + 4), 57);
    for (std::size_t cut = 1; cut < stream.size(); ++cut) EXPECT_EQ(feedInPieces(stream, {cut}), whole) << "cut at " << cut;
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i < stream.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(feedInPieces(stream, everyByte), whole);
}

TEST(FrameAssemblerTest, LengthFieldsOutsideTheFrameLimitsAreRefused) {
    struct Case {
        // The length counts its own four bytes, so MAX_BUFF_SIZE + 4 announces the largest
        // payload, and 4 would announce an empty one, which is refused.
        std::int32_t length;
        bool accepted;
    } cases[] = {{FrameCodec::MAX_BUFF_SIZE + 4, true}, {FrameCodec::MAX_BUFF_SIZE + 5, false}, {4, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        FrameAssembler assembler;
        std::string head = lengthField(c.length);
        // Shared by the callbacks below, so a frame delivered too early, from the length field
        // alone, would also upset the count of 1.
        int frames = 0;
        auto feed = [&] {
            assembler.Feed(reinterpret_cast<const std::uint8_t*>(head.data()), head.size(), [&](auto) { ++frames; });
        };
        if (c.accepted) {
            EXPECT_NO_THROW(feed()) << c.length;
            std::string body(static_cast<std::size_t>(c.length - 4), 'b');
            assembler.Feed(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), [&](auto p) {
                ++frames;
                EXPECT_EQ(p.size(), body.size());
            });
            EXPECT_EQ(frames, 1);
        } else {
            EXPECT_THROW(feed(), net::FrameError) << c.length;
            // The same length field in two pieces, behind a whole frame: refused once it is whole.
            FrameAssembler split;
            const std::string stream = FrameCodec::Frame(1105, 1, "") + head;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(stream.data());
            // Stops two bytes into the second length field: the whole frame must come out, and the
            // half-read length must not be judged yet.
            split.Feed(bytes, stream.size() - 2, [&](auto) { ++frames; });
            EXPECT_EQ(frames, 1) << c.length;
            EXPECT_THROW(split.Feed(bytes + stream.size() - 2, 2, [&](auto) { ++frames; }), net::FrameError) << c.length;
        }
    }
}
