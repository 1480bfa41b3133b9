/*
 * Filters and orders the server's chat rooms for one player and derives the number shown after a
 * room's name. GetSubChatRoom applies IsListed to each room of the wanted type and returns
 * positions, so the caller's room list stays untouched.
 */
#include "config/tables/ConfChatRoom.h"

#include <algorithm>

#include "engine/Number.h"

bool ConfChatRoom::IsListed(std::int32_t roomSubType, std::int32_t playerLevel) {
    const RowPtr& row = Get(roomSubType);
    return row != nullptr && row->needLevel <= playerLevel;
}

std::vector<std::size_t> ConfChatRoom::GetSubChatRoom(const std::vector<RoomKind>& rooms, std::int32_t roomType,
                                                      std::int32_t playerLevel) {
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].roomType == roomType && IsListed(rooms[i].roomSubType, playerLevel)) kept.push_back(i);
    // The stable sort keeps the server's order within a sub-type: sub-types 3, 1, 3 give positions
    // 1, 0, 2.
    std::stable_sort(kept.begin(), kept.end(),
                     [&](std::size_t a, std::size_t b) { return rooms[a].roomSubType < rooms[b].roomSubType; });
    return kept;
}

std::string ConfChatRoom::RoomNumberSuffix(std::string_view roomId) {
    const std::size_t first = roomId.find('_');
    if (first == std::string_view::npos) return {};
    std::string_view second = roomId.substr(first + 1);
    // Cuts at the next "_" if there is one: "a_12_b" and "a_12" both leave "12", while "a_1"
    // yields no suffix.
    second = second.substr(0, second.find('_'));
    const auto number = engine::TryParseInt(second);
    if (!number || *number < 2) return {};
    return engine::ToString(*number);
}
