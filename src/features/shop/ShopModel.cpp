/*
 * Runs the shop's purchases from request to reward and answers questions about VIP time. The
 * server's package list is built into shopGemsItems and overlaid with the store's prices, which
 * the purchase later reads back from the same items. A real-money buy passes through
 * AddPendingOrder, the server's order reply, SDKManager::Purchase and at last one of two success
 * messages, matched by package alone. Gem buys and pack buys keep records of their own, written
 * before the request goes out and taken away by the reply. The VIP functions hold no state here
 * and work from PlayerModel's times and the server clock.
 */
#include "features/shop/ShopModel.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "config/tables/ConfConstants.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfRechargePrice.h"
#include "config/tables/ConfShop.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/JsonParse.h"
#include "engine/Number.h"
#include "engine/Time.h"
#include "features/FeatureText.h"
#include "features/shop/ShopWindowParams.h"
#include "foundation/GlobalConstants.h"
#include "foundation/NumHelper.h"
#include "foundation/SDKConstants.h"
#include "battle/flow/BattleHooks.h"
#include "net/Net.h"
#include "shell/DataCollectionManager.h"
#include "shell/SDKManager.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/WindowParams.h"
#include "ui/LanguageManager.h"
#include "ui/NotificationManager.h"
#include "ui/ShellConstants.h"
#include "ui/RefusalTip.h"
#include "ui/ShellParams.h"
#include "ui/TipManager.h"
#include "ui/UITwoManager.h"

namespace {

// The first four are window ids for UITwoManager; kFromGift is the FromType the reward window
// gets.
constexpr int kGetAward = 2304;
constexpr int kGetDiamond = 2305;
constexpr int kExtenHeroBag = 1123;
constexpr int kNewbieGift = 2501;
constexpr int kFromGift = 2;

void floating(const std::string& key) { TipManager::Instance().ShowErrorTip(key, 0, true, 1); }

// The floating message of an order refusal, by the reply's code; none for an unknown code.
const char* refusalKey(std::int32_t ret) {
    switch (ret) {
        case 1: return "sell_error_001";
        case 2: return "sell_error_002";
        case 3: return "shop_recharge_not_open";
        case 4:
        case 5: return "sell_error_003";
        default: return nullptr;
    }
}

// The event's parameters are one flat list of names and values in turn, so anything added has to
// come in pairs.
void revenue(const ShopGemsItem& item, const std::string& goodsName) {
    std::vector<std::string> params{"showPrice", item.showPrice, "title", goodsName};
    if (!item.desc.empty()) params.insert(params.end(), {"desc", "Holloween"});
    SDKManager::ZorvikAllEventSend("revenue_USD", params);
}

void firstCharged(const std::string& transId) {
    if (transId == "1") SDKManager::ZorvikAllEventSend("FirstCharged", std::nullopt);
}

void payReport(const ShopGemsItem& item) {
    const std::string goods = ShopModel::GoodsName(item);
    engine::EngineLog::Log("sdk--------SCRechargeSuccess---payAmount---" + item.showPrice);
    SDKManager::SubmitData(SDKConstants::EVENT_PAY, item.showPrice, item.currenctCode, goods, {});
    revenue(item, goods);
}

void openGiftReward(const msg::DDropInfo& drop) {
    param::Window_ChapterBoxGetRewardScript reward;
    reward.FromType = kFromGift;
    reward.DDropInfo = std::make_shared<msg::DDropInfo>(drop);
    UITwoManager::ShowWindow(WindowType::Window_SummonBoxGetReward, std::any(std::move(reward)));
}

std::int64_t constant(std::string_view name) { return ConfConstants::GetInt64Or0(name); }

// A price is a finite amount of at least 0: "NaN", "Infinity" or a negative text read as numbers
// but are no price to show or to hand the store.
template <class T>
std::optional<T> priceOf(const std::optional<T>& read) {
    if (!read || !std::isfinite(*read) || *read < 0) return std::nullopt;
    return read;
}

}  // namespace

std::int64_t ShopGemsItem::GemPrice() const {
    std::int64_t price = 0;
    const char* end = priceId.data() + priceId.size();
    // from_chars stops at the first character it can't read, so "12x" ends short of the text and
    // gives 0. A number past 64 bits is read to its end but leaves price untouched, which is 0
    // too; a leading minus is accepted.
    if (priceId.empty() || std::from_chars(priceId.data(), end, price).ptr != end) return 0;
    return price;
}

