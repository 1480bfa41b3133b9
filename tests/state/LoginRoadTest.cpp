#include <algorithm>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "protocol/schema/account.pb.h"
#include "protocol/schema/event_quest.pb.h"
#include "state/AccountSwitch.h"
#include "state/EditTeamNewModel.h"
#include "state/EquipData.h"
#include "state/HeroModel.h"
#include "state/ItemData.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "config/rules/DiaoLuoZhushou.h"
#include "state/StateLayer.h"
#include "state/TroopData.h"

using loopserver::LoopServer;

// The whole login road against the loopback game server, from the connect to SCInitFinish.
class LoginRoadTest : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    LoginRoadTest() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        StateLayer::Start();
        NetManager::Instance().Init();
        NewChatNetManager::Instance().Init();
        NetConnectManager::Instance().Init();
        MessageManger::Init();
        // The team push belongs to the quest handler of the features above this layer: bound here
        // as that handler binds it, so that the road's teams reach the team model.
        Utils::MsgHandler::Reg(msg::MsgDef::SCTeamUpdate, [](const Utils::MsgObject& m) {
            EditTeamNewModel::Instance().SCTeamUpdate(Utils::MsgHandler::Cast<msg::SCTeamUpdate>(m).teams());
        });
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        GlobalConstants::ChatIp = "127.0.0.1";
        GlobalConstants::ChatPort = chat.Port();
    }
    ~LoginRoadTest() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
    }

    // Connects, logs in and runs frames until the server's init data is complete.
    void LogInThrough(bool sdk) {
        if (sdk) NetConnectManager::Instance().SetSdkLoginData("127.0.0.1", game.Port());
        else NetConnectManager::Instance().SetAccountLoginData("dev", "secret", "127.0.0.1", game.Port());
        NetConnectManager::Instance().ConnectServer();
        ASSERT_TRUE(FramesUntil([this] { return finished; }));
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    bool storesLoadedAtFinish = false;
    engine::Delegate<void()> onFinish{this, 1, [this] {
        finished = true;
        storesLoadedAtFinish = HeroModel::Instance().IsInit() && EquipModel::Instance().IsInit() &&
                               ItemModel::Instance().IsInit() && TroopModel::Instance().IsInit();
    }};
};

