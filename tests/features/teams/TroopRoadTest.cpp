// The troop and bag requests against the loopback game server taught the team road: a level-up
// spends the food, eats the materials and raises the target through the reply and the pushes, and
// opens the animation; a lock comes back as the troop's update; refusals change nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/TeamRoad.h"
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
