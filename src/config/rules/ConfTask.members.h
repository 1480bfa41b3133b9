// The page a mission belongs to, by its `taskConditon`.
enum class TaskKind { Main, Daily, DailyChest, SevenDay, SevenDayChest, Other };
TaskKind Kind() const;

// Where the Go button leads.
enum class eTaskJumpType : std::int32_t {
    None = 0, HomeBuild = 1, MapS1Chapter = 2, MapS2Chapter = 3, QuestMap = 4, Raid = 5,
    Summon = 6, HeroList = 7, Alliance = 8, Shop = 9,
};
// The jump's arguments: one or two entries pass in order, any other count passes none.
std::vector<std::int32_t> JumpArgs() const;
// The player level a daily task needs (its first `level` entry); none when the row lists none.
std::optional<std::int32_t> RequiredLevel() const;
