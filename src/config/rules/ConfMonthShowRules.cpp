/*
 * Picks the story step to play when a month-race quest opens or is completed. Both entry points
 * find the month row and hand its step to TakeStory, which remembers it in the settings store.
 * Asking is therefore not a pure read: a second call with the same arguments normally returns
 * nothing.
 */
#include <algorithm>

#include "config/tables/ConfGuideClient.h"
#include "config/tables/ConfMonthShow.h"
#include "engine/SettingsStore.h"

namespace {

std::optional<std::int32_t> TakeStory(const std::string& prefix, std::int32_t step, std::int64_t playerId,
                                      std::int32_t questId, const std::vector<std::int32_t>& completedStories) {
    // Player 12 and quest 305 give "QuestPlayPlotStart_12_305"; the separate prefixes keep the
    // opening step from hiding the end step.
    const std::string key = prefix + std::to_string(playerId) + "_" + std::to_string(questId);
    // An unset key reads as 0, so step 0 leaves here without writing anything.
    if (engine::SettingsStore::GetInt(key, 0) == step) return std::nullopt;
    // Stored before the checks below, so a step they refuse is not tried again until the row names
    // another.
    engine::SettingsStore::SetInt(key, step);
    const bool done = std::find(completedStories.begin(), completedStories.end(), step) != completedStories.end();
    if (step < 1 || !ConfGuideClient::Get(step) || done) return std::nullopt;
    return step;
}

}  // namespace

std::optional<std::int32_t> ConfMonthShow::StoryOnOpen(std::int32_t monthShowSn, std::int64_t playerId, std::int32_t questId,
                                                       const std::vector<std::int32_t>& completedStories) {
    const auto& row = Get(monthShowSn);
    if (!row) return std::nullopt;
    return TakeStory("QuestPlayPlotStart_", row->storyStart, playerId, questId, completedStories);
}

std::optional<std::int32_t> ConfMonthShow::StoryOnCompleted(std::int32_t monthShowSn, std::int64_t playerId,
                                                            std::int32_t questId,
                                                            const std::vector<std::int32_t>& completedStories) {
    const auto& row = Get(monthShowSn);
    if (!row) return std::nullopt;
    return TakeStory("QuestPlayPlotEnd_", row->storyEnd, playerId, questId, completedStories);
}
