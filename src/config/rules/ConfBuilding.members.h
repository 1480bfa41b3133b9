// Levels of the home base's buildings. A row's cost, time and stronghold columns describe the
// step from its level to the next; a level-0 row describes building the kind.

// The first level-0 row of each kind, in file order of those rows.
static std::vector<RowPtr> FirstRows();
// The first rows the construct list of a place of `spaceType` offers: kinds whose class row is
// built on that kind of place.
static std::vector<RowPtr> ConstructList(int spaceType);
// An upgrade is offered while the row names a next level.
bool OffersUpgrade() const { return nextLevelSn >= 1; }
// Gems to finish the running step now: at least one, the rest prorated in single precision and
// rounded up. A step of no time is done: it costs the one gem.
int SkipCost(std::int64_t remainingSeconds) const;
// The same price of `remainingSeconds` of a timer of `totalSeconds` (a building's running timer).
static int SkipPrice(std::int64_t remainingSeconds, std::int64_t totalSeconds, std::int32_t skipCost);
// What waits in a farm or mine: the collected amount plus the hourly yield of the seconds since
// the last harvest, the fraction dropped.
std::int64_t WaitingAmount(std::int64_t collected, std::int64_t secondsSinceHarvest) const;
