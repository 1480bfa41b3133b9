// A raid against the loopback game server taught the raid road: the match, a re-roll paid in
// food, the battle start with the sent team, the result exchange that moves trophies and loot and
// adds the raid to the battle log, a revenge on a log entry, a refused revenge, and the profile of
// the matched opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/flow/SCBattleHandler.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/BattleType.h"
#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfRaidRerollCost.h"
#include "config/tables/ConfRaidRobot.h"
#include "engine/CredentialStore.h"
#include "engine/Screen.h"
#include "features/raids/BattleLogModel.h"
#include "features/raids/PvpBoxModel.h"
#include "features/raids/RaidsFeature.h"
#include "features/raids/RaidsModel.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/RaidRoad.h"
#include "loginroad/SocialRoad.h"
#include "net/NetFixture.h"
#include "state/AccountSwitch.h"
#include "state/OtherPlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

class RaidRoad : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    RaidRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        RaidsModel::Instance().Reset();
        BattleLogModel::Instance().Clear();
        loopback_login::StartInterfaceAndState();
        // The battle's message handler alone: the rest of the battle's start would stay installed
        // for the tests that follow.
        MessageManger::Add(std::make_unique<SCBattleHandler>());
        RaidsFeature::InstallModelHooks();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        NotificationManager::Instance().Add("ApplicationCMD_BeforePvpBattleUt", onStart);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachBattles(game, player);
        loginroad::TeachRaids(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~RaidRoad() override {
        NotificationManager::Instance().Remove("ApplicationCMD_BeforePvpBattleUt", onStart);
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        BattleLogModel::Instance().Clear();
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }

    // Frames until the match reply has come back (a refusal included).
    void Match(PvpBattleType type, std::int64_t param) {
        const auto before = game.Received(msg::MsgDef::CSPvpMatch).size();
        RaidsModel::Instance().errorCode = 0;
        RaidsModel::Instance().result = false;
        RaidsModel::CSPvpMatch(type, param);
        ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSPvpMatch, before + 1));
        ASSERT_TRUE(FramesUntil([] { return RaidsModel::Instance().result || RaidsModel::Instance().errorCode != 0; }));
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    int started = 0;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
    MsgCallbackForVoid onStart{this, 2, [this] { ++started; }};
};

TEST_F(RaidRoad, ARaidFromMatchToResultMovesTrophiesAndLootAndEntersTheLog) {
    // The login brought the sample log and box.
    EXPECT_EQ(BattleLogModel::Instance().logs.size(), 3u);
    EXPECT_EQ(PvpBoxModel::Instance().progress(), 4);

    Match(PvpBattleType::Raids, PlayerModel::Instance().ID);
    RaidsModel& raids = RaidsModel::Instance();
    ASSERT_TRUE(raids.dMatchInfo);
    const auto opponents = loginroad::SampleOpponents();
    EXPECT_EQ(raids.dMatchInfo->name(), opponents[0].name());
    EXPECT_EQ(raids.pvpBattleParam, PlayerModel::Instance().ID);
    EXPECT_TRUE(raids.teamHeroData[0] && !raids.teamHeroData[1] && raids.teamHeroData[2] && raids.teamHeroData[4]);

    // A re-roll takes the medal level's cost in food and brings the next opponent.
    const std::int64_t food = PlayerModel::Instance().Food;
    const std::int32_t cost = ConfRaidRerollCost::Get(PlayerModel::Instance().MedalLevel)->rerollCost;
    raids.result = false;
    raids.CSPvpRematch();
    ASSERT_TRUE(FramesUntil([&] { return raids.result && raids.dMatchInfo->name() == opponents[1].name(); }));
    EXPECT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Food == food - cost; })) << PlayerModel::Instance().Food;

    // The attack: the start reply carries the sent team, then the result of a won battle.
    raids.CSPvpBattleNew(2);
    ASSERT_TRUE(FramesUntil([this] { return started == 1; }));
    BattleServerModel& battle = BattleServerModel::Instance();
    ASSERT_NE(battle.dBattleResult, nullptr);
    EXPECT_EQ(battle.dBattleResult->battletype(), BattleType::PVP);
    EXPECT_EQ(battle.dBattleResult->opponentinfo().id(), opponents[1].id());
    EXPECT_EQ(battle.curBattleTeamId, 2);
    const std::int32_t medals = PlayerModel::Instance().MedalNum;
    const std::int64_t fed = PlayerModel::Instance().Food;
    battle.SendBattleResultEnd(true, true, 3, 0);
    ASSERT_TRUE(FramesUntil([] { return BattleLogModel::Instance().logs.size() == 4; }));
    ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().MedalNum == medals + opponents[1].winmedal(); }));
    const msg::DBattleLog& raid = BattleLogModel::Instance().logs.begin()->second;
    EXPECT_EQ(raid.targetid(), opponents[1].id());
    EXPECT_TRUE(raid.isattacker());
    EXPECT_TRUE(raid.iswin());
    EXPECT_EQ(raid.medalchange(), opponents[1].winmedal());
    // The loot comes in the player's own push, which may follow the log's and the medals'.
    EXPECT_TRUE(FramesUntil([&] { return PlayerModel::Instance().Food == fed + opponents[1].foodreward(); }))
        << PlayerModel::Instance().Food;
    EXPECT_TRUE(FramesUntil([] { return PvpBoxModel::Instance().progress() == 5; })) << PvpBoxModel::Instance().progress();
    // The profile counts the won raid beside the one the sample's log shows, and the server keeps it.
    EXPECT_TRUE(FramesUntil([] { return PlayerModel::Instance().RaidWins == 2; })) << PlayerModel::Instance().RaidWins;
    EXPECT_EQ(player.records.humanrecord().raidwins(), 2);
}

