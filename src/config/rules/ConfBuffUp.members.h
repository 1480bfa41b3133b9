// buffUpID x 100 + level; nothing when it does not fit the key.
static std::optional<int> Key(int buffUpID, int level);
// The decimal buffUpID followed by the level in at least two digits, read back as a number: the
// same as Key below level 100.
static std::optional<int> TextKey(int buffUpID, int level);

struct UnitStats {
    int atk = 0;
    int defence = 0;
    std::int64_t maxHp = 0;
    int ReviceAdd = 0;
    int CritAdd = 0;
    int PowerAdd = 0;
};
// Percent bonuses on attack, defence and health (the division last), flat ones on the others.
void Apply(UnitStats& stats) const;

// Column "buff" + i (1 to 6), read by name.
static std::string ColumnName(int i);
// Per column 1 to 6, the increase from this row to `target` (0 unless it grows).
std::vector<int> Increases(const ConfBuffUp& target) const;
