// A purchase of `days` is refused when it would carry the VIP days held past `maxDays` (the
// "VIP_MAX_TIME" constant). Without VIP running (-1 days left) no day is held.
static bool OverMaxDays(std::int64_t maxDays, std::int32_t remainingDays, std::int32_t days);
// Reward rows shown: one per index that both arrays hold.
std::size_t RewardRows() const;
// The offer figure's skeletal model asset; empty when none or unsafe.
std::string PetAsset() const;
// Icon sets of the reward rows' images, asked in order.
static constexpr std::string_view kImageSets[] = {"Token", "Shop", "Item"};
