// Stats, parts, cumulative level and power of one piece of equipment, from the server's record:
// rank R (1 or more), level L (1 or more), the rolled main stat B and the rolled affix value A.
// Everything is single precision, added in the order written, converted toward zero where the
// game converts; `stat` is a classA value (1 attack ... 6 power-gain bonus).

// This row's columns of `stat`; all zero for a stat outside 1 to 6.
struct EquipStatColumns Columns(int stat) const;
// The column classA names: the main stat's base value.
float MainStatBase() const;

// Sum over the completed ranks of trunc(perLevel x the rank's cap), each product truncated first.
static int RankGrowth(float perLevel, const std::vector<int>& titleLv, int rank);

// Total of a stat: both rolls are added whole to every stat this row or the affix carries.
int GetEquipStat(int stat, const class ConfEquipAffix* affix, int rank, int level, float basePro, float affixPro,
                 float extra = 0.0f) const;
// The equipment's part of a stat (0 when it does not carry it), with the main roll.
int GetEquipBaseValue(int stat, int rank, int level, float basePro) const;
// The affix's part of a stat (0 without an affix or when the affix does not carry it).
int GetEquipAffixValue(int stat, const class ConfEquipAffix* affix, int rank, int level, float affixPro) const;

// Level plus the caps of every rank from `title` on that the piece has passed.
int TotalLevel(int rank, int level) const;
// What a roll above the main stat's base adds to power; never negative, 0 without a main stat.
float RollBonus(float basePro) const;
float AffixRollBonus(const class ConfEquipAffix* affix, float affixPro) const;
int GetPower(const class ConfEquipAffix* affix, int rank, int level, float basePro, float affixPro) const;

// The level cap of a rank (titleLv[rank - 1]); nothing when the row lists no such rank.
std::optional<int> RankCap(int rank) const;
// The rank-up row of a piece at `rank`: key (star, rank, cap of rank, classA).
const class ConfEquipUpgrade* UpgradeRow(int rank) const;
// Where `exp` (own plus fed) takes a piece at this rank and level; no further than the rank's cap.
struct LevelWalk PreviewLevelUp(int rank, int level, std::int64_t exp) const;
