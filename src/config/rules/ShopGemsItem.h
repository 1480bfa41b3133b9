#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A real-money package as the shop sells it: the server's package record joined with its store
// product from the price table, and later with the store's own price list.
struct ShopGemsItem {
    // From the server's record.
    std::int32_t sn = 0;
    std::string priceId;
    std::string showPrice;
    std::int32_t priority = 0;
    std::int32_t sellType = 0;
    std::int32_t allianceGift = 0;
    // Joined.
    std::string currency = "$";
    std::string priceText;
    std::string price;
    std::string currencyCode;
    std::string iapName;
    std::string productId;
    std::string googleProductId;
};

class RechargeStore {
public:
    // Price texts and store products for the server's package list, then the list in ascending
    // priority (ties keep their order). A package whose price id has no row keeps empty products.
    static std::vector<ShopGemsItem> Build(std::vector<ShopGemsItem> records);
    // The store's price list (a JSON array of "mSku", "mPriceUI", "mAmout", "mPriceCurrencyCode"):
    // each entry replaces the price of the packages with that product id. Malformed text changes
    // nothing and is logged.
    static void ApplyStorePrices(std::vector<ShopGemsItem>& items, std::string_view json);
};
