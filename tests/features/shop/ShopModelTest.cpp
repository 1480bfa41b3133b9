// The shop models on the sample tables: the package list and the store's price list, the VIP time
// rules, gem buys answered out of order, and the diamond gift bags' pushes.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/SampleTableFixture.h"
#include "config/tables/ConfConstants.h"
#include "engine/HostBridge.h"
#include "engine/ScriptedHost.h"
#include "foundation/GameConfigManager.h"
#include "foundation/LogCapture.h"
#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopWindowParams.h"
#include "net/Net.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "ui/DialogFixture.h"
#include "ui/HongDianManager.h"
#include "ui/WindowData.h"

namespace {

// Hands server messages straight to the shop models and reads the outcome from their item lists,
// their pending requests, the pushed gift bag and the data given to window 2304. Server time is
// pinned at one moment, so remaining times and period borders come out exact to the second. The
// models are shared singletons: the fixture clears them before and after each test, and a test
// that replaces the config text, the host bridge or the constants table restores it at its own
// end. A buy or order is first recorded as pending under its number and then matched by the answer
// carrying that number.
msg::DRechargePackage Package(int sn, int type, int priority, const std::string& priceId, const std::string& showPrice) {
    msg::DRechargePackage p;
    p.set_sn(sn);
    p.set_type(type);
    p.set_name("recharge_gems_small");
    p.set_desc("");
    p.set_rechargeimage("");
    p.set_bgimage("");
    p.set_layout("");
    p.set_priority(priority);
    p.set_priceid(priceId);
    p.set_showprice(showPrice);
    // The tests assert nothing on this field or those after it; they are the same for each
    // package.
    p.set_coinnumber(60);
    p.set_labeldesc("");
    p.set_labelcolor("");
    p.set_discount(0);
    p.set_limittype(0);
    p.set_limitnum(0);
    return p;
}

// The time left is in milliseconds, while the model's EndTime is compared in seconds.
msg::DShopGiftBag Bag(int sn, int bought, std::int64_t leftMs) {
    msg::DShopGiftBag b;
    b.set_sn(sn);
    b.set_buynum(bought);
    b.set_lefttime(leftMs);
    return b;
}

}  // namespace

class ShopModelTest : public DialogTest {
protected:
    // In seconds; the server time message is fed in milliseconds, hence the factor of 1000 in the
    // constructor.
    static constexpr std::int64_t Now = 1'700'000'000;

    static void SetUpTestSuite() { ASSERT_TRUE(sample_game::Loaded()); }

    ShopModelTest() {
        // Cleared here as well as in the destructor, so leftovers from another suite using the
        // same singletons cannot leak in.
        ShopModel::Instance().Clear();
        ShopGiftModel::Instance().Clear();
        // A clock that stands at 0 keeps server time at Now, even in tests that step frames. It is
        // set before the server time is loaded so that the load and later reads share it.
        PlayerInfoModel::RealtimeClock = [] { return 0.0f; };
        PlayerInfoModel::Instance().LoadServerTime(Now * 1000);
        for (int id : {2105, 2304}) Window(id, 2);
    }
    // The clock override and the VIP times live in shared objects too, so they are put back for
    // whatever runs next.
    ~ShopModelTest() override {
        ShopModel::Instance().Clear();
        ShopGiftModel::Instance().Clear();
        PlayerInfoModel::RealtimeClock = nullptr;
        PlayerModel::Instance().VipExpireTime = PlayerModel::Instance().LastVipRewardTime = 0;
    }
    // Gives a copy, or an empty value when the window has no data. A copy taken earlier does not
    // follow later changes, so tests fetch it again after each answer.
    static std::any DataOf(int id) {
        WindowData* data = UITwoManager::GetWindowData(id);
        return data ? data->Data : std::any();
    }
};

