// Where a quest's node stands on the quest map; the origin without a row.
static std::pair<std::int32_t, std::int32_t> NodePosition(std::int32_t coordinateId);
// Entering a quest zooms the map to 2 and centres the node.
static constexpr float kEnterScale = 2.0f;
static std::pair<float, float> EnterPosition(std::int32_t coordinateId);