ShopModel& ShopModel::Instance() {
    static ShopModel model;
    return model;
}

// An order or gem-buy reply that arrives after this finds no entry and is ignored with a warning.
void ShopModel::Clear() {
    payCallbackUrl.clear();
    shopGemsItems.clear();
    pendingOrders_.clear();
    orderSequence_.clear();
    pendingBuys_.clear();
    pendingPackBuys_.clear();
}

// ---- recharge packages

void ShopModel::SCRechargePackageList(const msg::SCRechargePackageList& message) {
    shopGemsItems.clear();
    payCallbackUrl = message.paycallbackurl();
    std::vector<std::shared_ptr<ShopGemsItem>> list;
    for (const msg::DRechargePackage& p : message.packagelist()) {
        auto item = std::make_shared<ShopGemsItem>();
        item->sn = p.sn();
        item->type = p.type();
        item->name = p.name();
        item->desc = p.desc();
        item->rechargeImage = p.rechargeimage();
        item->bgImage = p.bgimage();
        item->layout = p.layout();
        item->priority = p.priority();
        item->sellType = p.selltype();
        item->priceId = p.priceid();
        item->showPrice = p.showprice();
        item->coinNumber = std::max(p.coinnumber(), 0);
        item->labelDesc = p.labeldesc();
        item->labelColor = p.labelcolor();
        item->discount = p.discount();
        item->limitType = p.limittype();
        item->limitNum = p.limitnum();
        item->dropId = p.dropid();
        item->allianceGift = p.alliancegift();
        // The price shown until the store's list names the product: "4.9" becomes "$4.90", and a
        // text that is no price becomes "$0.00". showPrice itself stays as sent, so the purchase
        // can still see that it was unreadable.
        item->uiPrice = item->currency + engine::FormatValue(priceOf(engine::TryParseFloat(item->showPrice)).value_or(0.0f), "#0.00");
        // A package whose price id is not a number keeps the server's price and no store product;
        // the rest of the list is built all the same.
        if (const std::optional<std::int32_t> priceId = engine::TryParseInt(item->priceId)) {
            // A missing price row leaves productId empty, and SCRequestOrderId starts no store
            // purchase for such a package.
            if (const auto& price = ConfRechargePrice::Get(*priceId)) {
                item->iapName = price->iapName;
                item->productId = item->googleProductId = price->googleProductId;
            }
        } else {
            engine::EngineLog::Warning(engine::Format("SCRechargePackageList: package {0} has the price id \"{1}\", no number",
                                                      item->sn, item->priceId));
        }
        list.push_back(std::move(item));
    }
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->priority < b->priority; });
    shopGemsItems = std::move(list);
    // This has to follow the assignment, because ApplyStorePrices writes to the packages in
    // shopGemsItems. A new list starts from the server's prices, so the store's have to be laid
    // over it again.
    ApplyStorePrices(SDKManager::GetGoodsPriceList());
}

void ShopModel::ApplyStorePrices(const std::string& json) {
    if (json.empty()) return;
    std::string error;
    const nlohmann::json list = engine::ParseJson(json, &error);
    if (list.is_discarded()) {
        engine::EngineLog::Warning("store price list refused: " + error);
        return;
    }
    if (!list.is_array()) {
        engine::EngineLog::Warning("store price list: not a JSON array");
        return;
    }
    // Gives text for any kind of value: a string without its quotes, another value as its JSON
    // text, so a quoted "4.99" and a bare 4.99 read the same.
    auto member = [](const nlohmann::json& element, const char* key) -> std::optional<std::string> {
        const auto it = element.find(key);
        if (it == element.end()) return std::nullopt;
        return it->is_string() ? it->get<std::string>() : it->dump();
    };
    for (const nlohmann::json& element : list) {
        const auto sku = element.is_object() ? member(element, "mSku") : std::nullopt;
        const auto priceUi = sku ? member(element, "mPriceUI") : std::nullopt;
        const auto amount = sku ? member(element, "mAmout") : std::nullopt;
        const auto code = sku ? member(element, "mPriceCurrencyCode") : std::nullopt;
        // An element the store sent incomplete is passed over; the others still price their packages.
        if (!sku || !priceUi || !amount || !code) {
            engine::EngineLog::Warning("store price list: an element lacks one of its four members");
            continue;
        }
        // The loop runs on after a match, since several packages may share one store product.
        for (const auto& item : shopGemsItems)
            if (item->productId == *sku) {
                // Currency and amount change together with the shown text: the purchase and the
                // pay reports read showPrice with currenctCode, and a mix would state an amount in
                // the wrong currency.
                item->currenctCode = *code;
                item->uiPrice = *priceUi;
                item->showPrice = *amount;
            }
    }
}

