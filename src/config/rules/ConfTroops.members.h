// Rows 1 to 5 are the default troops, one per colour: a hero without a troop of its own fights
// with the one of its colour at level 1.
static constexpr int DEFAULT_TROOP_COUNT = 5;
static bool IsDefaultTroop(int recordId) { return recordId >= 1 && recordId <= DEFAULT_TROOP_COUNT; }
static const ConfTroops* DefaultTroopFor(int heroRelation);

// What the troop adds to a team's power: level + 10 x star, in 64 bits for a level far off the tables.
std::int64_t TeamPower(int level) const { return std::int64_t{level} + 10 * std::int64_t{star}; }
// A troop goes with the heroes of its own colour.
bool GoesWith(int heroRelation) const { return relation == heroRelation; }
// The troop's stat row key: buffUpID followed by the level in at least two digits. The one key the
// troop windows and rows use (the battle keeps its own reading of the same rows).
std::optional<int> BuffUpKey(int level) const;
// Highest level this troop can reach while the player's highest magic building has `magicLevel`:
// the formula row's "star<N>MaxLevel" column. Nothing (logged) without the row or the column.
std::optional<int> LevelCap(int magicLevel) const;
// Where fed experience takes a troop at `level`, no further than the cap.
struct LevelWalk PreviewLevelUp(int level, std::int64_t exp, int cap) const;
