static constexpr std::int32_t kShopVipItem = 201;
// Price text shown while the player's package list lacks this package.
std::string FallbackPrice() const { return "$" + showPrice; }
