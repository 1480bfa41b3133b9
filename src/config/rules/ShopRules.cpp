#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "config/rules/AssetName.h"
#include "config/rules/RuleMiss.h"
#include "config/rules/ShopGemsItem.h"
#include "config/tables/ConfRechargePrice.h"
#include "config/tables/ConfShop.h"
#include "config/tables/ConfVIP.h"
#include "engine/Format.h"
#include "engine/JsonParse.h"

ConfShop::ShopPages ConfShop::ShopLists() {
    ShopPages pages;
    for (const auto& row : array) {
        if (row->sell == 0 || row->typeId > 20) continue;
        (row->typeId == kBattleItem ? pages.battleItems : pages.resources).push_back(row->sn);
    }
    return pages;
}

std::vector<std::int32_t> ConfShop::MazeList() {
    std::vector<std::int32_t> list;
    for (const auto& row : array) {
        if (row->sell != 0 && row->typeId == kMazeItem) list.push_back(row->sn);
    }
    return list;
}

std::string_view ConfShop::IconSet() const {
    if (typeId == 1 || typeId == 2) return "Token";
    if (typeId == 3 || typeId == 4) return "Item";
    return "Shop";
}

std::int64_t ConfShop::FillAmount(std::int64_t stored, std::int64_t capacity) const {
    const std::int64_t room = stored < capacity ? capacity - stored : 0;
    return value == 100 ? room : room / 2;
}

std::optional<std::int32_t> ConfShop::TablePrice() const {
    if (!IsItemRow() && (typeId == 1 || typeId == 2 || typeId == 5 || typeId == 6)) return std::nullopt;
    return price;
}

bool ConfVIP::OverMaxDays(std::int64_t maxDays, std::int32_t remainingDays, std::int32_t days) {
    return maxDays < std::max<std::int64_t>(remainingDays, 0) + days;
}

std::string ConfVIP::PetAsset() const {
    return std::string(AssetName::Checked(petBody, "ConfVIP petBody"));
}

namespace {

std::string TwoDecimals(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    // A figure past the double's range is no price either: the parser leaves it at 0, "$0.00".
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end || error != std::errc()) {
        RuleMiss::Log("package price \"" + text + "\" is not a number");
        return text;
    }
    return engine::Format("{0:#0.00}", value);
}

std::string TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.is_null() ? std::string() : value.dump();
}

}  // namespace

std::vector<ShopGemsItem> RechargeStore::Build(std::vector<ShopGemsItem> records) {
    for (ShopGemsItem& item : records) {
        item.priceText = item.currency + TwoDecimals(item.showPrice);
        std::int32_t priceSn = 0;
        const char* end = item.priceId.data() + item.priceId.size();
        // An id past the int's range names no row; left at 0 by the parser, it would name row 0.
        const auto [stop, error] = std::from_chars(item.priceId.data(), end, priceSn);
        if (item.priceId.empty() || stop != end || error != std::errc()) continue;
        if (const auto& row = ConfRechargePrice::Get(priceSn)) {
            item.iapName = row->iapName;
            item.productId = row->googleProductId;
            item.googleProductId = row->googleProductId;
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const ShopGemsItem& a, const ShopGemsItem& b) { return a.priority < b.priority; });
    return records;
}

void RechargeStore::ApplyStorePrices(std::vector<ShopGemsItem>& items, std::string_view json) {
    std::string error;
    const auto list = engine::ParseJson(json, &error);
    if (list.is_discarded()) {
        RuleMiss::Log("store price list refused: " + error);
        return;
    }
    if (!list.is_array()) {
        RuleMiss::Log("store price list is not a list");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("mSku")) continue;
        const std::string sku = TextOf(entry["mSku"]);
        for (ShopGemsItem& item : items) {
            if (item.productId.empty() || item.productId != sku) continue;
            item.priceText = TextOf(entry.value("mPriceUI", nlohmann::json()));
            item.price = TextOf(entry.value("mAmout", nlohmann::json()));
            item.currencyCode = TextOf(entry.value("mPriceCurrencyCode", nlohmann::json()));
        }
    }
}

std::size_t ConfVIP::RewardRows() const {
    return std::min(image.size(), rewardDesc.size());
}
