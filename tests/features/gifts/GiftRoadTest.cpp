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
#include "features/gifts/GiftModel.h"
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

using loopserver::LoopServer;

class GiftRoadTest : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    GiftRoadTest() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        ShopModel::Instance().Clear();
        GiftModel::Instance().Clear();
        MessageQueueManager::Instance().Clear();
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(nullptr, 0.7f, nullptr);
        for (int id : {1114, 2105, 2304, 2305, 2308})
            UITwoManager::RegistWindow<UIWindow>(id, "", "", false, false, AlignType::Center, false, 2);
        GameConfigManager::ReadText(R"({"HideSDKLogin": false})");
        engine::HostBridge::Install(std::make_unique<engine::DesktopHost>(engine::DesktopHostSettings{}));
        engine::HostBridge::SetReceiver("SDKManager", [this](const std::string& method, const std::string& argument) {
            if (method == "PaymentCallback") payments.push_back(argument);
        });
        StateLayer::Start();
        ShopFeature::Start();
        GiftsFeature::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachShop(game, player);
        loginroad::TeachGifts(game, player);
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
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
        MessageQueueManager::Instance().Clear();
        UITwoManager::Navigator.reset();
    }
    void BuyNoRecharge(std::int32_t sn) {
        msg::CSBuyNoRechargeGift buy;
        buy.set_sn(sn);
        const std::size_t before = game.Received(msg::MsgDef::CSBuyNoRechargeGift).size();
        Functions::Net::Send(buy, true);
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSBuyNoRechargeGift, before + 1));
    }
    static std::int32_t Bought(std::int32_t sn) {
        const msg::DGiftInfo* gift = GiftModel::Instance().GetGift(sn);
        return gift ? gift->buyedamount() : -1;
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    std::vector<std::string> payments;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(GiftRoadTest, TheLoginHoldsAPackOfEveryPopUpKindWithItsPrice) {
    for (GiftType type : {GiftType::Diamond1Gift, GiftType::Diamond2Gift, GiftType::Diamond3Gift, GiftType::Diamond4Gift,
                          GiftType::HeroAscendedGift, GiftType::CollectionGift, GiftType::DuplexGift,
                          GiftType::SpringFestivalGift, GiftType::NewYearsGift}) {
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
    EXPECT_FALSE(ShopModel::Instance().HasPendingOrder(30201));
}

TEST_F(GiftRoadTest, AGemPackTakesItsPriceOnceAndItsSecondBuyIsRefused) {
    const std::int64_t gems = PlayerModel::Instance().Gem;
    ASSERT_EQ(Bought(30102), 0);
    BuyNoRecharge(30102);
    ASSERT_TRUE(FramesUntil([] { return Bought(30102) == 1; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gems - 120; }));
    // Sold out now; and a real-money pack is not sold this way: both refused, nothing changes.
    BuyNoRecharge(30102);
    BuyNoRecharge(30201);
    // The answers come in order: once a later order is answered, the refusals have been handled.
    ShopNetManager::Instance().RequestRechargeOrder(30201);
    ASSERT_TRUE(FramesUntil([this] { return !payments.empty(); }));
    EXPECT_EQ(Bought(30102), 1);
    EXPECT_EQ(Bought(30201), 0);
    EXPECT_EQ(PlayerModel::Instance().Gem, gems - 120);
    EXPECT_EQ(game.Received(msg::MsgDef::CSBuyNoRechargeGift).size(), 3u);
}