std::vector<std::shared_ptr<ShopGemsItem>> ShopModel::GetShopGemsItems() const {
    std::vector<std::shared_ptr<ShopGemsItem>> gems;
    for (const auto& item : shopGemsItems)
        if (item->type == 1) gems.push_back(item);
    return gems;
}

// Searches packages of any type, unlike GetShopGemsItems. Null means the package is not in the
// current list, which may have been replaced since the purchase began.
std::shared_ptr<ShopGemsItem> ShopModel::GetShopGemsItem(std::int32_t sn) const {
    for (const auto& item : shopGemsItems)
        if (item->sn == sn) return item;
    return nullptr;
}

std::string ShopModel::GoodsName(const ShopGemsItem& item) {
    // The name's text comes from the tables; its {0} is filled as plain text.
    return LanguageManager::Instance().GetLanguageText(item.name, std::vector<std::string>{std::to_string(item.coinNumber)});
}

// ---- the purchase road

void ShopModel::AddPendingOrder(std::int32_t productSn, const std::string& localOrderNo) {
    // Both containers take the order together: one finds it by package, the other remembers the
    // sequence across packages. takePendingOrder relies on them staying in step.
    pendingOrders_[productSn].push_back(localOrderNo);
    orderSequence_.push_back(productSn);
}

bool ShopModel::HasPendingOrder(std::int32_t productSn) const {
    const auto it = pendingOrders_.find(productSn);
    return it != pendingOrders_.end() && !it->second.empty();
}

std::optional<std::string> ShopModel::takePendingOrder(const msg::SCRequestOrderId& message) {
    // A refusal may come without the package: it answers the oldest order still open.
    std::int32_t sn = message.productsn();
    if (!message.has_productsn()) {
        // An acceptance without a package can't be tied to an order, so just a refusal falls back
        // to the oldest one.
        if (message.ret() == 0 || orderSequence_.empty()) return std::nullopt;
        sn = orderSequence_.front();
    }
    const auto it = pendingOrders_.find(sn);
    if (it == pendingOrders_.end() || it->second.empty()) return std::nullopt;
    std::string guid = it->second.front();
    it->second.pop_front();
    if (it->second.empty()) pendingOrders_.erase(it);
    // The first entry of this package belongs to the order number taken above. After orders for 7,
    // 9 and 7, an answer for 9 leaves 7, 7, and a refusal without a package then takes the first
    // 7.
    if (const auto at = std::find(orderSequence_.begin(), orderSequence_.end(), sn); at != orderSequence_.end())
        orderSequence_.erase(at);
    return guid;
}