TEST_F(ShopModelTest, PackagesSortStablyPriceThemselvesAndSkipWhatDoesNotRead) {
    msg::SCRechargePackageList list;
    list.set_paycallbackurl("u");
    *list.add_packagelist() = Package(1, 1, 2, "1", "10");
    *list.add_packagelist() = Package(2, 1, 1, "x", "abc");  // no price id, no price
    *list.add_packagelist() = Package(3, 1, 2, "2", "4.99");
    *list.add_packagelist() = Package(4, 2, 1, "1", "5");
    ShopModel& shop = ShopModel::Instance();
    shop.SCRechargePackageList(list);
    std::vector<int> order;
    for (const auto& item : shop.shopGemsItems) order.push_back(item->sn);
    // Priorities arrive as 2, 1, 2, 1. Lower ones go first and equal ones keep their arrival
    // order, which gives 2, 4 and then 1, 3.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(shop.GetShopGemsItem(1)->uiPrice, "$10.00");
    // Text that is no number becomes a price of zero, and a price id that is no number leaves the
    // product empty; the package itself stays in the list.
    EXPECT_EQ(shop.GetShopGemsItem(2)->uiPrice, "$0.00");
    EXPECT_EQ(shop.GetShopGemsItem(2)->productId, "");
    EXPECT_EQ(shop.GetShopGemsItem(3)->uiPrice, "$4.99");
    EXPECT_EQ(shop.GetShopGemsItem(1)->productId, "pkg.gems_small");
    EXPECT_EQ(shop.GetShopGemsItems().size(), 3u);
    // The store's list: both packages of one product take its price; a broken element is passed over.
    shop.ApplyStorePrices(R"([{"mSku": "pkg.gems_small"}, 7,
        {"mSku": "pkg.gems_small", "mPriceUI": "€1,09", "mAmout": 1.09, "mPriceCurrencyCode": "EUR"}])");
    // Packages 1 and 4 share price id 1 and so one product, which is why a single store entry
    // reprices both. Package 3 has another product and keeps its price. The good entry comes after
    // two broken ones, so the walk must go on past them.
    EXPECT_EQ(shop.GetShopGemsItem(1)->uiPrice, "€1,09");
    EXPECT_EQ(shop.GetShopGemsItem(4)->uiPrice, "€1,09");
    EXPECT_EQ(shop.GetShopGemsItem(4)->currenctCode, "EUR");
    EXPECT_EQ(shop.GetShopGemsItem(3)->uiPrice, "$4.99");
    shop.ApplyStorePrices("not json");
    // Unreadable text leaves the prices from the earlier list in place.
    EXPECT_EQ(shop.GetShopGemsItem(1)->uiPrice, "€1,09");
    // A list nested past what any store sends is refused at its parse, before anything walks it.
    LogCapture log;
    // The nesting sits inside an otherwise complete entry for a known product. Walking it
    // recursively, a hundred thousand levels down, could exhaust the stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    shop.ApplyStorePrices(R"([{"mSku": "pkg.gems_small", "mPriceUI": )" + deep + R"(, "mAmout": 1, "mPriceCurrencyCode": "EUR"}])");
    EXPECT_EQ(shop.GetShopGemsItem(1)->uiPrice, "€1,09");
    // One message for the whole list, and the price from before still stands.
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_NE(log.Messages()[0].find("store price list refused"), std::string::npos);
}

TEST_F(ShopModelTest, APackageWithoutAFiniteAmountOrAStoreProductStartsNoStorePurchase) {
    GameConfigManager::ReadText(R"({"HideSDKLogin": false})");
    auto scripted = std::make_unique<engine::ScriptedHost>();
    // The reference is taken before ownership moves to the bridge. Moving the pointer leaves the
    // object where it is, so the recorded calls stay readable while the host is installed.
    engine::ScriptedHost& host = *scripted;
    engine::HostBridge::Install(std::move(scripted));
    struct Case {
        const char* priceId;
        const char* showPrice;
        const char* uiPrice;
    };
    const Case cases[] = {{"1", "4.99", "$4.99"}, {"1", "NaN", "$0.00"},      {"1", "Infinity", "$0.00"},
                          {"1", "-Infinity", "$0.00"}, {"1", "-4.99", "$0.00"}, {"1", "0", "$0.00"},
                          {"9", "4.99", "$4.99"},  // no price row: no store product
                          // Past their numbers' range: a price id of 2^32 names no row (not row 0),
                          // a price past the double's is no figure.
                          {"4294967296", "4.99", "$4.99"}, {"1", "1e400", "$0.00"}};
    msg::SCRechargePackageList list;
    // Package numbers start at 1 and follow the cases, so number i + 1 belongs to case i in the
    // loop below.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        *list.add_packagelist() = Package(static_cast<int>(i + 1), 1, 1, cases[i].priceId, cases[i].showPrice);
    ShopModel& shop = ShopModel::Instance();
    shop.SCRechargePackageList(list);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int sn = static_cast<int>(i + 1);
        EXPECT_EQ(shop.GetShopGemsItem(sn)->uiPrice, cases[i].uiPrice) << cases[i].showPrice;
        // The order is made pending first, so the reply for the same product number has something
        // to answer.
        shop.AddPendingOrder(sn, "order");
        msg::SCRequestOrderId reply;
        reply.set_ret(0);
        reply.set_orderid("o");
        reply.set_productsn(sn);
        shop.SCRequestOrderId(reply);
    }
    std::vector<double> amounts;
    // The amount is the call's second argument. Calls are kept in order, so amounts line up with
    // the cases that got through.
    for (const auto& call : host.calls())
        if (call.method == "SDKPurchase") amounts.push_back(std::get<double>(call.args.at(1)));
    // Of the nine cases two reach the store: 4.99 and the plain 0, which is finite. The unusable
    // figures, the negative price and the two price ids without a row send nothing, although those
    // two ids still show $4.99.
    EXPECT_EQ(amounts, (std::vector<double>{4.99, 0.0}));
    // The expectations above are not fatal, so this cleanup runs even when one of them fails.
    engine::HostBridge::Install(nullptr);
    GameConfigManager::ReadText(std::nullopt);
}

