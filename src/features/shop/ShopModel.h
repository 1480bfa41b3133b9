#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/managers/IconType.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/recharge.pb.h"
#include "protocol/schema/shop.pb.h"

// One recharge package (anything sold for real money), as the server lists it with the store's
// product and price.
struct ShopGemsItem {
    std::int32_t sn = 0, type = 0;
    std::string name, desc, rechargeImage, bgImage, layout;
    std::int32_t priority = 0, sellType = 0;
    std::string priceId, showPrice;
    std::int32_t coinNumber = 0;
    std::string labelDesc, labelColor;
    std::int32_t discount = 0, limitType = 0, limitNum = 0, dropId = 0, allianceGift = 0;
    std::string iapName, iosProductId, googleProductId, productId;
    std::string currency = "$";
    std::string currenctCode = "USD";
    std::string uiPrice;

    // The gem price of a gem offer: the price id as a whole number; "12x" or "" is no price (0).
    std::int64_t GemPrice() const;
};

// The real-money offers and the road of a purchase, the gem-priced shop buys and the VIP time
// rules. The server decides and grants everything: the model starts a store purchase once the
// server has opened an order for exactly the package the player asked for, and shows what the
// server confirms. Main thread.
class ShopModel {
public:
    static ShopModel& Instance();

    // ---- recharge packages and the purchase road
    void SCRechargePackageList(const msg::SCRechargePackageList& message);
    std::vector<std::shared_ptr<ShopGemsItem>> GetShopGemsItems() const;
    std::shared_ptr<ShopGemsItem> GetShopGemsItem(std::int32_t sn) const;
    // An order was asked for: the server's answer for this package is awaited, with the local
    // order number the pay reports carry.
    void AddPendingOrder(std::int32_t productSn, const std::string& localOrderNo);
    bool HasPendingOrder(std::int32_t productSn) const;
    void SCRequestOrderId(const msg::SCRequestOrderId& message);
    void SCRechargeSuccess(const msg::SCRechargeSuccess& message);
    void SCRechargeSuccessVipAndGift(const msg::SCRechargeSuccessVipAndGift& message);
    // The goods name of a package: its name text with the coin number as {0}.
    static std::string GoodsName(const ShopGemsItem& item);
    // The store's price list: the packages it names take its price text, amount and currency.
    void ApplyStorePrices(const std::string& json);

    // ---- gem buys
    // `num` is the amount the buy brings and `costGemcount` what it costs, both kept whole for its
    // result: many of a good bought with gems past 2^31.
    void CSBuyShopItem(std::int32_t sn, IconType iconType, const std::string& iconName, std::int64_t num,
                       std::int32_t count, std::int64_t costGemcount);
    void SCBuyShopItemResult(const msg::SCBuyShopItemResult& message);
    void OnSCBuyNoRechargeGift(const msg::SCBuyNoRechargeGift& message);
    bool HasPendingBuy(std::int32_t shopSn) const;
    // The buy of a pack priced in gems or free (2413). A second one of the same pack while the
    // first awaits its answer is not sent (false), for up to the request watchdog's 10 s, so a
    // lost answer does not close the pack for the run.
    bool CSBuyNoRechargeGift(std::int32_t sn);

    // ---- VIP time rules (seconds, on the server clock)
    static std::int64_t VipMaxDays();
    static bool IsVipInvalid();
    static bool IsVipInvalided();
    static bool IsVipReceive();
    static std::int32_t GetVipReceiveTime();
    static std::int64_t GetVipRemainTime();
    static std::int32_t GetVipRemainDay();
    static void CSObtainVipDailyReward();
    static void SCObtainVipDailyReward(const msg::SCObtainVipDailyReward& message);

    std::string payCallbackUrl;
    std::vector<std::shared_ptr<ShopGemsItem>> shopGemsItems;

    void Clear();

private:
    struct GemBuy {
        std::int32_t shopSn = 0;
        IconType iconType{};
        std::string iconName;
        std::int64_t count = 0;
        std::int64_t costgemcount = 0;
    };
    void showGemBuy(const GemBuy& buy);
    // The pending order a reply answers; empty for a reply no request of this run awaits.
    std::optional<std::string> takePendingOrder(const msg::SCRequestOrderId& message);

    // Local order numbers of the orders awaiting the server's answer, by package, oldest first.
    std::map<std::int32_t, std::deque<std::string>> pendingOrders_;
    std::deque<std::int32_t> orderSequence_;
    // Gem buys awaiting the server's answer, by shop sn, oldest first.
    std::map<std::int32_t, std::deque<GemBuy>> pendingBuys_;
    std::map<std::int32_t, double> pendingPackBuys_;  // pack sn -> unscaled time sent
};