void ShopModel::SCRequestOrderId(const msg::SCRequestOrderId& message) {
    // Hidden before any check, so that no early return leaves the loading window up.
    UITwoManager::HideWindow(WindowType::Window_PurchaseLoading);
    // Only an order this client asked for, and only once, may start a store purchase.
    const std::optional<std::string> guid = takePendingOrder(message);
    if (!guid) {
        engine::EngineLog::Warning(engine::Format("SCRequestOrderId: no order of package {0} awaits an answer; ignored",
                                                  message.productsn()));
        return;
    }
    // From here each way out of the method makes one pay report under the local order number.
    DataCollectionManager& collect = DataCollectionManager::Instance();
    if (message.ret() != 0) {
        if (const char* key = refusalKey(message.ret())) floating(key);
        else engine::EngineLog::Log("sdk-----------SCRequestOrderId--failed---" + std::to_string(message.ret()));
        collect.LoadSdkPayData(330002, *guid, collect.SdkPayStatus(message.ret()));
        return;
    }
    // An order without its id cannot be paid for: the store would take money for no order.
    if (message.orderid().empty()) {
        RefusalTip::Unusable("SCRequestOrderId", engine::Format("an order of package {0} without its order id", message.productsn()),
                             "sell_error_003");
        collect.LoadSdkPayData(330002, *guid, "failed");
        return;
    }
    const auto item = GetShopGemsItem(message.productsn());
    // A price text that can't be read stops the purchase here, where the package list merely
    // showed 0.00.
    const std::optional<double> amount = item ? priceOf(engine::TryParseDouble(item->showPrice)) : std::nullopt;
    bool started = false;
    // A package without a store product has nothing the store could sell.
    if (item && amount && !item->productId.empty()) {
        const std::string goods = GoodsName(*item);
        engine::EngineLog::Log("sdk------------gppay========" + goods);
        started = SDKManager::Purchase(item->productId, message.orderid(), goods, *amount, item->currenctCode, *guid,
                                       item->coinNumber);
    }
    if (!started) {
        engine::EngineLog::Warning(engine::Format("SCRequestOrderId: no store purchase of package {0} started",
                                                  message.productsn()));
        // A host without a store (the desktop one) buys nothing: the player hears why, as from a
        // server that has recharging closed.
        floating("shop_recharge_not_open");
    }
    // "success" means that the store purchase was started, not that it was paid; the payment shows
    // in SCRechargeSuccess or SCRechargeSuccessVipAndGift.
    collect.LoadSdkPayData(330002, *guid, started ? "success" : "failed");
}

// Reports a confirmed payment and shows the gems. It doesn't touch the pending orders, which the
// order reply settles, and an unlisted package gets neither report nor window.
void ShopModel::SCRechargeSuccess(const msg::SCRechargeSuccess& message) {
    const auto item = GetShopGemsItem(message.productsn());
    if (!item) {
        engine::EngineLog::Log("sdk-----------SCRechargeSuccess--failed-");
        return;
    }
    const std::int32_t diamond = message.diamond();
    DataCollectionManager::Instance().RechargeCollection(100000, diamond);
    const std::string goods = GoodsName(*item);
    firstCharged(message.transid());
    revenue(*item, goods);
    if (diamond > 0) SDKManager::CurrencyChange(std::vector<std::string>{"changeValue", std::to_string(diamond), "goodsName", goods});
    shop_param::GetAward got;
    got.Title = feature_text::Lang("putchase_completed_txt");
    got.IconType = IconType::Token;
    got.IconName = "icon_resource_gem";
    got.Count = std::to_string(diamond);
    UITwoManager::ShowWindow(kGetDiamond, std::any(std::move(got)));
    if (item->allianceGift > 0) floating("alliance_share_gift_desc03");
}

// Acts by package type: 3 and 4 are gifts with a drop to show, 2 is VIP, and 1701 sends a revenue
// event of its own. Other types do nothing in the switch, but any listed package still reaches the
// first-charge check at the end.
void ShopModel::SCRechargeSuccessVipAndGift(const msg::SCRechargeSuccessVipAndGift& message) {
    const auto item = GetShopGemsItem(message.productsn());
    if (!item) return;
    switch (item->type) {
        case 3:
        case 4:
            payReport(*item);
            DataCollectionManager::Instance().SpecialSellShowCollection(message.productsn(), false, false, false, false, true);
            if (UITwoManager::IsOpen(kNewbieGift)) UITwoManager::HideWindow(kNewbieGift);
            openGiftReward(message.dropinfo());
            break;
        case 2:
            DataCollectionManager::Instance().RechargeVipCollection(100001, message.productsn());
            payReport(*item);
            break;
        case 1701: {
            engine::EngineLog::Log("sdk--------SCRechargeSuccess---payAmount---" + item->showPrice);
            // The hook may not be installed; the event then carries level 0.
            const std::int32_t level = BattleHooks::CurLevelId.IsInstalled() ? BattleHooks::CurLevelId() : 0;
            SDKManager::ZorvikAllEventSend("revenue_USD", std::vector<std::string>{"showPrice", item->showPrice, "title",
                                                                                   "growthfund", "level_id",
                                                                                   std::to_string(level)});
            break;
        }
        default:
            break;
    }
    firstCharged(message.transid());
}

// ---- gem buys

