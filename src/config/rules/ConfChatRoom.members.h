// A sub-room kind is listed from its row's level on; a kind without a row is not listed.
static bool IsListed(std::int32_t roomSubType, std::int32_t playerLevel);

// One room of the server's list, by its type and sub-type.
struct RoomKind {
    std::int32_t roomType = 0;
    std::int32_t roomSubType = 0;
};
// Of the rooms the server listed, the positions of those of `roomType` that the player's level
// lists, by sub-type ascending; rooms of one sub-type keep the server's order.
static std::vector<std::size_t> GetSubChatRoom(const std::vector<RoomKind>& rooms, std::int32_t roomType,
                                               std::int32_t playerLevel);

// The number a sub-room entry shows after its name: the second "_" part of the room id when that
// is a number of 2 or more, else nothing.
static std::string RoomNumberSuffix(std::string_view roomId);
