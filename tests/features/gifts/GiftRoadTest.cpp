// The gift packs against the loopback game server: the login's sample packs reach the model, a
// real-money pack is ordered through the shop's purchase road, and the buys that need no payment
// take their gems and push the new count, refusals changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "engine/DesktopHost.h"
#include "engine/HostBridge.h"
#include "features/gifts/ActivityModel.h"
#include "features/gifts/GiftModel.h"
#include "features/gifts/WheelModel.h"
#include "features/gifts/GiftsFeature.h"
#include "features/shop/ShopFeature.h"
#include "features/shop/ShopModel.h"
#include "features/shop/ShopNetManager.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/GiftRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/ShopRoad.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "state/AccountSwitch.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/MessageQueueManager.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"
#include "foundation/LogCapture.h"
#include "protocol/schema/calendar.pb.h"

using loopserver::LoopServer;

// Each test gets its own fixture, so a test body starts with a logged-in client, its own two
// loopback servers and a fresh sample player. The models are singletons that outlive the fixture,
// which is why they are cleared both before the login and after the test.
class GiftRoadTest : public NetTest {
protected:
    // One fixed moment serves as the clock for the sample player, the login and the shop, so
    // today's cell in a calendar does not depend on the day the tests run.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // Checks here are EXPECT, because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor. A failed login is therefore reported, but the constructor carries on
    // to its end.
    GiftRoadTest() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        ShopModel::Instance().Clear();
        GiftModel::Instance().Clear();
        ActivityModel::Instance().Clear();
        WheelModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(nullptr, 0.7f, nullptr);
        for (int id : {1114, 2105, 2304, 2305, 2308, 3001, 3002})
            UITwoManager::RegistWindow<UIWindow>(id, "", "", false, false, AlignType::Center, false, 2);
        GameConfigManager::ReadText(R"({"HideSDKLogin": false})");
        engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(engine::DesktopHostSettings{}));
        // Payments become visible to the tests through this receiver: each PaymentCallback
        // argument is kept, and other methods are ignored. The lambda holds this, so the
        // destructor has to take it off before the fixture is gone.
        engine::HostBridge::SetReceiver("SDKManager", [this](const std::string& method, const std::string& argument) {
            if (method == "PaymentCallback") payments.push_back(argument);
        });
        StateLayer::Start();
        ShopFeature::Start();
        GiftsFeature::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        // The player is filled, later packs included, and the server is taught its answers before
        // Connect, because the login starts there and is answered from them.
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::AddLaterGiftPacks(player.gifts, Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachShop(game, player, [] { return Now; });
        loginroad::TeachGifts(game, player);
        loopback_login::Connect(game, chat);
        // Runs frames until onFinish has set the flag. Calendar, wheel and tarot data are waited
        // for again in the tests that read them.
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    // Undoes the global changes of the constructor. onFinish and the SDKManager receiver both
    // point into this object, so they are detached here, while the members still exist; a later
    // login would otherwise call into a destroyed fixture.
    ~GiftRoadTest() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        engine::HostBridge::SetReceiver("SDKManager", nullptr);
        engine::HostBridge::Install(nullptr);
        GameConfigManager::ReadText(std::nullopt);
        MessageQueueManager::Models().GiftModelGetGift.Install({});
        MessageQueueManager::Models().GiftModelGetGiftInfoList.Install({});
        ShopModel::Instance().Clear();
        GiftModel::Instance().Clear();
        ActivityModel::Instance().Clear();
        WheelModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        UITwoManager::Navigator.reset();
    }
    // Sends a buy and waits until the server has received it, not until the client has the answer;
    // callers must still wait for the model to change. The count is taken before sending so the
    // helper works repeatedly: on a third buy before is 2 and it waits for 3 frames. A failed
    // ASSERT leaves this helper only, and the test body goes on.
    void BuyNoRecharge(std::int32_t sn) {
        msg::CSBuyNoRechargeGift buy;
        buy.set_sn(sn);
        const std::size_t before = game.Received(msg::MsgDef::CSBuyNoRechargeGift).size();
        Functions::Net::Send(buy, true);
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSBuyNoRechargeGift, before + 1));
    }
    // Gives -1 when the model holds no such pack, so a missing pack cannot pass for one with 0
    // buys.
    static std::int32_t Bought(std::int32_t sn) {
        const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(sn);
        return gift ? gift->buyedamount() : -1;
    }

    // Declared first, so it is built before the servers and the player and destroyed after them.
    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    std::vector<std::string> payments;
    // Kept as a member so that the very same delegate is handed to both Add and Remove.
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(GiftRoadTest, TheLoginHoldsAPackOfEveryPopUpKindWithItsPrice) {
    for (GiftType type : {GiftType::Diamond1Gift, GiftType::Diamond2Gift, GiftType::Diamond3Gift, GiftType::Diamond4Gift,
                          GiftType::HeroAscendedGift, GiftType::CollectionGift, GiftType::DuplexGift,
                          GiftType::SpringFestivalGift, GiftType::NewYearsGift}) {
        // The pack is looked up by type, then its price by the pack's sn. The ASSERT guards the
        // reads of sn below and ends the test at the first missing type.
        const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(type);
        ASSERT_NE(gift, nullptr) << static_cast<int>(type);
        EXPECT_NE(ShopModel::Instance().GetShopGemsItem(gift->sn()), nullptr) << gift->sn();
    }
}

