#pragma once
// Chat records as the chat server sends them, for the chat tests.
#include <cstdint>
#include <string>

#include "protocol/schema/records.pb.h"

namespace chat_records {

inline msg::DPellioRoomInfo Room(std::uint32_t type, std::uint32_t subType, const std::string& id) {
    msg::DPellioRoomInfo r;
    r.set_roomid(id);
    r.set_roomtype(type);
    r.set_roomsubtype(subType);
    return r;
}

}  // namespace chat_records
