// The purchase road against the loopback game server and the desktop host: the order request, the
// server's order, the store purchase started once for the order's own package, the host's answer,
// and the grant that only the server's pushes make; gem buys and gift bags answered by the shop
// road, refusals included.
#include <any>
#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfGiftBag.h"
#include "engine/CredentialStore.h"
#include "engine/DesktopHost.h"
#include "engine/HostBridge.h"
#include "features/FeatureForwards.h"
#include "features/gifts/GiftsFeature.h"
#include "features/shop/PointsStoreModel.h"
#include "features/shop/ShopFeature.h"
#include "foundation/LogCapture.h"
#include "features/shop/ShopGiftModel.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "features/shop/ShopWindowParams.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/ShopRoad.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "state/AccountSwitch.h"
#include "state/PlayerAvatarModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/MessageQueueManager.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/NotificationManager.h"
#include "ui/WindowData.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// Every test here starts from a finished login against two loopback servers, then drives the shop
// models and waits frame by frame until the replies are handled. The models, navigators and
// message queue are shared by the whole process, so the constructor clears them and the destructor
// clears them again; otherwise a pending order or a window's data could carry over. Host answers
// collect in callbacks, while the server's effects are read back from the models and from the data
// windows were opened with.
class ShopRoadTest : public NetTest {
protected:
    // One fixed instant, given to the sample player and to both sets of server answers, so none of
    // them is handed a moving clock.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // The order matters: windows, host and features stand before the connection opens, because the
    // login itself already fills the shop models. The constructor returns after the login's finish
    // has been waited for, so a test body can read packages, bags and gems at once.
    ShopRoadTest() {
        // ASSERT macros return from a void function and cannot stand in a constructor, so a failed
        // load is recorded here and the set-up runs on.
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        ShopModel::Instance().Clear();
        ShopGiftModel::Instance().Clear();
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(nullptr, 0.7f, nullptr);
        // The points event's snapshot queues its pop-up, which looks for the home screen.
        UIOneManager::Navigator = std::make_shared<UIWinNavigator>(nullptr, 0.7f, nullptr);
        MessageQueueManager::Instance().Clear();
        // The windows the road opens are known by id: what they are opened with is checked.
        for (int id : {1114, 1992, 2105, 2304, 2305, 2308})
            UITwoManager::RegistWindow<UIWindow>(id, "", "", false, false, AlignType::Center, false, 2);
        GameConfigManager::ReadText(R"({"HideSDKLogin": false})");
        // The code comes back as the middle field of the payment answer, here "desktop#-1#desktop
        // purchase". A test that wants another answer installs a new host before it orders.
        InstallHost(-1);
        // Host answers are kept as "method:argument", the form Purchases filters by prefix. The
        // lambda holds this, so the destructor has to take the receiver away.
        engine::HostBridge::SetReceiver("SDKManager", [this](const std::string& method, const std::string& argument) {
            callbacks.push_back(method + ":" + argument);
        });
        StateLayer::Start();
        ShopFeature::Start();
        GiftsFeature::Start();
        FeatureForwards::Install();
        loopback_login::StartNet();
        // Added before Connect, so a login that finishes quickly is still noticed by the wait at
        // the end.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachShop(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~ShopRoadTest() override {
        // The delegate and the receiver both point into this object and must be gone before its
        // members are.
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        // A stored token would otherwise be there for the next test's login.
        engine::CredentialStore::Delete("token");
        engine::HostBridge::SetReceiver("SDKManager", nullptr);
        engine::HostBridge::Install(nullptr);
        GameConfigManager::ReadText(std::nullopt);
        ShopModel::Instance().Clear();
        ShopGiftModel::Instance().Clear();
        UITwoManager::Navigator.reset();
        UIOneManager::Navigator.reset();
        MessageQueueManager::Instance().Clear();
    }