void ShopModel::CSBuyShopItem(std::int32_t sn, IconType iconType, const std::string& iconName, std::int64_t num,
                              std::int32_t count, std::int64_t costGemcount) {
    // Noted before the request is sent, because the reply is read for nothing but sn and result,
    // and the display needs the icon, amount and cost. The braces follow GemBuy's field order, so
    // num lands in GemBuy::count, while the parameter count goes to the server alone.
    pendingBuys_[sn].push_back({sn, iconType, iconName, num, costGemcount});
    msg::CSBuyShopItem request;
    request.set_sn(sn);
    request.set_count(count);
    Functions::Net::Send(request, true);
}

bool ShopModel::HasPendingBuy(std::int32_t shopSn) const {
    const auto it = pendingBuys_.find(shopSn);
    return it != pendingBuys_.end() && !it->second.empty();
}

void ShopModel::SCBuyShopItemResult(const msg::SCBuyShopItemResult& message) {
    // Each answer shows the buy it answers: overlapping buys of two goods each show their own.
    const auto it = pendingBuys_.find(message.sn());
    if (it == pendingBuys_.end() || it->second.empty()) {
        engine::EngineLog::Warning(engine::Format("SCBuyShopItemResult: no buy of shop good {0} awaits an answer", message.sn()));
        return;
    }
    // Copied out first, since the entry and perhaps its queue are gone before it is shown. A
    // refused buy is taken off too, or the next reply for this good would be matched to it.
    const GemBuy buy = it->second.front();
    it->second.pop_front();
    if (it->second.empty()) pendingBuys_.erase(it);
    if (message.result()) showGemBuy(buy);
}

void ShopModel::showGemBuy(const GemBuy& buy) {
    const auto& row = ConfShop::Get(buy.shopSn);
    if (!row) {
        engine::EngineLog::Error(engine::Format("SCBuyShopItemResult: the shop table has no good {0}", buy.shopSn));
        return;
    }
    std::string goods = row->shopName;
    if (row->IsItemRow()) {
        const auto& item = ConfItem::Get(row->value);
        if (!item) {
            engine::EngineLog::Error(engine::Format("SCBuyShopItemResult: shop good {0} names no item", buy.shopSn));
            return;
        }
        goods = item->name;
    }
    // The cost goes out negated, as gems spent: a cost of 300 is sent as "-300".
    SDKManager::CurrencyChange(std::vector<std::string>{"ID", std::to_string(buy.shopSn), "changeValue",
                                                        std::to_string(-buy.costgemcount), "goodsName", goods, "buyNum",
                                                        std::to_string(buy.count)});
    // Type 5 opens the hero bag window, and 8 and 21 the award window; a good of another type is
    // just reported.
    if (row->typeId == 5) {
        const std::int32_t bag = PlayerModel::Instance().MaxHeroBagNum;
        UITwoManager::ShowWindow(kExtenHeroBag, std::any(WindowParams::ExtenHeroBag::Of(bag)));
    } else if (row->typeId == 8 || row->typeId == 21) {
        shop_param::GetAward got;
        got.Title = feature_text::Lang("putchase_completed_txt");
        got.IconType = buy.iconType;
        got.IconName = buy.iconName;
        got.Count = NumHelper::ToNumberString(buy.count);
        UITwoManager::ShowWindow(kGetAward, std::any(std::move(got)));
    }
}

bool ShopModel::CSBuyNoRechargeGift(std::int32_t sn) {
    constexpr double kAnswerWait = 10.0;
    // Unscaled time ignores the game's time scale, so slowing or pausing the game doesn't stretch
    // the wait.
    const double now = engine::Time::unscaledTimeAsDouble();
    // A pack sent at 100.0 s is held back at 105.0, since 5 is below 10, and goes out again at
    // 110.0, where the entry takes the new time.
    if (const auto it = pendingPackBuys_.find(sn); it != pendingPackBuys_.end() && now - it->second < kAnswerWait) {
        engine::EngineLog::Log(engine::Format("CSBuyNoRechargeGift: a buy of pack {0} already awaits its answer", sn));
        return false;
    }
    pendingPackBuys_[sn] = now;
    msg::CSBuyNoRechargeGift request;
    request.set_sn(sn);
    Functions::Net::Send(request, true);
    return true;
}

