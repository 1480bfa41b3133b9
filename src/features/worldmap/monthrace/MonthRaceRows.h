#pragma once
// The rows of the month race info window: a level of the shown difficulty with the best score and
// its energy cost, one player of the ranking, and one reward band (or the tier reward) with its
// reward cells.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "features/worldmap/monthrace/MonthRaceData.h"

namespace engine {
class SceneObject;
class Material;
class Text;
class Image;
}
class QuestInfo;
class GameButton;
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

// The race's title as windows 1321 and 1322 show it: its name, for a month race with a look row the
// look's gradient (top corners, bottom corners) and outline, and the title plate in the race's colour.
void SetRaceTitle(engine::Text* title, engine::Image* plate, const QuestInfo& race);

// The rank's font material, one per look, shared by the rows.
const char* RankFontPath(int rank);
std::shared_ptr<engine::Material> RankFontMaterial(int rank);

// Rows are reused by their list: the button's clicks are replaced, not added to.
void Rebind(GameButton* button, std::function<void()> onClick);

void FillLevel(engine::SceneObject& row, const QuestInfo& race, const QuestLevelInfo& level, std::function<void()> onClick);
void FillRank(engine::SceneObject& row, const msg::DHumanMonthRankingInfo& entry, std::int64_t playerId);
void FillAward(engine::SceneObject& row, const MonthRewardInfo& band, int playerRank);

}  // namespace month_race_rows
