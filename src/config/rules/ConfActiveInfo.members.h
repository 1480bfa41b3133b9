enum class QuestLevelState { Lock = 1, Unlock = 2, Pass = 3 };
enum class QuestMainType { None = 0, ActiveLevel = 1, MonthRace = 2, Season = 3 };

// Passed first; then open when it names no level to pass first or that level is passed.
QuestLevelState State(const std::vector<std::int32_t>& passedLevels) const;
// The last level of its tier: a passed one completes the quest at that tier.
bool IsLastOfTier() const { return nextSn < 1; }

// One award slot of the activity level item: shown only when its type is above 0; an array
// shorter than the slot gives 0.
struct RewardSlot {
    std::int32_t type = 0, id = 0, count = 0;
    friend bool operator==(const RewardSlot&, const RewardSlot&) = default;
};
std::vector<std::optional<RewardSlot>> RewardPreview(std::size_t slots) const;