void ShopModel::OnSCBuyNoRechargeGift(const msg::SCBuyNoRechargeGift& message) {
    // Erased before the result is looked at, so a refusal also frees the pack for another try at
    // once.
    pendingPackBuys_.erase(message.sn());
    if (!message.result()) return RefusalTip::Refused("SCBuyNoRechargeGift", message.errorcode(), "sell_error_003");
    const auto item = GetShopGemsItem(message.sn());
    if (!item) return RefusalTip::Unusable("SCBuyNoRechargeGift", engine::Format("package {0} is not on sale", message.sn()));
    if (item->type == 3 || item->type == 4 || item->type == 1007) {
        SDKManager::SubmitData(SDKConstants::EVENT_PAY, item->showPrice, item->currenctCode, GoodsName(*item), {});
        DataCollectionManager::Instance().SpecialSellShowCollection(message.sn(), false, false, false, false, true);
        openGiftReward(message.dropinfo());
    }
    if (item->allianceGift > 0) floating("alliance_share_gift_desc03");
}

// ---- VIP time rules

std::int64_t ShopModel::VipMaxDays() { return static_cast<std::int32_t>(constant("VIP_MAX_TIME")); }

// Clamped at 0 for an ended VIP, so it can't tell how long ago that was; the functions that need
// to know take the raw difference.
std::int64_t ShopModel::GetVipRemainTime() {
    const std::int64_t now = PlayerInfoModel::Instance().CurrentTimestamp64();
    const std::int64_t expiry = PlayerModel::Instance().VipExpireTime;
    return now >= expiry ? 0 : expiry - now;
}

std::int32_t ShopModel::GetVipReceiveTime() {
    const std::int64_t remain = GetVipRemainTime();
    if (remain < 1) return 0;
    // Past the 32-bit result's range the time rests at its top instead of wrapping below 0.
    return NumHelper::Count32(ConfConstants::VipSecondsToNextReward(remain));
}

std::int32_t ShopModel::GetVipRemainDay() {
    const std::int64_t r = PlayerModel::Instance().VipExpireTime - PlayerInfoModel::Instance().CurrentTimestamp64();
    // -1 marks an ended VIP, the very second of expiry included, so callers can tell it from a day
    // count.
    if (r < 1) return -1;
    if (constant("VIP_GET_REWARD_TIME") <= 0) return 1;
    return NumHelper::Count32(ConfConstants::VipDaysLeft(r));
}

// True in the last stretch before expiry, not after it. With a VIP_INVALID_TIME of 86400, 3600 s
// left gives true and 90000 s left gives false. GetVipRemainTime would not do here: its 0 for a
// long-ended VIP would pass the test.
bool ShopModel::IsVipInvalid() {
    const std::int64_t r = PlayerModel::Instance().VipExpireTime - PlayerInfoModel::Instance().CurrentTimestamp64();
    return r >= 0 && r <= constant("VIP_INVALID_TIME");
}

// The counterpart after expiry: true from that second until VIP_INVALIDED_TIME has passed. With
// both constants at 0 or more, the exact second of expiry satisfies this and IsVipInvalid alike.
bool ShopModel::IsVipInvalided() {
    const std::int64_t past = PlayerInfoModel::Instance().CurrentTimestamp64() - PlayerModel::Instance().VipExpireTime;
    return past >= 0 && past <= constant("VIP_INVALIDED_TIME");
}

bool ShopModel::IsVipReceive() {
    return ConfConstants::VipRewardDue(PlayerModel::Instance().LastVipRewardTime, PlayerInfoModel::Instance().CurrentTimestamp64(),
                                       PlayerModel::Instance().VipExpireTime);
}

void ShopModel::CSObtainVipDailyReward() {
    msg::CSObtainVipDailyReward request;
    Functions::Net::Send(request, true);
}

// A refusal is dropped without a tip. On success the reply itself travels with the second
// notification, for listeners that need its contents.
void ShopModel::SCObtainVipDailyReward(const msg::SCObtainVipDailyReward& message) {
    if (!message.result()) return;
    NotificationManager::Instance().Notify("ApplicationCMD_RemoveRefreshTokenNotify");
    NotificationManager::Instance().Notify("ApplicationCMD_HARVEST_Gem", message);
}
