// The troop and bag requests against the loopback game server taught the team road: a level-up
// spends the food, eats the materials and raises the target through the reply and the pushes, and
// opens the animation; the gem exchange buys the missing food and levels up in one step; a lock
// comes back as the troop's update; the hero bag's enlargement takes its gems and opens the
// enlargement window; a campaign start beyond the player's energy is refused; refusals change
// nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/TeamRoad.h"
#include "protocol/schema/battle.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "protocol/schema/hero.pb.h"
#include "protocol/schema/resource.pb.h"
#include "net/MsgHandler.h"
#include "net/NetFixture.h"
#include "protocol/schema/troop.pb.h"
#include "state/AccountSwitch.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateHooks.h"
#include "state/StateLayer.h"
#include "state/TroopData.h"
#include "state/WindowParams.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

class TroopRoad : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    TroopRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        StateLayer::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        StateHooks::ShowWindow.Install([this](std::int32_t id, std::any param) { shown.emplace_back(id, std::move(param)); });
        StateHooks::HideWindow.Install([](std::int32_t) {});
        player = loginroad::BuildSamplePlayer(Now);
        // A red two-star troop at level 5 (45 experience when eaten) and a locked one.
        for (auto [id, locked] : {std::pair{200, false}, std::pair{201, true}}) {
            msg::DTroop& t = *player.troops.add_troops();
            t.set_id(id);
            t.set_confid(21101);
            t.set_level(5);
            t.set_exp(0);
            t.set_locked(locked);
        }
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachTeams(game, player);
        loginroad::TeachBattles(game, player);
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~TroopRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        StateHooks::ShowWindow.Install(nullptr);
        StateHooks::HideWindow.Install(nullptr);
        engine::CredentialStore::Delete("token");
    }

    template <class Request>
    void Send(Request request, std::int32_t id) {
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    static msg::CSTroopUpgrade Upgrade(int target, std::initializer_list<int> eaten) {
        msg::CSTroopUpgrade request;
        request.set_targetid(target);
        for (int id : eaten) request.add_useids(id);
        return request;
    }
    void Settle(std::int32_t id, std::size_t answered) {
        ASSERT_TRUE(FramesUntil([&] { return game.Received(id).size() == answered; }));
        for (int i = 0; i < 5; ++i) Frame();
    }

    // The home's purse as the server holds it, set for a test's case.
    void Purse(std::int64_t food, std::int64_t gems) {
        player.home->WithPurse([&](loginroad::HomeServer::Purse& purse) {
            purse.food = food;
            purse.gems = gems;
            return true;
        });
    }
    static msg::CSExchangeFunc Exchange(std::initializer_list<std::int64_t> params) {
        msg::CSExchangeFunc request;
        request.set_functype(8);
        for (std::int64_t p : params) request.add_params(p);
        return request;
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    std::vector<std::pair<std::int32_t, std::any>> shown;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(TroopRoad, ALevelUpEatsTheMaterialsSpendsTheFoodAndRaisesTheTarget) {
    TroopModel& troops = TroopModel::Instance();
    ASSERT_TRUE(troops.KeyChaData(105) && troops.KeyChaData(200));
    const std::int64_t food = PlayerModel::Instance().Food;
    // Troop 100: red, two stars, level 1 with 0 of 70; 48 (troop 105) + 45 (troop 200) = 93.
    Send(Upgrade(100, {105, 200}), msg::MsgDef::CSTroopUpgrade);
    ASSERT_TRUE(FramesUntil([&] { return !troops.KeyChaData(200); }));
    EXPECT_FALSE(troops.KeyChaData(105));
    EXPECT_EQ(troops.KeyChaData(100)->Level, 2);
    EXPECT_EQ(troops.KeyChaData(100)->Exp, 23);
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Food == food - 90; }));
    // The reply opened the animation with the old level in its result.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().first, 11260);
    auto* param = std::any_cast<WindowParams::EquipAnimation>(&shown.front().second);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->HeroData->Level, 2);
    param->CallBack();
    ASSERT_EQ(shown.back().first, 1126);
    const auto* result = std::any_cast<WindowParams::LevelUpResult>(&shown.back().second);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->OldTroopData->Level, 1);
    EXPECT_EQ(result->NewTroopData->Level, 2);
}