    // Replaces the installed host and hands the new one's ownership to the bridge.
    void InstallHost(int paymentCode) {
        engine::DesktopHostSettings settings;
        settings.paymentCode = paymentCode;
        engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(settings));
    }
    // Sends and waits until the server has answered and the answers are handled.
    template <class Request>
    void Send(const Request& request, std::int32_t id) {
        // The network gets a copy, so the caller's message stays as it was.
        Request copy = request;
        // Counted before sending: waiting for before + 1 frames then means this request, however
        // many with the same id went out earlier.
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(copy, true);
        // A fatal failure here leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    // Takes the shop's own way of ordering instead of a raw message, so the model marks the
    // package as pending. A return means that the request reached the server; the reply may still
    // be unhandled, which is why callers go on to wait for a purchase or for the pending mark to
    // go.
    void Order(std::int32_t sn) {
        const std::size_t before = game.Received(msg::MsgDef::CSRequestOrderId).size();
        ShopNetManager::Instance().RequestRechargeOrder(sn);
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSRequestOrderId, before + 1));
    }
    // Gives back a copy, or an empty any when the window has no data. Callers keep it in a named
    // local, because the pointer any_cast returns points into that copy.
    static std::any DataOf(int id) {
        WindowData* data = UITwoManager::GetWindowData(id);
        return data ? data->Data : std::any();
    }
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test: other host callbacks are passed over.
    std::vector<std::string> Purchases() const {
        std::vector<std::string> out;
        for (const std::string& c : callbacks)
            if (c.rfind("PaymentCallback:", 0) == 0) out.push_back(c);
        return out;
    }
    // Asks the server to settle a package. The gems follow through its pushes, so callers still
    // wait for the balance to change.
    void Settle(std::int32_t sn) {
        msg::CSRechargeTest pay;
        pay.set_productsn(sn);
        Send(pay, msg::MsgDef::CSRechargeTest);
    }

    ScratchSettings settings;
    // Requests are counted on this server; the chat one is needed for connecting and nothing more.
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    std::vector<std::string> callbacks;
    // A member because the destructor must remove the same delegate that the constructor added.
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(ShopRoadTest, TheLoginListsThePackagesSortedWithTheirStoreProductsAndPrices) {
    const auto gems = ShopModel::Instance().GetShopGemsItems();
    // Fatal on purpose: the lines below index into the list.
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0]->sn, 101);
    EXPECT_EQ(gems[0]->uiPrice, "$0.99");
    EXPECT_EQ(gems[0]->productId, "pkg.gems_small");
    // A number the server did not list gives null, as 999 does, so a caller checks before it reads
    // a price.
    ASSERT_NE(ShopModel::Instance().GetShopGemsItem(302), nullptr);
    EXPECT_EQ(ShopModel::Instance().GetShopGemsItem(302)->uiPrice, "$6.99");
    EXPECT_EQ(ShopModel::Instance().GetShopGemsItem(999), nullptr);
    EXPECT_TRUE(ShopGiftModel::Instance().IsOpen());
}

TEST_F(ShopRoadTest, APaidOrderStartsOneStorePurchaseAndOnlyTheServersPushesGrant) {
    const std::int64_t gemsBefore = PlayerModel::Instance().Gem;
    Order(102);
    ASSERT_TRUE(FramesUntil([this] { return !Purchases().empty(); }));
    // Comparing the whole list also proves that the order started one purchase and not two.
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"PaymentCallback:desktop#-1#desktop purchase"}));
    // The mark goes when the purchase starts, before any settlement, so it cannot be used to tell
    // whether the gems have come.
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(102));
    // The store's answer grants nothing: the gems come with the server's settlement.
    EXPECT_EQ(PlayerModel::Instance().Gem, gemsBefore);
    Settle(102);
    // Package 102 is worth 330 gems. The exact sum is waited for, so a grant made twice in one
    // frame would time out here.
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gemsBefore + 330; }));
    // The award window may open some frames after the balance changes, so it gets a wait of its
    // own.
    ASSERT_TRUE(FramesUntil([] { return DataOf(2305).has_value(); }));
    const std::any data = DataOf(2305);
    const auto* got = std::any_cast<shop_param::GetAward>(&data);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Count, "330");
}