// Needs no tables or models, hence no fixture. Leading digits are not enough: 12x gives 0, not 12.
TEST(ShopGemsItemTest, AGemPriceIsTheWholePriceIdOrNone) {
    for (const auto& [priceId, gems] : std::vector<std::pair<std::string, std::int64_t>>{{"120", 120}, {"12x", 0}, {"", 0}, {"x12", 0}}) {
        ShopGemsItem item;
        item.priceId = priceId;
        EXPECT_EQ(item.GemPrice(), gems) << priceId;
    }
}

TEST_F(ShopModelTest, VipTimeRulesCountPeriodsBackFromTheExpiry) {
    PlayerModel& player = PlayerModel::Instance();
    constexpr std::int64_t T = 86'400;
    struct Case {
        std::int64_t remaining;
        std::int64_t remainTime;
        std::int32_t remainDay, receiveTime;
        bool invalid, invalided;
    };
    // With a period of one day, 200'000 s is two whole days and 27'200 s: the wait is that
    // remainder and the day count rounds up to 3. Exactly two days gives 2 and no wait. The first
    // flag holds at expiry and with 200'000 s left but not with 400'000; the second holds at
    // expiry and a day after it, but no longer 800'000 s after.
    const Case cases[] = {
        {200'000, 200'000, 3, 27'200, true, false},
        {400'000, 400'000, 5, 54'400, false, false},
        {1, 1, 1, 1, true, false},
        {2 * T, 2 * T, 2, 0, true, false},
        {0, 0, -1, 0, true, true},
        {-T, 0, -1, 0, false, true},
        {-800'000, 0, -1, 0, false, false},
        // Periods past the 32-bit range rest at its top rather than wrapping below 0.
        {1'000'000'000'000'000, 1'000'000'000'000'000, INT32_MAX, 6'400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("remaining " + std::to_string(c.remaining));
        player.VipExpireTime = Now + c.remaining;
        EXPECT_EQ(ShopModel::GetVipRemainTime(), c.remainTime);
        EXPECT_EQ(ShopModel::GetVipRemainDay(), c.remainDay);
        EXPECT_EQ(ShopModel::GetVipReceiveTime(), c.receiveTime);
        EXPECT_EQ(ShopModel::IsVipInvalid(), c.invalid);
        EXPECT_EQ(ShopModel::IsVipInvalided(), c.invalided);
    }
    // The reward is open when the last one was taken before the current period began.
    player.VipExpireTime = Now + 200'000;
    // With 27'200 s of the current period left, it began 86'400 - 27'200 = 59'200 s ago. A reward
    // taken one second before that opens the next one; a reward taken exactly at the start already
    // counts for this period.
    player.LastVipRewardTime = Now - 59'201;
    EXPECT_TRUE(ShopModel::IsVipReceive());
    player.LastVipRewardTime = Now - 59'200;
    EXPECT_FALSE(ShopModel::IsVipReceive());
    player.VipExpireTime = Now;
    // No time left means no reward to take.
    EXPECT_FALSE(ShopModel::IsVipReceive());
    EXPECT_EQ(ShopModel::VipMaxDays(), 365);
}

// The period length as the table gives it: none (0, or no row, which is reported) makes the whole
// time one period, resting at the 32-bit top past it; -1 leaves no wait; any other length, of
// either sign, waits the non-negative remainder.
TEST_F(ShopModelTest, TheVipWaitFollowsThePeriodLengthAtTheRangesEnds) {
    // One past the largest 32-bit value, and the first value whose low 32 bits are all zero, so
    // narrowing too early would show as a negative or a zero wait.
    constexpr std::int64_t two31 = std::int64_t{1} << 31, two32 = std::int64_t{1} << 32;
    struct Case {
        std::optional<std::string> period;
        std::int64_t remaining;
        std::int32_t receiveTime;
    };
    // Traced for the remainders: 200'000 = 7 * 28'571 + 3, so a length of -7 waits 3; 2^32 =
    // 86'400 * 49'710 + 23'296. Dividing by -1 leaves nothing over, hence no wait at either size.
    const Case cases[] = {
        {"0", 1, 1},
        {"0", INT32_MAX, INT32_MAX},
        {"0", two31, INT32_MAX},
        {"0", two32, INT32_MAX},
        {std::nullopt, two31, INT32_MAX},
        {"-1", 200'000, 0},
        {"-1", two32, 0},
        {"-7", 200'000, 3},
        {"86400", INT32_MAX, 11'647},
        {"86400", two32, 23'296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period.value_or("no row") + " remaining " + std::to_string(c.remaining));
        // The missing row is made by loading a table that holds just a different constant.
        if (c.period) table_fixture::Load<ConfConstants>({{"VIP_GET_REWARD_TIME", *c.period}});
        else table_fixture::Load<ConfConstants>({{"VIP_MAX_TIME", "365"}});
        PlayerModel::Instance().VipExpireTime = Now + c.remaining;
        // Capturing starts after the table is loaded, so the errors counted come from the call
        // being checked.
        LogCapture log;
        EXPECT_EQ(ShopModel::GetVipReceiveTime(), c.receiveTime);
        EXPECT_EQ(log.Of(engine::LogType::Error).size(), c.period ? 0u : 1u);
    }
    // The small tables above replaced the shared one, which other tests read.
    table_fixture::LoadSample<ConfConstants>();
}

TEST_F(ShopModelTest, APackBoughtWithGemsIsAskedForOnceUntilItsAnswerOrTheWatchdog) {
    int sent = 0;
    // Counts the requests that really go out, by message type, so a press that is turned down can
    // be told from one that is sent. The handler refers to a local counter and must be removed
    // before the test ends.
    engine::Delegate<void(Utils::msg_base&, bool)> onSend{this, 7, [&](Utils::msg_base& m, bool) {
                                                               if (m.GetTypeName() == "msg.CSBuyNoRechargeGift") ++sent;
                                                           }};
    Functions::Net::SendWait.Add(onSend);
    ShopModel& shop = ShopModel::Instance();
    EXPECT_TRUE(shop.CSBuyNoRechargeGift(30102));
    EXPECT_FALSE(shop.CSBuyNoRechargeGift(30102)) << "a second press while the first is out";
    EXPECT_TRUE(shop.CSBuyNoRechargeGift(30601)) << "another pack is its own buy";
    // Two sent for three presses: the repeated one sent nothing.
    EXPECT_EQ(sent, 2);
    // Answered, even refused, the pack may be bought again.
    msg::SCBuyNoRechargeGift refused;
    refused.set_sn(30102);
    refused.set_result(false);
    // A refusal frees the pack just as a success would; what ends the wait is the answer's number,
    // not its result.
    shop.OnSCBuyNoRechargeGift(refused);
    EXPECT_TRUE(shop.CSBuyNoRechargeGift(30102));
    // An answer that never comes holds the pack only as long as the request's watchdog.
    Frame(9.5);
    // At 9.5 s the pack is still held and at 10.1 s it is free, so the watchdog ends between the
    // two.
    EXPECT_FALSE(shop.CSBuyNoRechargeGift(30102));
    Frame(0.6);
    EXPECT_TRUE(shop.CSBuyNoRechargeGift(30102));
    // The two first buys, the one after the refusal and the one after the watchdog.
    EXPECT_EQ(sent, 4);
    Functions::Net::SendWait.Remove(onSend);
}

TEST_F(ShopModelTest, GemBuysAnsweredOutOfOrderEachShowTheirOwnGood) {
    ShopModel& shop = ShopModel::Instance();
    // Both buys are open at once and differ in icon and count, so an answer matched by order
    // instead of by number would show the wrong good.
    shop.CSBuyShopItem(2001, IconType::Item, "icon_a", 3, 3, 150);
    shop.CSBuyShopItem(2002, IconType::Item, "icon_b", 1, 1, 80);
    msg::SCBuyShopItemResult second;
    second.set_sn(2002);
    second.set_result(true);
    shop.SCBuyShopItemResult(second);
    std::any data = DataOf(2304);
    // Checked through the pointer form first, because the value form on the next line throws when
    // the type differs.
    ASSERT_NE(std::any_cast<shop_param::GetAward>(&data), nullptr);
    EXPECT_EQ(std::any_cast<shop_param::GetAward>(data).IconName, "icon_b");
    msg::SCBuyShopItemResult first;
    first.set_sn(2001);
    first.set_result(true);
    shop.SCBuyShopItemResult(first);
    data = DataOf(2304);
    EXPECT_EQ(std::any_cast<shop_param::GetAward>(data).IconName, "icon_a");
    EXPECT_EQ(std::any_cast<shop_param::GetAward>(data).Count, "3");
    EXPECT_FALSE(shop.HasPendingBuy(2001));
    // A refill past 2^31 shows its millions, not a wrapped debt.
    shop.CSBuyShopItem(2001, IconType::Token, "icon_a", 3'000'000'000LL, 1, 150);
    shop.SCBuyShopItemResult(first);
    data = DataOf(2304);
    EXPECT_EQ(std::any_cast<shop_param::GetAward>(data).Count, "3000M");
    // A refusal ends its buy's wait and shows nothing.
    UITwoManager::GetWindowData(2304)->Data.reset();
    shop.CSBuyShopItem(2003, IconType::Item, "icon_c", 1, 1, 120);
    msg::SCBuyShopItemResult refused;
    refused.set_sn(2003);
    refused.set_result(false);
    shop.SCBuyShopItemResult(refused);
    EXPECT_FALSE(shop.HasPendingBuy(2003));
    EXPECT_FALSE(DataOf(2304).has_value());
}

TEST_F(ShopModelTest, GiftBagPushesChooseTheButtonsBagAndFollowItsChanges) {
    ShopGiftModel& gifts = ShopGiftModel::Instance();
    msg::SCUserShopInfo info;
    *info.add_diamondgiftbaglist() = Bag(2, 0, 1'999);
    gifts.OnSCUserShopInfo(&info);
    // 1'999 ms left is cut to one whole second, not rounded up to two.
    EXPECT_EQ(gifts.Get(2)->EndTime, Now + 1);
    EXPECT_EQ(gifts.PushDiamondGiftBagInfo, nullptr);
    // Bag 2 is of type 3 (never pushed), bag 1 of type 1.
    msg::SCUserShopDiamondGiftbagUpdate update;
    *update.add_adds() = Bag(2, 0, 60'000);
    gifts.OnSCUserShopDiamondGiftbagUpdate(&update);
    EXPECT_EQ(gifts.PushDiamondGiftBagInfo, nullptr);
    // The message is reused, so without clearing it the earlier additions would be sent again.
    update.Clear();
    *update.add_adds() = Bag(1, 0, 60'000);
    gifts.OnSCUserShopDiamondGiftbagUpdate(&update);
    ASSERT_NE(gifts.PushDiamondGiftBagInfo, nullptr);
    EXPECT_EQ(gifts.PushDiamondGiftBagInfo->Id, 1);
    // The badge counts the pushed bag while it can still be bought.
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(701), 1);
    // A change of the pushed bag moves the button to the new record.
    update.Clear();
    *update.add_mods() = Bag(1, 1, 30'000);
    gifts.OnSCUserShopDiamondGiftbagUpdate(&update);
    // The pointers must be equal: the button has to hold the record the list holds now, not the
    // one from before the change.
    EXPECT_EQ(gifts.PushDiamondGiftBagInfo, gifts.Get(1));
    EXPECT_TRUE(gifts.PushDiamondGiftBagInfo->IsSoldOut());
    // A sold-out bag stays on the button but no longer lights the badge.
    EXPECT_EQ(HongDianManager::Instance().GetDianShu(701), 0);
    update.Clear();
    update.add_dels(1);
    gifts.OnSCUserShopDiamondGiftbagUpdate(&update);
    // Bag 2 is still in the list, but its type keeps it from taking the freed place.
    EXPECT_EQ(gifts.PushDiamondGiftBagInfo, nullptr);
    EXPECT_EQ(gifts.Get(1), nullptr);
}
