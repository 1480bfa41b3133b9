enum class QuestLevelState { None = 0, Lock = 1, Unlock = 2, Pass = 3 };
enum class QuestMainType { None = 0, ActiveLevel = 1, MonthRace = 2, Season = 3 };

// Passed first; then open when it names no level to pass first or that level is passed.
QuestLevelState State(const std::vector<std::int32_t>& passedLevels) const;
// The last level of its tier: a passed one completes the quest at that tier.
bool IsLastOfTier() const { return nextSn < 1; }

// One award slot of the activity level item: shown only when its type is above 0; an array
// shorter than the slot gives 0.
struct RewardSlot {
    std::int32_t type = 0, id = 0, count = 0;
    friend bool operator==(const RewardSlot&, const RewardSlot&) = default;
};
std::vector<std::optional<RewardSlot>> RewardPreview(std::size_t slots) const;

// The quest's levels (those of its sub type) grouped by tier, tiers ascending, each in file order.
using TierLevels = std::pair<std::int32_t, std::vector<RowPtr>>;
static std::vector<TierLevels> LevelsByTier(std::int32_t subType);
// A passed level the server reports joins the quest's passed last levels (once) when it ends its
// tier; those decide completion.
static void KeepPassedLast(std::vector<std::int32_t>& passedLast, std::int32_t levelId);
// Completed at a tier once a last level of that tier is passed (the quest-map item asks tier 0).
static bool CompletedAt(const std::vector<std::int32_t>& passedLast, std::int32_t tier);
// The stage the quest windows scroll to: that of the tier's last passed level in file order;
// none before one is passed.
static std::optional<std::int32_t> ScrollStage(std::int32_t subType, std::int32_t tier,
                                               const std::vector<std::int32_t>& passedLevels);
