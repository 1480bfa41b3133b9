#pragma once
// What the troop windows and rows read alike: the orders of the troop lists, the level cap the
// player's magic building allows, and the stats a troop shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ui/CommonUtil.h"

class ConfBuffUp;
class TroopData;
namespace engine {
class SceneObject;
}

namespace troop_rules {

using Troops = std::vector<std::shared_ptr<TroopData>>;

// Stable sorts. The level-up candidates: team, star desc, level desc, sn.
void SortForLevelUp(Troops& troops);
// The troop list: rarity (team, star, level, element desc, sn) or element (team, element desc,
// star, level, sn).
void SortForList(Troops& troops, TroopListSortType type);
// The bag: star desc, level desc, element desc, sn.
void SortForBag(Troops& troops);

// The highest level a troop of this star may reach; nothing without a magic building or its
// formula row, which leaves the level-up unavailable.
std::optional<std::int32_t> LevelCap(const TroopData& troop);
// The formula row's sn beside the cap, for the cap text.
std::optional<std::int32_t> LevelCapFormulaSn();

// One shown stat: its column (1 to 6) and value.
struct Stat {
    int column = 0;
    int value = 0;
};
// The stats a troop card shows: a troop the player does not hold (the default troop of an
// element, a reward) its config row's first three; a held one the non-zero columns of its level's
// stat row (none when that row is missing).
std::vector<Stat> ShownStats(const TroopData& troop);
// How a stat column (1 to 6) is named wherever a troop's stats are listed: its icon in the
// `Public` set, the language key of its name (which titles its tip too) and its tip's text.
struct StatLook {
    const char* icon;
    const char* name;
    const char* tip;
};
// Nothing for a column outside 1 to 6.
const StatLook* LookOf(int column);
// Marks the row that shows a column's value with the stat's icon, on its child "Icon", and names
// the stat on its child "Name".
void NameStat(engine::SceneObject* row, int column);
// The stat row of a troop's star line at a level.
std::shared_ptr<const ConfBuffUp> StatRow(const TroopData& troop, std::int32_t level);
int StatOf(const ConfBuffUp& row, int column);

}  // namespace troop_rules
