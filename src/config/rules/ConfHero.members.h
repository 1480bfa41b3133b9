// Stats by rank and level: growth summed in single precision and truncated once at the end;
// the levels of every completed rank count as levels, and each completed rank adds the rank
// growth once. A rank the row's cap list does not reach adds nothing for the missing caps.
static int BaseStat(int base, float upLv, float upgrade, const std::vector<int>& titleLv, int rank, int level);
int getBaseHp(int rank, int level) const;
int getBaseAtk(int rank, int level) const;
int getBaseDef(int rank, int level) const;

// Level plus the caps of the ranks passed since the starting rank `title`.
int TotalLevel(int rank, int level) const;
// Level cap of a rank (titleLv[rank - 1]); nothing when the row has no such rank.
std::optional<int> RankCap(int rank) const;
// Rank 1 (or below) costs `teamCost`; a higher rank takes the ascension row that reached it,
// `teamCost` again when that row is missing.
int TeamCost(int rank) const;
// The ascension row from `rank`: key (relation, star, rank, cap of rank).
const class ConfHeroUpgrade* UpgradeRow(int rank) const;
// Key of the class's talent relation row: digits of heroClass x 10 followed by those of star.
static std::optional<int> TalentRelationKey(int heroClass, int star);