TEST_F(TroopRoad, ARefusedLevelUpChangesNoTroopAndNoFood) {
    TroopModel& troops = TroopModel::Instance();
    const std::int64_t food = PlayerModel::Instance().Food;
    const auto before = troops.GetSYValue();
    std::size_t answered = 0;
    // A locked material, a troop of a saved team, the target itself, another element, an unknown id.
    for (const auto& request : {Upgrade(100, {201}), Upgrade(105, {101}), Upgrade(100, {100}), Upgrade(100, {103}),
                                Upgrade(100, {4242}), Upgrade(4242, {105})}) {
        Send(request, msg::MsgDef::CSTroopUpgrade);
        Settle(msg::MsgDef::CSTroopUpgrade, ++answered);
    }
    EXPECT_EQ(troops.GetSYValue(), before);
    EXPECT_EQ(PlayerModel::Instance().Food, food);
    EXPECT_TRUE(shown.empty());
}

TEST_F(TroopRoad, ALockComesBackAsTheTroopsUpdate) {
    ASSERT_FALSE(TroopModel::Instance().KeyChaData(105)->IsLock);
    msg::CSTroopLock lock;
    lock.set_targetid(105);
    lock.set_locked(true);
    Send(lock, msg::MsgDef::CSTroopLock);
    ASSERT_TRUE(FramesUntil([] { return TroopModel::Instance().KeyChaData(105)->IsLock; }));
    lock.set_targetid(4242);
    const auto before = TroopModel::Instance().GetSYValue();
    Send(lock, msg::MsgDef::CSTroopLock);
    Settle(msg::MsgDef::CSTroopLock, 2);
    EXPECT_EQ(TroopModel::Instance().GetSYValue(), before);
}

TEST_F(TroopRoad, TheGemExchangeBuysTheMissingFoodAndLevelsUpInOneStep) {
    TroopModel& troops = TroopModel::Instance();
    PlayerModel& me = PlayerModel::Instance();
    // Too few gems for the shortfall; a locked material, or no target, with gems enough: nothing
    // changes.
    const auto before = troops.GetSYValue();
    const std::int64_t gems = me.Gem;
    std::size_t answered = 0;
    const std::pair<std::int64_t, msg::CSExchangeFunc> refused[] = {
        {10, Exchange({100, 105})}, {1000, Exchange({100, 201})}, {1000, Exchange({})}};
    for (const auto& [held, request] : refused) {
        Purse(0, held);
        Send(request, msg::MsgDef::CSExchangeFunc);
        Settle(msg::MsgDef::CSExchangeFunc, ++answered);
    }
    EXPECT_EQ(troops.GetSYValue(), before);
    EXPECT_EQ(me.Gem, gems);

    // 90 food for two materials; 10 held, so 80 gems buy the rest.
    Purse(10, 1000);
    Send(Exchange({100, 105, 200}), msg::MsgDef::CSExchangeFunc);
    ASSERT_TRUE(FramesUntil([&] { return !troops.KeyChaData(200); }));
    EXPECT_FALSE(troops.KeyChaData(105));
    EXPECT_EQ(troops.KeyChaData(100)->Level, 2);
    ASSERT_TRUE(FramesUntil([&] { return me.Gem == 920; }));
    EXPECT_EQ(me.Food, 0);
}