TEST_F(GiftRoadTest, ARealMoneyPackIsOrderedThroughTheShopsRoadAndStartsOnePurchase) {
    ShopNetManager::Instance().RequestRechargeOrder(30201);
    ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSRequestOrderId, 1));
    ASSERT_TRUE(FramesUntil([this] { return !payments.empty(); }));
    EXPECT_EQ(payments.size(), 1u);
    // The order must also be closed on the client: once the payment was reported, 30201 may not be
    // left pending.
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(30201));
}

TEST_F(GiftRoadTest, AGemPackTakesItsPriceOnceAndItsSecondBuyIsRefused) {
    const std::int64_t gems = PlayerModel::Instance().Gem;
    // Exactly 0 shows that the login brought the pack and that it is unbought; -1 would mean it is
    // not in the model.
    ASSERT_EQ(Bought(30102), 0);
    BuyNoRecharge(30102);
    // Count and balance are awaited separately, so the test does not rely on which of them is
    // updated first.
    ASSERT_TRUE(FramesUntil([] { return Bought(30102) == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gems - 120; }));
    // Sold out now; and a real-money pack is not sold this way: both refused, nothing changes.
    BuyNoRecharge(30102);
    BuyNoRecharge(30201);
    // The answers come in order: once a later order is answered, the refusals have been handled.
    ShopNetManager::Instance().RequestRechargeOrder(30201);
    // This wait works as a marker only because payments is still empty here: the gem buy must not
    // have reported one.
    ASSERT_TRUE(FramesUntil([this] { return !payments.empty(); }));
    EXPECT_EQ(Bought(30102), 1);
    EXPECT_EQ(Bought(30201), 0);
    EXPECT_EQ(PlayerModel::Instance().Gem, gems - 120);
    // One accepted buy and two refused ones make three. The recharge order is a different message
    // and is not counted.
    EXPECT_EQ(game.Received(msg::MsgDef::CSBuyNoRechargeGift).size(), 3u);
}

TEST_F(GiftRoadTest, TheLoginBringsTheCalendarsTheWheelAndTheTarot) {
    // The tarot's sn serves as the sign that the login's activity data has arrived; the checks
    // below read the model without waiting again.
    ASSERT_TRUE(FramesUntil([] { return ActivityModel::Instance().tarotSn == loginroad::kSampleTarotSn; }));
    const ActivityModel& model = ActivityModel::Instance();
    ASSERT_NE(model.GetCalendarGiftWithType(ActivityType::CommonCalendarGift), nullptr);
    EXPECT_EQ(model.GetTodayGrid(ActivityType::CommonCalendarGift)->sn(), 11013);
    // The winter calendar comes last, with offers of its own.
    EXPECT_EQ(model.calendarGiftListType, ActivityType::ChristmasGift);
    ASSERT_NE(model.GetTodayGrid(ActivityType::ChristmasGift), nullptr);
    EXPECT_EQ(model.GetTodayGrid(ActivityType::ChristmasGift)->sn(), 80103);
    ASSERT_NE(model.GetCalendarGiftWithType(ActivityType::WheelSurfActivity), nullptr);
    // Eight cells agree with the spin test, which accepts a reward from 23001 to 23008.
    EXPECT_EQ(model.GetCalendarGiftWithType(ActivityType::WheelSurfActivity)->size(), 8u);
    EXPECT_EQ(WheelModel::Instance().luckyWheel.freecount(), 1);
    EXPECT_EQ(model.tarotState, ActivityModel::TarotState::None);
    // The tarot test picks three cards from each of these three groups.
    EXPECT_EQ(model.GetRewardGroupDict().size(), 3u);
}