TEST_F(ShopRoadTest, ACancelledStorePurchaseGrantsNothing) {
    // Must come before the order, since the purchase is answered by the host installed at that
    // time.
    InstallHost(2);
    const std::int64_t gemsBefore = PlayerModel::Instance().Gem;
    Order(101);
    // A cancelled purchase is answered too. Waiting for that answer gives the checks below their
    // meaning: gems and award window are looked at after the store has spoken, not before.
    ASSERT_TRUE(FramesUntil([this] { return !Purchases().empty(); }));
    EXPECT_EQ(Purchases(), (std::vector<std::string>{"PaymentCallback:desktop#2#desktop purchase"}));
    EXPECT_EQ(PlayerModel::Instance().Gem, gemsBefore);
    EXPECT_FALSE(DataOf(2305).has_value());
}

TEST_F(ShopRoadTest, AnOrderReplyForAnotherPackageStartsNoPurchase) {
    // The server answers an order this client never asked for.
    msg::SCRequestOrderId stray;
    stray.set_ret(0);
    stray.set_orderid("stray-order");
    stray.set_productsn(101);
    // Handed straight to the model as if it had come from the network. The reply is complete, with
    // ret 0 and an order id; what it lacks is a pending order for 101, and that must be enough to
    // stop it.
    ShopModel::Instance().SCRequestOrderId(stray);
    // An unknown package is refused by the server and starts nothing either.
    Order(555);
    // The refusal takes the pending mark away, so this wait ends once the reply has been dealt
    // with, not merely once the request was sent.
    ASSERT_TRUE(FramesUntil([] { return !ShopModel::Instance().HasPendingOrder(555); }));
    // The order asked for afterwards is the one purchase of the test.
    Order(102);
    ASSERT_TRUE(FramesUntil([this] { return !Purchases().empty(); }));
    // Had the stray reply or the refused order reached the store, there would be two or more
    // entries by now, as the valid order was placed after both.
    EXPECT_EQ(Purchases().size(), 1u);
    // With no callback left waiting in the bridge, the count is not about to grow.
    EXPECT_EQ(engine::HostBridge::HasCallbacks(), false);
}

TEST_F(ShopRoadTest, TwoOverlappingOrdersEachStartTheirOwnPurchaseAndAreSettledApart) {
    // Neither reply is waited for before the second order, so both may be pending together.
    // Pending marks are kept by package number; a single "current order" would lose one of them.
    Order(101);
    Order(102);
    ASSERT_TRUE(FramesUntil([this] { return Purchases().size() == 2; }));
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(101));
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(102));
    const std::int64_t gemsBefore = PlayerModel::Instance().Gem;
    Settle(101);
    Settle(102);
    // 60 gems for package 101 and 330 for 102. Waiting for the sum leaves the order of the two
    // settlements open, while settling one package twice would give 120 or 660 and miss it.
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gemsBefore + 60 + 330; }));
}

TEST_F(ShopRoadTest, ASoldOutGiftBagIsRefusedAndChangesNothing) {
    const auto& bag = ConfGiftBag::Get(1);
    // The test rests on a limit of one: the first buy must use up the whole stock for the second
    // to be refused.
    ASSERT_TRUE(bag && bag->limitNumber == 1);
    // The starter bag holds 300 gems of its own, beside a hero and potions.
    const std::int64_t gemsAfter = PlayerModel::Instance().Gem - bag->number + 300;
    ShopGiftModel::Instance().CSBuyDiamondGiftbag(1);
    ASSERT_TRUE(FramesUntil([] {
        const auto info = ShopGiftModel::Instance().Get(1);
        return info && info->BuyNum == 1;
    }));
    EXPECT_TRUE(ShopGiftModel::Instance().Get(1)->IsSoldOut());
    // Stock, gems and reward window are waited for one by one, since they need not change in the
    // same frame.
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gemsAfter; }));
    ASSERT_TRUE(FramesUntil([] { return DataOf(2105).has_value(); }));
    // The second buy is refused: the stock, the gems and the bag stay as they were.
    UITwoManager::GetWindowData(2105)->Data.reset();
    // Sent as a raw message, past the shop model, so the refusal is the server's own.
    msg::CSBuyDiamondGiftbag again;
    again.set_sn(1);
    Send(again, msg::MsgDef::CSBuyDiamondGiftbag);
    // This window is the sign that the refusal was handled. Without it the unchanged values below
    // could be read too early and prove nothing.
    ASSERT_TRUE(FramesUntil([] { return DataOf(1114).has_value(); }));
    EXPECT_EQ(ShopGiftModel::Instance().Get(1)->BuyNum, 1);
    EXPECT_EQ(PlayerModel::Instance().Gem, gemsAfter);
    EXPECT_FALSE(DataOf(2105).has_value());
}

