// The star limits and badges of a conditional team. The limits come from the column positions
// (heroes, troops, battle items); the kind columns only title the badges.

enum class EditTeamConditionType : std::int32_t { Hero = 3, Troop = 6, Item = 9 };

static constexpr std::int32_t kNoLimit = 2147483647;

struct TeamStarLimits {
    std::int32_t heroStar = kNoLimit;
    std::int32_t troopStar = kNoLimit;
    std::int32_t itemStar = kNoLimit;
    friend bool operator==(const TeamStarLimits&, const TeamStarLimits&) = default;
};

struct ConditionBadge {
    std::int32_t kind = 0;
    std::int32_t stars = 0;
    std::string titleKey;  // text key; empty for a kind without a title
    friend bool operator==(const ConditionBadge&, const ConditionBadge&) = default;
};

// The pickers' limits; no row (or no conditional team) limits nothing.
static TeamStarLimits LimitsOf(std::int32_t sn);

// One badge per kind above 0, in column order; a kind given twice keeps its first place and takes
// the later stars.
std::vector<ConditionBadge> Badges() const;

// The editor's row, with the editor's warning when there is none.
static RowPtr EditorRow(std::int32_t sn);