TEST_F(RaidRoad, ARevengeMatchesTheLogsOpponentAndARefusedOneKeepsTheLastOpponent) {
    Match(PvpBattleType::BattleLog, 2);  // the lost defence of the sample log
    RaidsModel& raids = RaidsModel::Instance();
    ASSERT_TRUE(raids.result);
    EXPECT_EQ(raids.dMatchInfo->id(), BattleLogModel::Instance().logs.at(2).targetid());
    EXPECT_EQ(raids.pvpBattleType, PvpBattleType::BattleLog);

    Match(PvpBattleType::BattleLog, 3);  // a held defence: nothing to revenge
    EXPECT_FALSE(raids.result);
    EXPECT_EQ(raids.errorCode, loginroad::RaidRoadError::NoRevenge);
    EXPECT_EQ(raids.dMatchInfo->id(), BattleLogModel::Instance().logs.at(2).targetid());
}

TEST_F(RaidRoad, TheMatchedOpponentsProfileComesWithItsTeam) {
    Match(PvpBattleType::Raids, PlayerModel::Instance().ID);
    const std::int64_t id = RaidsModel::Instance().dMatchInfo->id();
    msg::CSGetPlayerInfo request;
    request.set_humanid(id);
    request.set_isrobot(false);
    Functions::Net::Send(request, false);
    ASSERT_TRUE(FramesUntil([id] { return OtherPlayerInfoModel::Instance().id == id; }));
    const OtherPlayerInfoModel& other = OtherPlayerInfoModel::Instance();
    EXPECT_EQ(other.teamPower, RaidsModel::Instance().teamPower);
    EXPECT_EQ(other.leagueName, RaidsModel::Instance().dMatchInfo->leaguename());
}

