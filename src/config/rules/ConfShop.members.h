static constexpr std::int32_t kMazeReviveGoods = 3002;
static constexpr std::int32_t kBattleItem = 8;
static constexpr std::int32_t kMazeItem = 21;

// The gem shop's two pages and the maze shop, each in file order: rows on sale of kinds up to 20
// (battle items on their own page) and of kind 21.
struct ShopPages {
    std::vector<RowPtr> resources;
    std::vector<RowPtr> battleItems;
};
static ShopPages ShopLists();
static std::vector<RowPtr> MazeList();

// A row without a name sells the item `value` and shows that item instead.
bool IsItemRow() const { return shopName.empty(); }
// Icon set of `shopImage` by kind.
std::string_view IconSet() const;
// Food or iron bought by a resource row: the whole free room for `value` 100, else half of it.
// A store past its capacity has no room. Whole amounts: a store may hold more than 2^31.
std::int64_t FillAmount(std::int64_t stored, std::int64_t capacity) const;
