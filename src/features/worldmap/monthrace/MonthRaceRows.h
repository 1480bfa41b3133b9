#pragma once
// The rows of the month race info window: a level of the shown difficulty with the best score and
// its energy cost, one player of the ranking, and one reward band (or the tier reward) with its
// reward cells.
#include <cstdint>
#include <functional>
#include <string>

#include "features/worldmap/monthrace/MonthRaceData.h"

namespace engine {
class SceneObject;
}
class QuestInfo;
class QuestLevelInfo;

namespace month_race_rows {

// The award row's height for its cells: seven to a line.
float AwardHeight(int cells);
// The band's title, as the row shows it (keys localised).
std::string BandTitle(const MonthRewardInfo& band);
// The rank's badge in the public icon set.
const char* RankBadge(int rank);
// The energy cost as the level row colours it: grey while locked, red when more than is held.
std::string CostText(int cost, bool locked, std::int64_t energyHeld);

void FillLevel(engine::SceneObject& row, const QuestInfo& race, const QuestLevelInfo& level, std::function<void()> onClick);
void FillRank(engine::SceneObject& row, const msg::DHumanMonthRankingInfo& entry, std::int64_t playerId);
void FillAward(engine::SceneObject& row, const MonthRewardInfo& band, int playerRank);

}  // namespace month_race_rows