TEST_F(ShopRoadTest, TwoGemBuysAnsweredEachShowTheirOwnGood) {
    // Two different battle items bought before either answer: each completion shows its own.
    ShopModel::Instance().CSBuyShopItem(2001, IconType::Item, "icon_a", 2, 2, 100);
    ShopModel::Instance().CSBuyShopItem(2002, IconType::Item, "icon_b", 1, 1, 80);
    // Each buy is pending under its own item number, so both marks must go before the window's
    // data is final.
    ASSERT_TRUE(FramesUntil([] { return !ShopModel::Instance().HasPendingBuy(2001) && !ShopModel::Instance().HasPendingBuy(2002); }));
    ASSERT_TRUE(FramesUntil([] { return DataOf(2304).has_value(); }));
    const std::any data = DataOf(2304);
    const auto* got = std::any_cast<shop_param::GetAward>(&data);
    ASSERT_NE(got, nullptr);
    // Both completions use window 2304, and what is left there is the second buy's icon and count.
    // Mixed-up records would show icon_a or a count of 2.
    EXPECT_EQ(got->IconName, "icon_b");
    EXPECT_EQ(got->Count, "1");
}

TEST_F(ShopRoadTest, TheVipDailyRewardReachesTheShopModelOnceAndARefusalShowsNothing) {
    int harvests = 0;
    engine::Delegate<void(const std::any&)> onHarvest{this, 2, [&](const std::any&) { ++harvests; }};
    NotificationManager::Instance().Add("ApplicationCMD_HARVEST_Gem", onHarvest);
    const std::int64_t gemsBefore = PlayerModel::Instance().Gem;
    ASSERT_TRUE(ShopModel::IsVipReceive()) << "the sample player's reward is due";
    ShopModel::CSObtainVipDailyReward();
    // The balance is read right after the notice without another wait, so the gems must be in the
    // model by the time it is sent.
    ASSERT_TRUE(FramesUntil([&] { return harvests == 1; }));
    EXPECT_EQ(PlayerModel::Instance().Gem, gemsBefore + 50);
    EXPECT_FALSE(ShopModel::IsVipReceive()) << "the reward's time came back with it: the marker goes";
    // The day's reward was taken: the refusal changes neither the gems nor the screen.
    msg::CSObtainVipDailyReward again;
    Send(again, msg::MsgDef::CSObtainVipDailyReward);
    // One request came from the model's call and one from the raw send.
    ASSERT_TRUE(FramesUntil([&] { return game.Received(msg::MsgDef::CSObtainVipDailyReward).size() == 2; }));
    // A refused reward gives no sign to wait for. Five more frames let a wrong grant show itself
    // before the counts are compared.
    for (int i = 0; i < 5; ++i) Frame(0.05);
    EXPECT_EQ(harvests, 1);
    EXPECT_EQ(PlayerModel::Instance().Gem, gemsBefore + 50);
    NotificationManager::Instance().Remove("ApplicationCMD_HARVEST_Gem", onHarvest);
}

