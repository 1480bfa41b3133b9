// The experience goal shown at a player level: the next level's exp, or the level's own at the top.
static int ExpGoal(int level);
// Which limits grow from one level to another, for the level-up window's marks.
struct GrownLimits {
    bool pveEnergy = false;
    bool heroCap = false;
    bool teamCost = false;
};
static GrownLimits Grown(int oldLevel, int newLevel);
// The team cost a player of `level` may field: a figure below 0 is none, as no row is.
static int TeamCostLimit(int level);
