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

// What the answer to a claim shows: the tip "mail_main_panel_desc_004" (main, daily and other
// missions, and a mission without a row), the reward window with the answer's drop and an
// analytics event (the two kinds of chest), or nothing (seven-day missions).
enum class ClaimShow { Tip, RewardWindow, Nothing };
struct ClaimAnswer {
    ClaimShow show = ClaimShow::Tip;
    std::string_view event;  // for the reward window
    friend bool operator==(const ClaimAnswer&, const ClaimAnswer&) = default;
};
static constexpr std::string_view kClaimTip = "mail_main_panel_desc_004";
static ClaimAnswer OnClaimAnswer(std::int32_t missionSn);
