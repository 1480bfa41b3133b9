static constexpr std::int32_t kContinuous = 0;
static constexpr std::int32_t kDaily = 1;
static constexpr std::int32_t kCumulative = 2;

// One reward tier of a list: its threshold is the `Points` of its first row in file order.
struct PointGiftInfo {
    std::int32_t type = 0;
    std::int32_t group = 0;
    std::int32_t threshold = 0;
    std::vector<RowPtr> rewards;
};
// The tiers of list `type` in ascending `Group`, each tier's rewards in ascending `Points`
// (ties keep file order). A type outside the three lists has no tiers.
static std::vector<PointGiftInfo> Tiers(std::int32_t type);
// What the tier still needs of the count given, never below 0.
static std::int32_t Missing(std::int32_t threshold, std::int32_t count);
