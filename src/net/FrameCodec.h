// The frame format both servers speak, in both directions: a 32-bit big-endian length that counts
// itself, a 32-bit id, a 32-bit sequence number, then the body. The assembler cuts a byte stream
// into frame payloads whatever the receive boundaries are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// A byte stream that is not a sequence of frames; the connection carrying it is closed.
class FrameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FrameCodec {
public:
    // Largest accepted frame, counted after the length field.
    static constexpr std::int32_t MAX_BUFF_SIZE = 262144;
    // Length, id and sequence number.
    static constexpr std::int32_t SEQ_HEAD_SIZE = 12;

    static void PutInt(std::uint8_t* at, std::int32_t value) {
        auto v = static_cast<std::uint32_t>(value);
        at[0] = static_cast<std::uint8_t>(v >> 24);
        at[1] = static_cast<std::uint8_t>(v >> 16);
        at[2] = static_cast<std::uint8_t>(v >> 8);
        at[3] = static_cast<std::uint8_t>(v);
    }
    static std::int32_t GetInt(const std::uint8_t* at) {
        return static_cast<std::int32_t>((std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
                                         (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]});
    }

    // One whole frame: header and body in one array, ready for one write.
    static std::string Frame(std::int32_t id, std::int32_t seq, std::string_view body);
};

// Reassembly of frame payloads (everything after the length field). Owned by one receiving thread.
class FrameAssembler {
public:
    // Calls onPayload(span of L - 4 bytes) for every complete frame in arrival order; bytes of a
    // partial frame, its length field included, wait for the next call. A length field that cannot
    // start a frame (below 5, or a payload above MAX_BUFF_SIZE) throws FrameError; the caller's
    // exception from onPayload passes through. Either way the stream is unusable afterwards.
    template <class OnPayload>
    void Feed(const std::uint8_t* data, std::size_t size, OnPayload&& onPayload) {
        if (!buffer_.empty()) {
            // A frame begun in an earlier call is completed with only the bytes it still lacks, so
            // that the rest of this call's bytes are cut where they stand instead of being copied
            // behind the partial frame first.
            if (buffer_.size() < 4) {
                const std::size_t take = std::min(4 - buffer_.size(), size);
                buffer_.insert(buffer_.end(), data, data + take);
                data += take;
                size -= take;
                if (buffer_.size() < 4) return;
            }
            const std::size_t whole = 4 + static_cast<std::size_t>(PayloadLength(buffer_.data()));
            const std::size_t take = std::min(whole - buffer_.size(), size);
            buffer_.insert(buffer_.end(), data, data + take);
            data += take;
            size -= take;
            if (buffer_.size() < whole) return;
            onPayload(std::span<const std::uint8_t>(buffer_.data() + 4, whole - 4));
            buffer_.clear();
        }
        // The common case: whole frames straight from the receive buffer, only a tail is copied.
        std::size_t used = Cut(data, size, onPayload);
        buffer_.assign(data + used, data + size);
    }

    // Forgets any partial frame (a new connection starts from a clean stream).
    void Reset() {
        buffer_.clear();
        buffer_.shrink_to_fit();
    }
    std::size_t Buffered() const { return buffer_.size(); }

private:
    template <class OnPayload>
    static std::size_t Cut(const std::uint8_t* data, std::size_t size, OnPayload& onPayload) {
        std::size_t at = 0;
        while (size - at >= 4) {
            const std::int32_t payload = PayloadLength(data + at);
            if (size - at - 4 < static_cast<std::size_t>(payload)) break;
            onPayload(std::span<const std::uint8_t>(data + at + 4, static_cast<std::size_t>(payload)));
            at += 4 + static_cast<std::size_t>(payload);
        }
        return at;
    }

    // The payload length of the frame whose length field is at head; refused when no frame can
    // have it.
    static std::int32_t PayloadLength(const std::uint8_t* head) {
        const std::int32_t length = FrameCodec::GetInt(head);
        if (length < 5) throw FrameError("frame length below the header: " + std::to_string(length));
        const std::int32_t payload = length - 4;
        if (payload > FrameCodec::MAX_BUFF_SIZE) throw FrameError(" read msg, Too long package length!");
        return payload;
    }

    std::vector<std::uint8_t> buffer_;
};

}  // namespace net
