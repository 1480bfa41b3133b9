/* Fixes one number at compile time for the class, not per row. */
static constexpr std::int32_t kShopVipItem = 201;
