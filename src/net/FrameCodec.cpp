/*
 * Builds an outgoing frame in one string sized up front: a 5-byte body gives 17 bytes, and 17 is
 * the length written.
 */
#include "net/FrameCodec.h"

namespace net {

std::string FrameCodec::Frame(std::int32_t id, std::int32_t seq, std::string_view body) {
    std::string frame(SEQ_HEAD_SIZE + body.size(), '\0');
    auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
    PutInt(bytes, static_cast<std::int32_t>(frame.size()));
    PutInt(bytes + 4, id);
    PutInt(bytes + 8, seq);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!body.empty()) std::memcpy(bytes + SEQ_HEAD_SIZE, body.data(), body.size());
    return frame;
}

}  // namespace net