TEST_F(GiftRoadTest, TodaysFreeOfferIsClaimedOnceAndItsCellComesBackTaken) {
    ASSERT_TRUE(FramesUntil([] { return ActivityModel::Instance().GetTodayGrid(ActivityType::CommonCalendarGift) != nullptr; }));
    BuyNoRecharge(11013);
    // The cell is looked up afresh on every frame instead of keeping a pointer, so the check does
    // not depend on the old entry surviving the update. Status 3 is the taken state, and the
    // bought count must have moved with it.
    const auto taken = [] {
        const msg::DDailyGrid* g = ActivityModel::Instance().GetDailyGrid(ActivityType::CommonCalendarGift, 11013);
        return g && g->status() == 3 && g->buyedamount() == 1;
    };
    ASSERT_TRUE(FramesUntil(taken));
}

TEST_F(GiftRoadTest, TheFirstRechargeIsShutToAPlayerWhoNeverRecharged) {
    // Statuses as these tests meet them: 1 is shut, 2 can be claimed, 3 is taken, and 4 is a
    // missed login day. The added -1 stands for a cell the model does not hold yet, so waiting on
    // a status also waits for the calendar to arrive.
    const auto status = [](ActivityType type, std::int32_t sn) {
        const msg::DDailyGrid* g = ActivityModel::Instance().GetDailyGrid(type, sn);
        return g ? g->status() : -1;
    };
    ASSERT_TRUE(FramesUntil([&] { return status(ActivityType::FirstRechargeGift, 17001) == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return status(ActivityType::CommonCalendarGift, 11013) == 2; }));
    const std::int64_t gems = PlayerModel::Instance().Gem;
    BuyNoRecharge(17001);
    // Answers come in order: once today's offer is taken, the first recharge's claim was answered.
    BuyNoRecharge(11013);
    ASSERT_TRUE(FramesUntil([&] { return status(ActivityType::CommonCalendarGift, 11013) == 3; }));
    // The 300 gems belong to today's offer alone. Anything paid out for 17001 would push the
    // balance past gems + 300.
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gems + 300; }));
    EXPECT_EQ(status(ActivityType::FirstRechargeGift, 17001), 1);
    // Ten more frames give a late balance update the chance to show before the final comparison.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(PlayerModel::Instance().Gem, gems + 300) << "nothing of the first recharge was given";
}

TEST_F(GiftRoadTest, ASpinTurnsTheModelOnlyForItsOwnReplyAndAShortTenSpinIsRefusedWithoutAChange) {
    ASSERT_TRUE(FramesUntil([] { return WheelModel::Instance().luckyWheel.remindcount() == 20; }));
    // A refusal leaves the model as it was, so the error log is where the test can see it.
    // Capturing has to begin before the request is sent.
    LogCapture log;
    msg::CSLuckyWheel one;
    one.set_wheeltype(0);
    Functions::Net::Send(one, true);
    ASSERT_TRUE(FramesUntil([] { return WheelModel::Instance().spins == 1; }));
    const WheelModel& wheel = WheelModel::Instance();
    EXPECT_GE(wheel.rewardSn, 23001);
    EXPECT_LE(wheel.rewardSn, 23008);
    // The login leaves one free spin, so this spin uses it and freecount then falls from 1 to 0.
    EXPECT_TRUE(wheel.isFree);
    EXPECT_TRUE(wheel.dDropInfo.has_value());
    ASSERT_TRUE(FramesUntil([] { return WheelModel::Instance().luckyWheel.freecount() == 0; }));
    // Two earned spins left: ten are refused, and the last spin's record stays.
    const std::int32_t won = wheel.rewardSn;
    msg::CSLuckyWheel ten;
    ten.set_wheeltype(1);
    Functions::Net::Send(ten, true);
    const auto refused = [&log] {
        for (const auto& e : log.Of(engine::LogType::Error))
            if (e == "OnSCLuckyWheelReward Error Code=" + std::to_string(loginroad::GiftRoadError::NoSpinLeft)) return true;
        return false;
    };
    ASSERT_TRUE(FramesUntil(refused));
    EXPECT_EQ(wheel.spins, 1u);
    EXPECT_EQ(wheel.rewardSn, won);
    // Still the type of the first spin: sending a request with type 1 must not touch the model,
    // only an accepted reply may.
    EXPECT_EQ(wheel.wheelType, 0);
    // The free spin did not use up the two earned ones, and the refused ten must not take them
    // either.
    EXPECT_EQ(wheel.luckyWheel.recharge(), 2);
}