TEST_F(ShopRoadTest, ThePointsEventsBuysAndClaimsAreAnsweredAndGrantedByPushes) {
    PointsStoreModel& model = PointsStoreModel::Instance();
    // Gives -1 when the group is missing, so an absent tier is not taken for a state. In this test
    // 1 is claimable and 2 is claimed.
    auto total = [&model](std::int32_t group) {
        for (const auto& tier : model.GetAddupRechargeInfos())
            if (tier->group == group) return tier->curState;
        return -1;
    };
    // Again -1 for a good that is not listed, which keeps it apart from 0, a listed good not
    // bought yet.
    auto bought = [&model](std::int32_t sn) {
        for (const auto& good : model.GetPointsShopInfos())
            if (good->itemInfo->sn == sn) return good->curNum;
        return -1;
    };
    // The login's snapshot: a cumulative event, the balance in the bag, the first total tier claimable.
    EXPECT_EQ(model.openType, 1);
    EXPECT_EQ(model.pointCount, 650);
    EXPECT_EQ(total(1), 1);
    const int boughtBefore = bought(1);
    ASSERT_EQ(boughtBefore, 0);

    // Two of good 1 at 50: the result shows them, then the update brings the balance and the count.
    model.CSPointStoreBuy(1, 2, IconType::Item, "item_icon_potion");
    // 650 - 2 * 50 = 550. Both values sit in one condition because the update brings them
    // together.
    ASSERT_TRUE(FramesUntil([&] { return model.pointCount == 550 && bought(1) == 2; }));
    const std::any shown = DataOf(1992);
    const auto* got = std::any_cast<shop_param::GetAward>(&shown);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Count, "2");
    UITwoManager::HideWindow(1992);

    {
        // Four more would pass the limit of five: refused with its line, nothing changes.
        LogCapture log;
        const std::size_t before = game.Received(msg::MsgDef::CSPointStoreBuy).size();
        model.CSPointStoreBuy(1, 4, IconType::Item, "item_icon_potion");
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSPointStoreBuy, before + 1));
        // The error line is the sign that the refusal was handled: two bought and four more would
        // make six against a limit of five.
        ASSERT_TRUE(FramesUntil([&] { return !log.Of(engine::LogType::Error).empty(); }));
        EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"超过购买限制"}));
        EXPECT_EQ(model.pointCount, 550);
        EXPECT_EQ(bought(1), 2);
    }

    // The claimable tier is claimed once; a second claim is refused.
    model.CSReceiveRechargeReward(2, 1);
    // The first claim must have come back before the second is sent, so the refusal is that of a
    // claimed tier.
    ASSERT_TRUE(FramesUntil([&] { return total(1) == 2; }));
    // A new capture, as the one in the block above ended with its scope; the limit's line is
    // therefore not counted here.
    LogCapture log;
    model.CSReceiveRechargeReward(2, 1);
    ASSERT_TRUE(FramesUntil([&] { return !log.Of(engine::LogType::Error).empty(); }));
    EXPECT_EQ(log.Of(engine::LogType::Error), (std::vector<std::string>{"已领取"}));
}

TEST_F(ShopRoadTest, AnAvatarBoughtForGemsIsOwnedOnceTheServerAnswers) {
    // Goods number and price are read from the sample offers instead of being written out, so the
    // test follows the sample data.
    const msg::SCAvatarGiftUpdate offers = loginroad::ShopAvatarOffers(Now);
    ASSERT_GT(offers.gifts_size(), 1);
    // Refers into offers, which has to stay alive to the end of the test. Index 1 is why more than
    // one offer is required.
    const msg::DAvatarGiftInfo& offer = offers.gifts(1);
    // Not owning the avatar and having enough gems are preconditions: without the first, the wait
    // for ownership would pass at once.
    ASSERT_FALSE(PlayerAvatarModel::Instance().IsAcatarOwned(offer.goodssn()));
    const std::int64_t gems = PlayerModel::Instance().Gem;
    ASSERT_GE(gems, offer.price());
    msg::CSBuyAvatarGift buy;
    buy.set_sn(offer.sn());
    Send(buy, msg::MsgDef::CSBuyAvatarGift);
    ASSERT_TRUE(FramesUntil([&] { return PlayerAvatarModel::Instance().IsAcatarOwned(offer.goodssn()); }));
    EXPECT_EQ(PlayerModel::Instance().Gem, gems - offer.price());
}
