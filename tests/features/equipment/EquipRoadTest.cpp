// The equipment requests against the loopback game server taught the equipment and hero roads: a
// level-up pays the iron, eats the materials and raises the target through the reply and the
// pushes, and opens the animation; wear and take-off come back as the hero's update; refusals
// change nothing.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/rules/DiamondPrice.h"
#include "config/tables/ConfIronPrice.h"
#include "loginroad/HomeRoad.h"
#include "protocol/schema/resource.pb.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "loginroad/EquipRoad.h"
#include "loginroad/HeroRoad.h"
#include "loginroad/LoginRoad.h"
#include "net/NetFixture.h"
#include "protocol/schema/equipment.pb.h"
#include "state/AccountSwitch.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateHooks.h"
#include "state/StateLayer.h"
#include "state/WindowParams.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// Fixture that logs a real client into loopback servers and keeps every window the client asks for
// in `shown`. Tests send a protocol request, let frames run so replies and pushes reach the
// models, then read those models. Setup and teardown belong together: whatever the constructor
// hooks to this object, the destructor must unhook.
class EquipRoad : public NetTest {
protected:
    // The server's clock returns this same value for the whole test, so nothing in the sample
    // player ages while frames run.
    static constexpr std::int64_t Now = 1'700'000'000'000;

    // The order matters: the finish handler and window hooks are in place before the connection
    // starts, and the server is taught its roads before a client can ask. Checks here are EXPECT
    // because gtest's ASSERT macros return from the function, which a constructor does not allow.
    EquipRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        StateLayer::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        // Records the request instead of opening a window, so a test can read the parameters and
        // run their callbacks itself.
        StateHooks::ShowWindow.Install([this](std::int32_t id, std::any param) { shown.emplace_back(id, std::move(param)); });
        StateHooks::HideWindow.Install([](std::int32_t) {});
        player = loginroad::BuildSamplePlayer(Now);
        // Crit gloves at level 3 (55 to the next), and two swords giving 30 and 38 for 25 and 29 iron.
        for (auto [id, config, level] : {std::tuple{6000, 40203, 3}, std::tuple{6001, 40201, 5}, std::tuple{6002, 40201, 9}}) {
            msg::DEquipInfo& e = *player.equipment.add_equip();
            e.set_id(id);
            e.set_configid(config);
            e.set_level(level);
            e.set_exp(0);
            e.set_rank(1);
            e.set_affix(0);
            e.set_basepro(config == 40203 ? 2.75f : 30.0f);
            e.set_affixpro(0);
            e.set_suitepro(0);
            e.set_islock(false);
            e.set_isnew(false);
        }
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachHeroes(game, player);
        loginroad::TeachEquipment(game, player);
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    // The hook and the delegate capture this object, so they go before its members are destroyed.
    // The stored token is deleted so that it does not outlive the test.
    ~EquipRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        StateHooks::ShowWindow.Install(nullptr);
        StateHooks::HideWindow.Install(nullptr);
        engine::CredentialStore::Delete("token");
    }

    // Returns once the server has one more frame of this id than before the send. That proves
    // arrival only, not that the client has handled the answer, so callers follow with FramesUntil
    // or Settle.
    template <class Request>
    void Send(Request request, std::int32_t id) {
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    // Passes the ids on unchecked, duplicates and an empty list included, which the refusal test
    // relies on.
    static msg::CSEquipUpgrade Upgrade(int target, std::initializer_list<int> eaten) {
        msg::CSEquipUpgrade request;
        request.set_targetid(target);
        for (int id : eaten) request.add_equipids(id);
        return request;
    }
    // For refusals, which leave no change in the models to wait for. `answered` is the total of
    // such requests since the fixture began, not the number since the last call. The five extra
    // frames give an unwanted change time to show up.
    void Settle(std::int32_t id, std::size_t answered) {
        ASSERT_TRUE(FramesUntil([&] { return game.Received(id).size() == answered; }));
        for (int i = 0; i < 5; ++i) Frame();
    }
    // Reads the client's hero model, not the server's state, so it turns true only after the
    // hero's update has been applied. An unknown hero counts as not wearing the piece.
    static bool Wears(std::int32_t heroId, std::int32_t pieceId) {
        const auto hero = HeroModel::Instance().KeyChaData(heroId);
        if (!hero) return false;
        for (const auto& e : hero->Dhero.equips())
            if (e.id() == pieceId) return true;
        return false;
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    // In order of request: front() is the first window asked for, back() the latest.
    std::vector<std::pair<std::int32_t, std::any>> shown;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(EquipRoad, ALevelUpPaysTheIronEatsTheMaterialsAndRaisesTheTarget) {
    EquipModel& pieces = EquipModel::Instance();
    ASSERT_TRUE(pieces.KeyChaData(6000) && pieces.KeyChaData(6002));
    const std::int64_t iron = PlayerModel::Instance().Mineral;
    ASSERT_GE(iron, 54);
    Send(Upgrade(6000, {6001, 6002}), msg::MsgDef::CSEquipUpgrade);
    // Once 6002 is gone, the other material and the target are checked without further waiting;
    // the iron gets a wait of its own below.
    ASSERT_TRUE(FramesUntil([&] { return !pieces.KeyChaData(6002); }));
    EXPECT_FALSE(pieces.KeyChaData(6001));
    EXPECT_EQ(pieces.KeyChaData(6000)->Level, 4);
    // The swords give 30 + 38 = 68; 55 of that completes level 3, leaving 13 towards the next.
    EXPECT_EQ(pieces.KeyChaData(6000)->Deuip.exp(), 13);
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Mineral == iron - 54; }));
    // The reply opened the animation, whose end opens the result with the piece before and after.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().first, 1843);
    auto* param = std::any_cast<WindowParams::EquipAnimation>(&shown.front().second);
    ASSERT_NE(param, nullptr);
    // No animation plays here, so the test runs its end by hand; this appends the result window to
    // `shown`.
    param->CallBack();
    ASSERT_EQ(shown.back().first, 1845);
    const auto* result = std::any_cast<WindowParams::LevelUpResult>(&shown.back().second);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->OldEquipData->Level, 3);
    EXPECT_EQ(result->NewEquipData->Level, 4);
}