TEST_F(GiftRoadTest, TheTarotCyclePicksStartsAndTurnsACardAndARefusedTurnChangesNothing) {
    ASSERT_TRUE(FramesUntil([] { return ActivityModel::Instance().tarotSn == loginroad::kSampleTarotSn; }));
    LogCapture log;
    // Builds a condition for FramesUntil that looks for one exact error line. The text is captured
    // by value because the returned lambda outlives the parameter; a reference to it would dangle.
    const auto logged = [&log](const std::string& line) {
        return [&log, line] {
            for (const auto& e : log.Of(engine::LogType::Error))
                if (e == line) return true;
            return false;
        };
    };
    ActivityModel& model = ActivityModel::Instance();
    // Two picks only: the groups ask for three each.
    msg::CSActivityTarotSelectPool few;
    few.add_selectsns(101), few.add_selectsns(102);
    Functions::Net::Send(few, true);
    ASSERT_TRUE(FramesUntil(logged("SCActivityTarotSelectPool Error Code=" + std::to_string(loginroad::GiftRoadError::TarotBadPicks))));
    EXPECT_EQ(model.tarotState, ActivityModel::TarotState::None);

    msg::CSActivityTarotSelectPool picks;
    // Nine picks, three for each group: 101 to 103, 201 to 203 and 301 to 303.
    for (int sn : {101, 102, 103, 201, 202, 203, 301, 302, 303}) picks.add_selectsns(sn);
    Functions::Net::Send(picks, true);
    ASSERT_TRUE(FramesUntil([&] { return model.tarotState == ActivityModel::TarotState::Select; }));
    // The pick sent last stands at the front of the model's list.
    EXPECT_EQ(model.selectSns.front(), 303);
    msg::CSActivityTarotStart start;
    Functions::Net::Send(start, true);
    // The draw count is already 1 at the start, before a card is turned, and the first turned card
    // raises it to 2.
    ASSERT_TRUE(FramesUntil([&] { return model.tarotState == ActivityModel::TarotState::Start && model.drawCardCount == 1; }));
    msg::CSActivityTarotOpen card;
    card.set_opensn(4);
    Functions::Net::Send(card, true);
    ASSERT_TRUE(FramesUntil([&] { return model.drawCardCount == 2; }));
    // The dictionary is keyed by the sn that was opened. Its value is kept to show that the
    // refused second turn does not replace it.
    const std::int32_t turned = model.tarotOpenDict.at(4);
    EXPECT_GT(turned, 0);
    // The same card again: refused, nothing changes.
    Functions::Net::Send(card, true);
    ASSERT_TRUE(FramesUntil(logged("OnSCActivityTarotOpen Error Code=" + std::to_string(loginroad::GiftRoadError::TarotBadCard))));
    EXPECT_EQ(model.tarotOpenDict.at(4), turned);
    EXPECT_EQ(model.drawCardCount, 2);
}

// A missed login day is made up for its sign row's gems (40 for the second day) and comes back
// taken.
TEST_F(GiftRoadTest, AMissedLoginDayIsMadeUpForItsSignRowsGems) {
    // A cell that is not in the model gives -1, which matches neither status awaited below.
    const auto status = [](std::int32_t sn) {
        const msg::DDailyGrid* g = ActivityModel::Instance().GetDailyGrid(ActivityType::NewLoginGift, sn);
        return g ? g->status() : -1;
    };
    ASSERT_TRUE(FramesUntil([&] { return status(10602) == 4; }));
    const std::int64_t gems = PlayerModel::Instance().Gem;
    // The balance has to cover the 40 gems, or the make-up could not be paid for.
    ASSERT_GE(gems, 40);
    // The day's own gems come with it, beside the price of the day made up.
    const std::int64_t given = ActivityModel::Instance().GetDailyGrid(ActivityType::NewLoginGift, 10602)->dropinfo().diamond();
    BuyNoRecharge(10602);
    ASSERT_TRUE(FramesUntil([&] { return status(10602) == 3; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gems - 40 + given; }));
}
