// Which class belongs to which frame id, in both directions, derived from the schema.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/message.h>

#include "protocol/MsgDef.h"

namespace protocol {

using Message = google::protobuf::Message;

// One request (CS*) or server message (SC*) of the schema.
struct MsgInfo {
    std::int32_t id;
    std::string_view name;
    bool fromServer;
    const Message& (*prototype)();
};

class MsgCatalog {
public:
    // Every request and server message, ascending by id (the ids are distinct).
    static std::span<const MsgInfo> All();

    // Null when no request or server message has this id.
    static const MsgInfo* Find(std::int32_t id);

    // The class name that has this id, or the id in decimal when none has (the dispatch log's name).
    static std::string Name(std::int32_t id);

    // The frame id a message reports; 0 for records and for anything outside the schema.
    static std::int32_t Id(const Message& message);

    // A new empty object of the server message with this id; null for any other id
    // (requests and unknown ids alike), whose frames are dropped before dispatch.
    static std::unique_ptr<Message> NewServerMessage(std::int32_t id);

    // Every class of the schema (requests, server messages and records), for tools and checks
    // that walk the whole protocol by reflection.
    static const std::vector<const google::protobuf::Descriptor*>& AllClasses();
};

}  // namespace protocol
