/*
 * Filters the shop rows that are on sale into lists and answers small questions about single shop
 * and VIP rows.
 */
#include <algorithm>

#include "config/rules/AssetName.h"
#include "config/tables/ConfShop.h"
#include "config/tables/ConfVIP.h"

ConfShop::ShopPages ConfShop::ShopLists() {
    ShopPages pages;
    for (const auto& row : array) {
        if (row->sell == 0 || row->typeId > 20) continue;
        (row->typeId == kBattleItem ? pages.battleItems : pages.resources).push_back(row);
    }
    return pages;
}

std::vector<ConfShop::RowPtr> ConfShop::MazeList() {
    std::vector<RowPtr> list;
    for (const auto& row : array) {
        if (row->sell != 0 && row->typeId == kMazeItem) list.push_back(row);
    }
    return list;
}

std::string_view ConfShop::IconSet() const {
    if (typeId == 1 || typeId == 2) return "Token";
    if (typeId == 3 || typeId == 4) return "Item";
    return "Shop";
}

std::int64_t ConfShop::FillAmount(std::int64_t stored, std::int64_t capacity) const {
    // A store at or over capacity has no room, so the amount never goes negative. With 30 stored
    // of 100, value 100 gives 70 and any other value gives 35.
    const std::int64_t room = stored < capacity ? capacity - stored : 0;
    return value == 100 ? room : room / 2;
}

bool ConfVIP::OverMaxDays(std::int64_t maxDays, std::int32_t remainingDays, std::int32_t days) {
    // A negative remainder counts as 0 days, so it can't widen the limit.
    return maxDays < std::max<std::int64_t>(remainingDays, 0) + days;
}

std::string ConfVIP::PetAsset() const {
    return std::string(AssetName::Checked(petBody, "ConfVIP petBody"));
}

std::size_t ConfVIP::RewardRows() const {
    // The shorter list decides, so a row index is valid in both.
    return std::min(image.size(), rewardDesc.size());
}