TEST_F(EquipRoad, ARefusedLevelUpChangesNoPieceAndNoIron) {
    const std::int64_t iron = PlayerModel::Instance().Mineral;
    const auto before = EquipModel::Instance().GetSYValue();
    std::size_t answered = 0;
    // The target itself, a material twice, an unknown material, an unknown target, nothing.
    for (const auto& request : {Upgrade(6000, {6000}), Upgrade(6000, {6001, 6001}),
                                Upgrade(6000, {4242}), Upgrade(4242, {6001}), Upgrade(6000, {})}) {
        Send(request, msg::MsgDef::CSEquipUpgrade);
        // Each refusal is settled before the next request goes out, so the running count matches
        // exactly one more request every time.
        Settle(msg::MsgDef::CSEquipUpgrade, ++answered);
    }
    EXPECT_EQ(EquipModel::Instance().GetSYValue(), before);
    EXPECT_EQ(PlayerModel::Instance().Mineral, iron);
    EXPECT_TRUE(shown.empty());
}

TEST_F(EquipRoad, AWornPieceComesOffAndAnotherGoesOn) {
    // The sample player starts with hero 1000 wearing piece 5000; without that the wait below
    // would pass at once.
    ASSERT_TRUE(Wears(1000, 5000));
    msg::CSEquipHeroDown off;
    off.set_targetid(5000);
    Send(off, msg::MsgDef::CSEquipHeroDown);
    ASSERT_TRUE(FramesUntil([] { return !Wears(1000, 5000); }));
    msg::CSEquipHeroUp on;
    on.set_heroid(1001);
    on.set_targetid(6000);
    Send(on, msg::MsgDef::CSEquipHeroUp);
    ASSERT_TRUE(FramesUntil([] { return Wears(1001, 6000); }));
    // Nothing to take off: refused, and the heroes stay as they are.
    off.set_targetid(6001);
    Send(off, msg::MsgDef::CSEquipHeroDown);
    // Two, because the successful take-off above already counted as one.
    Settle(msg::MsgDef::CSEquipHeroDown, 2);
    EXPECT_TRUE(Wears(1001, 6000));
}

TEST_F(EquipRoad, ARankUpBeforeTheRanksLevelIsRefused) {
    const auto before = EquipModel::Instance().KeyChaData(6000);
    msg::CSEquipUpgradeRank rank;
    rank.set_targetid(6000);
    Send(rank, msg::MsgDef::CSEquipUpgradeRank);
    Settle(msg::MsgDef::CSEquipUpgradeRank, 1);
    EXPECT_EQ(EquipModel::Instance().KeyChaData(6000), before);
    EXPECT_TRUE(shown.empty());
}

TEST_F(EquipRoad, TheExchangeBuysTheMissingIronWithGemsAndLevelsUpInOneStep) {
    // The server's purse holds 10 iron: 44 of the 54 are bought at the iron curve's price.
    player.home->WithPurse([](loginroad::HomeServer::Purse& purse) {
        purse.iron = 10;
        return true;
    });
    const std::int64_t gems = PlayerModel::Instance().Gem;
    const std::int64_t price = DiamondPrice::GetLackTokForGem(44, DiamondPrice::InitDiamondPairs<ConfIronPrice>());
    // With a price of zero the wait for the gems below would pass without any payment.
    ASSERT_GT(price, 0);
    msg::CSExchangeFunc exchange;
    exchange.set_functype(loginroad::kExchangeEquipLevelUp);
    // The target comes first, then the materials it eats.
    for (std::int64_t id : {6000, 6001, 6002}) exchange.add_params(id);
    Send(exchange, msg::MsgDef::CSExchangeFunc);
    ASSERT_TRUE(FramesUntil([] { return !EquipModel::Instance().KeyChaData(6002); }));
    EXPECT_EQ(EquipModel::Instance().KeyChaData(6000)->Level, 4);
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Gem == gems - price; }));
    // 10 held + 44 bought - 54 paid leaves nothing.
    EXPECT_EQ(PlayerModel::Instance().Mineral, 0);
    // Without the gems for it the exchange fails and nothing changes.
    player.home->WithPurse([](loginroad::HomeServer::Purse& purse) {
        purse.iron = 0;
        purse.gems = 0;
        return true;
    });
    // The message is reused, so the earlier three ids must go or they would be sent again ahead of
    // the new ones.
    exchange.clear_params();
    for (std::int64_t id : {6000, 5008}) exchange.add_params(id);
    Send(exchange, msg::MsgDef::CSExchangeFunc);
    Settle(msg::MsgDef::CSExchangeFunc, 2);
    EXPECT_TRUE(EquipModel::Instance().KeyChaData(5008));
    // Still 4 from the first exchange, which also makes this the second request counted above.
    EXPECT_EQ(EquipModel::Instance().KeyChaData(6000)->Level, 4);
}
