// Storage: the player level's base capacity plus every expansion bought so far.
static int StorageSize(int baseCapacity, int bought);
// Gem price of the next expansion, capped at the last row; nothing when the table is empty.
static std::optional<int> NextExpansionCost(int bought);
static bool ExpansionExhausted(int bought);
