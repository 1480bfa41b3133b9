// Story steps of a month-race quest, each played once per player and quest: the step is stored
// under "QuestPlayPlotStart_{player}_{quest}" (or "QuestPlayPlotEnd_...") when it differs from
// what is stored, and then played unless it is below 1, has no guide row or is already among the
// player's completed stories. The end step is asked only once the quest is completed at the
// difficulty fought. A quest whose look has no row plays nothing.
static std::optional<std::int32_t> StoryOnOpen(std::int32_t monthShowSn, std::int64_t playerId, std::int32_t questId,
                                               const std::vector<std::int32_t>& completedStories);
static std::optional<std::int32_t> StoryOnCompleted(std::int32_t monthShowSn, std::int64_t playerId, std::int32_t questId,
                                                    const std::vector<std::int32_t>& completedStories);
