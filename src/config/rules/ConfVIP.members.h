// The purchase is refused when it would carry the VIP days past the "VIP_MAX_TIME" constant.
bool CanBuy(std::int32_t remainingDays) const;
// Reward rows shown: one per index that both arrays hold.
std::size_t RewardRows() const;
// The offer figure's skeletal model asset; empty when none or unsafe.
std::string PetAsset() const;
// Icon sets of the reward rows' images, asked in order.
static constexpr std::string_view kImageSets[] = {"Token", "Shop", "Item"};
