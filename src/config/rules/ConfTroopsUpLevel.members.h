// The star followed by the level in at least two digits: (3, 7) -> 307, (3, 15) -> 315.
static std::optional<int> Key(int star, int level);
static const ConfTroopsUpLevel* Find(int star, int level);
// Food of levelling a troop of this star and level with `materials` fed troops.
std::int64_t LevelUpFood(int materials) const { return static_cast<std::int64_t>(cardFood) * materials; }