TEST_F(TroopRoad, AHeroBagEnlargementTakesTheNextRowsGemsAndOpensTheWindowWithTheOldSize) {
    PlayerModel& me = PlayerModel::Instance();
    // The sample player has bought one enlargement; the second costs 200 gems.
    ASSERT_EQ(me.BuyHeroBagAmount, 1);
    const std::int32_t size = me.MaxHeroBagNum;
    Purse(0, 250);
    Send(msg::CSBuyHeroBag(), msg::MsgDef::CSBuyHeroBag);
    ASSERT_TRUE(FramesUntil([&] { return me.BuyHeroBagAmount == 2; }));
    EXPECT_EQ(me.MaxHeroBagNum, size + 5);
    ASSERT_TRUE(FramesUntil([&] { return me.Gem == 50; }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 1123);
    const auto* sizes = std::any_cast<WindowParams::ExtenHeroBag>(&shown[0].second);
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->oldNum, size);
    EXPECT_EQ(sizes->newNum, size + 5);

    // 50 gems do not buy the third; nothing opens and nothing is taken.
    Send(msg::CSBuyHeroBag(), msg::MsgDef::CSBuyHeroBag);
    Settle(msg::MsgDef::CSBuyHeroBag, 2);
    EXPECT_EQ(me.BuyHeroBagAmount, 2);
    EXPECT_EQ(me.Gem, 50);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(TroopRoad, ACampaignStartBeyondThePlayersEnergyIsRefused) {
    std::vector<msg::SCStageLevelBattle> replies;
    struct Unregister {
        ~Unregister() { Utils::MsgHandler::UnReg(msg::MsgDef::SCStageLevelBattle); }
    } unregister;
    Utils::MsgHandler::Reg(msg::MsgDef::SCStageLevelBattle, [&replies](const Utils::MsgObject& m) {
        if (const auto* reply = dynamic_cast<const msg::SCStageLevelBattle*>(m.get())) replies.push_back(*reply);
    });
    // Level 10101 costs 6 energy.
    struct Case {
        std::int32_t energy;
        bool started;
    };
    for (const Case c : {Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.energy);
        player.character.mutable_human()->set_pveenergy(c.energy);
        msg::CSStageLevelBattleNew start;
        start.set_teamid(1);
        start.set_levelid(10101);
        const std::size_t before = replies.size();
        Send(start, msg::MsgDef::CSStageLevelBattleNew);
        ASSERT_TRUE(FramesUntil([&] { return replies.size() > before; }));
        EXPECT_EQ(replies.back().result(), c.started);
        EXPECT_EQ(replies.back().has_info(), c.started);
        if (!c.started) {
            EXPECT_EQ(replies.back().errorcode(), loginroad::BattleRoadError::NotEnoughEnergy);
        }
    }
}

// The quest start and the month race start are answered from the event level's battle data, with
// the battle team the level names, and refused the same way when the energy falls short.
TEST_F(TroopRoad, EventStartsCarryTheLevelsWavesAndAreRefusedPastTheEnergy) {
    std::vector<std::tuple<bool, std::int32_t, int, std::int32_t>> replies;  // result, error, waves, team
    struct Unregister {
        ~Unregister() {
            Utils::MsgHandler::UnReg(msg::MsgDef::SCStageLevelActivityBattle);
            Utils::MsgHandler::UnReg(msg::MsgDef::SCMonthBattle);
        }
    } unregister;
    const auto record = [&replies](const auto* reply) {
        if (reply) replies.emplace_back(reply->result(), reply->errorcode(), reply->info().roundinfo_size(), reply->teamid());
    };
    Utils::MsgHandler::Reg(msg::MsgDef::SCStageLevelActivityBattle, [record](const Utils::MsgObject& m) {
        record(dynamic_cast<const msg::SCStageLevelActivityBattle*>(m.get()));
    });
    Utils::MsgHandler::Reg(msg::MsgDef::SCMonthBattle,
                           [record](const Utils::MsgObject& m) { record(dynamic_cast<const msg::SCMonthBattle*>(m.get())); });
    // Quest level 300101 costs 6; race level 310101 costs 8 and fights with its row's team.
    struct Case {
        bool race;
        std::int32_t energy;
        bool started;
    };
    for (const Case c : {Case{false, 5, false}, Case{false, 6, true}, Case{true, 7, false}, Case{true, 8, true}}) {
        SCOPED_TRACE(std::to_string(c.race) + " " + std::to_string(c.energy));
        player.character.mutable_human()->set_pveenergy(c.energy);
        const std::size_t before = replies.size();
        if (c.race) {
            msg::CSMonthBattle start;
            start.set_activitysn(2);
            start.set_levelsn(310101);
            Send(start, msg::MsgDef::CSMonthBattle);
        } else {
            msg::CSStageLevelActivityBattle start;
            start.set_teamid(2);
            start.set_activitysn(1);
            start.set_difficulttype(0);
            start.set_levelsn(300101);
            Send(start, msg::MsgDef::CSStageLevelActivityBattle);
        }
        ASSERT_TRUE(FramesUntil([&] { return replies.size() > before; }));
        const auto& [result, error, waves, team] = replies.back();
        EXPECT_EQ(result, c.started);
        if (c.started) {
            EXPECT_GT(waves, 0);
            EXPECT_EQ(team, c.race ? 1 : 2);
        } else {
            EXPECT_EQ(error, loginroad::BattleRoadError::NotEnoughEnergy);
        }
    }
}