TEST_F(LoginRoadTest, AccountLoginFillsThePlayerTheStoresAndTheTeams) {
    LogInThrough(false);
    const auto login = loopserver::Decode<msg::CSLogin>(game.Received(msg::MsgDef::CSLogin).at(0));
    EXPECT_EQ(login.loginstr(), R"({"uid":"dev","token":"secret","fbId":null})");
    const auto character = game.Received(msg::MsgDef::CSCharacterLogin);
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(loopserver::Decode<msg::CSCharacterLogin>(character[0]).token(), "loopback-login-token");
    EXPECT_LT(game.Received(msg::MsgDef::CSLogin)[0].seq, character[0].seq);
    EXPECT_TRUE(storesLoadedAtFinish);  // every init push came before SCInitFinish

    const PlayerModel& pd = PlayerModel::Instance();
    EXPECT_EQ(pd.ID, 10001001);
    EXPECT_EQ(pd.Level, 5);
    EXPECT_EQ(pd.Gem, 3'000'000'000LL);
    EXPECT_EQ(pd.loginToken, "loopback-login-token");
    EXPECT_EQ(pd.HighestCombo, 12);
    EXPECT_EQ(NetConnectManager::Instance().SessionId(), "loopback-session");
    EXPECT_EQ(PlayerInfoModel::Instance().CurrentTimestamp(), Now / 1000);
    EXPECT_EQ(HeroModel::Instance().Length(), player.heroes.hero_size());
    EXPECT_EQ(EquipModel::Instance().Length(), player.equipment.equip_size());
    EXPECT_EQ(TroopModel::Instance().Length(), player.troops.troops_size());
    EXPECT_GT(ItemModel::Instance().Length(), 0);
    EXPECT_EQ(EditTeamNewModel::Instance().GetNoNoneTeamHeroList(1).size(), 3u);
    EXPECT_EQ(EditTeamNewModel::Instance().GetHeroInTeamList(1000, true), (std::vector<std::int32_t>{1}));
    // The character login opened the chat connection.
    EXPECT_TRUE(FramesUntil([this] { return chat.Accepted() > 0; }));
}

// A reward entry holds 32 bits of what the player has: a store past them is held at the top,
// never read as its low bits (3,000,000,000 food would read as a debt, 2^32 + 100 as 100).
TEST_F(LoginRoadTest, AnEntryHoldsAStorePastThirtyTwoBitsAtTheTop) {
    PlayerModel& player = PlayerModel::Instance();
    struct Case { std::int64_t food; std::int32_t held; };
    for (const Case c : {Case{3'000'000'000, INT32_MAX}, Case{std::int64_t{1} << 31, INT32_MAX},
                         Case{(std::int64_t{1} << 32) + 100, INT32_MAX}, Case{12345, 12345}}) {
        player.Food = c.food;
        const QingQiuJiChuShuJu entry(2, 20000, QingQiuJiChuShuJu::Token);
        EXPECT_EQ(entry.HaveNum, c.held) << c.food;
    }
    player.Food = 0;
}

TEST_F(LoginRoadTest, SdkLoginSendsThePlatformIdentity) {
    PlayerModel::Instance().SdkId = "sdk-7";
    PlayerModel::Instance().lobbyToken = "lobby-x";
    LogInThrough(true);
    const auto login = loopserver::Decode<msg::CSLogin>(game.Received(msg::MsgDef::CSLogin).at(0));
    EXPECT_EQ(login.loginstr(), R"({"uid":"sdk-7","token":"lobby-x","fbId":null})");
    EXPECT_EQ(PlayerModel::Instance().Level, 5);
}

TEST_F(LoginRoadTest, APlatformUserSwitchLeavesNothingOfTheOldAccount) {
    LogInThrough(true);
    ASSERT_EQ(PlayerModel::Instance().HighestCombo, 12);
    NetConnectManager::Instance().SDKUnConnectTipLoginError();
    EXPECT_EQ(PlayerModel::Instance().Level, 0);
    EXPECT_EQ(PlayerModel::Instance().HighestCombo, 0);
    EXPECT_EQ(HeroModel::Instance().Length(), 0);
}

// A resume the server refuses outside a battle leaves the player at the login window under the
// network dialog, shown once: no retry or new login runs behind it and takes it down.
TEST_F(LoginRoadTest, ARefusedResumeOutsideABattleShowsTheNetworkDialogOnce) {
    LogInThrough(false);
    msg::SCAccountReconnectResult refused;
    refused.set_resultcode(0);
    game.On(msg::MsgDef::CSAccountReconnect, {loopserver::Action::Reply(refused)});
    const std::size_t logins = game.Received(msg::MsgDef::CSLogin).size();
    const std::string network = "Dialog " + NetServices::GetLanguageText("reconnect_title_network");
    calls.clear();
    game.CutAll();
    // Frames of no time while the sockets work: the retries keep to their eight seconds.
    ASSERT_TRUE(FramesUntil([&] { return !game.Received(msg::MsgDef::CSAccountReconnect).empty(); }));
    ASSERT_TRUE(FramesUntil([&] { return Count(network) > 0; })) << testing::PrintToString(calls);
    for (int i = 0; i < 60; ++i) Frame(0.5);  // thirty seconds more: the retries' time
    EXPECT_EQ(Count(network), 1) << testing::PrintToString(calls);
    const auto shown = std::find(calls.begin(), calls.end(), network);
    EXPECT_EQ(std::find(shown, calls.end(), "HideDialog"), calls.end()) << testing::PrintToString(calls);
    EXPECT_EQ(game.Received(msg::MsgDef::CSAccountReconnect).size(), 1u);
    EXPECT_EQ(game.Received(msg::MsgDef::CSLogin).size(), logins) << "nothing logs in again behind the dialog";
    EXPECT_TRUE(NetConnectManager::Instance().IsUnConnectTip());
}
