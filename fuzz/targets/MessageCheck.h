#pragma once
// What a decoded server message must allow: its log line, and an encoding that decodes again.
#include <cstdint>
#include <string_view>

#include "protocol/MessageDump.h"
#include "protocol/Wire.h"

namespace fuzz {

// False when the body decoded but the message does not make it through the wire again.
inline bool DecodesSoundly(std::int32_t id, std::string_view body) {
    std::unique_ptr<protocol::Message> message;
    try {
        message = protocol::Wire::Decode(id, body);
    } catch (const protocol::WireError&) {
        return true;  // refused: the connection closes
    }
    if (!message) return true;  // no server message has the id: dropped
    (void)protocol::MessageDump::Dump(*message);
    const std::string again = protocol::Wire::Encode(*message);
    try {
        return protocol::Wire::Decode(id, again) != nullptr;
    } catch (const protocol::WireError&) {
        return false;
    }
}

}  // namespace fuzz
