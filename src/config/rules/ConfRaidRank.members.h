// Medal tiers of the raid trophy ladder: rows stand in tier order, tier n at position n - 1.

// The tier of a trophy count: from the top, the first row whose `min` the count reaches; 1 below all.
static int CalculateMedalLv(std::int64_t trophies);
// The row at position tier - 1; null outside the ladder.
static RowPtr RowOfTier(int tier);
// A badge view's change for a tier: none outside the ladder, hidden for tier 1, else the icon.
enum class BadgeChange { None, Hide, Show };
struct Badge {
    BadgeChange change = BadgeChange::None;
    std::string icon;
};
static Badge MedalBadge(int tier);
// The player's tier name gradient (top, bottom), with the window's own colours without a row.
static std::pair<std::string, std::string> NameGradient(int tier);
// The box reward list: from the highest tier down.
static std::vector<RowPtr> BoxRewardList();