// Each opponent reads the place its trophies hold in the ranking window's global board, where the
// player stands below the listed ones; the profile reads the same place.
TEST_F(RaidRoad, EachOpponentReadsItsPlaceInTheTrophyRanking) {
    using loginroad::MailRoad;
    using loginroad::TrophyPlace;
    const std::int64_t own = player.character.human().medal();
    EXPECT_EQ(TrophyPlace(own, own), MailRoad::GlobalPlayers + MailRoad::OwnPlaceBelowList) << "the player's own row";
    EXPECT_EQ(TrophyPlace(99999, own), 1);
    EXPECT_EQ(TrophyPlace(own - 1, own), MailRoad::GlobalPlayers + MailRoad::OwnPlaceBelowList + 1);
    // Just above the player's trophies, below every unlisted place's share: still above the player.
    EXPECT_EQ(TrophyPlace(own + 30, own), MailRoad::GlobalPlayers + MailRoad::OwnPlaceBelowList - 1);
    RaidsModel& raids = RaidsModel::Instance();
    std::vector<std::int32_t> places;
    Match(PvpBattleType::Raids, PlayerModel::Instance().ID);
    for (std::size_t i = 0; i < loginroad::SampleOpponents().size(); ++i) {
        ASSERT_TRUE(raids.dMatchInfo);
        const msg::DMatchInfo& o = *raids.dMatchInfo;
        EXPECT_EQ(o.globalrank(), TrophyPlace(o.medal(), own)) << o.name();
        EXPECT_GT(o.globalrank(), MailRoad::GlobalPlayers) << o.name() << " has fewer trophies than every listed player";
        places.push_back(o.globalrank());
        raids.result = false;
        raids.CSPvpRematch();
        ASSERT_TRUE(FramesUntil([&] { return raids.result; }));
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(std::unique(places.begin(), places.end()), places.end()) << "opponents of other trophies, other places";

    const std::int64_t id = raids.dMatchInfo->id();
    msg::CSGetPlayerInfo request;
    request.set_humanid(id);
    request.set_isrobot(false);
    Functions::Net::Send(request, false);
    ASSERT_TRUE(FramesUntil([id] { return OtherPlayerInfoModel::Instance().id == id; }));
    EXPECT_EQ(OtherPlayerInfoModel::Instance().globalRank, raids.dMatchInfo->globalrank());
}

// Re-battles are spent only by a re-battle: a raid played to a defeat (not fled) leaves both, the
// re-battle of that opponent spends one, and a new match grants both again.
TEST_F(RaidRoad, ALostRaidKeepsBothRebattlesAndOnlyARebattleSpendsOne) {
    RaidsModel& raids = RaidsModel::Instance();
    BattleServerModel& battle = BattleServerModel::Instance();
    const auto lose = [&](int attack) {
        const std::int32_t medals = PlayerModel::Instance().MedalNum;
        ASSERT_TRUE(FramesUntil([&] { return started == attack; }));
        battle.SendBattleResultEnd(true, false, 0, 0);
        ASSERT_TRUE(FramesUntil([&] { return PlayerModel::Instance().MedalNum < medals; }));
    };
    Match(PvpBattleType::Raids, PlayerModel::Instance().ID);
    raids.CSPvpBattleNew(1);
    lose(1);
    EXPECT_EQ(raids.rebattleAmount, 2) << "no re-battle was made";

    raids.result = false;
    raids.CSPvpRebattle(1);
    ASSERT_TRUE(FramesUntil([&] { return raids.result; }));
    raids.CSPvpBattleNew(1);
    lose(2);
    EXPECT_EQ(raids.rebattleAmount, 1);

    Match(PvpBattleType::Raids, PlayerModel::Instance().ID);
    raids.CSPvpBattleNew(1);
    lose(3);
    EXPECT_EQ(raids.rebattleAmount, 2) << "a new opponent's re-battles start whole";
    EXPECT_EQ(PlayerModel::Instance().RaidWins, 1) << "lost raids count no win";
}

// A robot table the load left empty (an empty packaged file) must not end the server that builds
// its sample player: the robot comes without defenders, and the run goes on to report the table.
TEST(RaidRoadTables, AnEmptyRobotTableGivesARobotWithoutDefenders) {
    ASSERT_TRUE(sample_game::Loaded());
    ConfRaidRobot::Clear();
    std::vector<msg::DMatchInfo> opponents;
    EXPECT_NO_THROW(opponents = loginroad::SampleOpponents());
    EXPECT_NO_THROW(loginroad::SampleBattleLog(0));
    ConfRaidRobot::Init();
    ASSERT_FALSE(ConfRaidRobot::array.empty()) << "the table loads again for the tests that follow";
    ASSERT_EQ(opponents.size(), 3u);
    EXPECT_TRUE(opponents[1].isrobort());
    EXPECT_EQ(opponents[1].heros_size(), 0);
    EXPECT_GT(loginroad::SampleOpponents()[1].heros_size(), 0);
}
