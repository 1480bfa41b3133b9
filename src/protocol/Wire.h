// Frame bodies: the schema's classes to bytes and back, by the wire rules the servers expect
// where they differ from protoc's own behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "protocol/MsgCatalog.h"

namespace protocol {

// A body that is not a well-formed encoding of the class its frame id names.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Wire {
public:
    // The body of a message. Required numbers, floats and bools are always on the wire, also
    // when never written (as 0, 0.0, false): the message is first made to hold them, which no
    // accessor other than has_x() can tell. Required strings, bytes and records that were never
    // written stay out of the body.
    static std::string Encode(Message& message);

    // A new object of the server message with this frame id, filled from the body; null when
    // no server message has the id (the frame is to be dropped). Missing required fields are
    // accepted and undeclared fields kept. Throws WireError when the body does not parse.
    static std::unique_ptr<Message> Decode(std::int32_t id, std::string_view body);

    // Fills a given object from a body by the same rules; false when the body does not parse.
    static bool DecodeInto(Message& message, std::string_view body);
    // Decodes the body of a frame with this id into an object of its class that held an earlier
    // message (what it held is cleared, the room its fields had is kept). Throws WireError when
    // the body does not parse.
    static void DecodeAgain(std::int32_t id, Message& message, std::string_view body);

    // Makes every never-written required number, float and bool present, through all the
    // records the message holds. Encode does this itself.
    static void MakeRequiredPresent(Message& message);
};

}  // namespace protocol
