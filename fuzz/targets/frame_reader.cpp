// The receive path of a connection: a byte stream cut into frames whatever the receive boundaries,
// each frame's body decoded as the message its id names.
#include <algorithm>

#include "FuzzTarget.h"
#include "net/FrameCodec.h"
#include "net/MsgHandler.h"
#include "targets/MessageCheck.h"

namespace {

// The id and sequence number after the length field.
constexpr std::size_t kHead = net::FrameCodec::SEQ_HEAD_SIZE - 4;

bool Run(fuzz::Input input) {
    // The first byte is the size of each receive (1 to 256 bytes), the rest the stream.
    const std::size_t chunk = fuzz::TakeNumber(input, 1) + 1;
    net::FrameAssembler assembler;
    bool sound = true;
    try {
        for (std::size_t at = 0; at < input.size(); at += chunk) {
            const auto part = input.subspan(at, std::min(chunk, input.size() - at));
            assembler.Feed(part.data(), part.size(), [&](std::span<const std::uint8_t> payload) {
                if (payload.size() < kHead) throw net::FrameError("frame below its header");
                const std::int32_t id = net::FrameCodec::GetInt(payload.data());
                const std::string_view body(reinterpret_cast<const char*>(payload.data()) + kHead, payload.size() - kHead);
                sound = sound && fuzz::DecodesSoundly(id, body);
            });
        }
    } catch (const net::FrameError&) {
        return sound;  // the stream is closed
    }
    // Only a partial frame may wait, and never one longer than the largest frame.
    return sound && assembler.Buffered() < 4u + net::FrameCodec::MAX_BUFF_SIZE;
}

const fuzz::Registration registration{"frame_reader", &fuzz::QuietLog, &Run};

}  // namespace
