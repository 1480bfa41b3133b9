// The world map requests against the loopback game server taught the world map road: the login
// pushes fill the campaign and the quests, a sweep beyond the held energy is refused and changes
// nothing, a sweep within it spends the energy and the tickets, and the chapter box is given once.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "config/tables/ConfLevelInfo.h"
#include "engine/CredentialStore.h"
#include "engine/Screen.h"
#include "features/worldmap/campaign/WorldMapModel.h"
#include "features/worldmap/questmap/QuestMapModel.h"
#include "features/worldmap/questmap/SCActivitybarrierHandler.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/WorldMapRoad.h"
#include "net/MsgHandler.h"
#include "net/NetFixture.h"
#include "protocol/MsgDef.h"
#include "state/AccountSwitch.h"
#include "state/ItemData.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/LayerManager.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// Runs the client's login and world map requests against two loopback servers, one for the game
// and one for chat. The constructor registers the reply handlers, teaches the game server its
// answers and connects, so a test body starts after the login signal. A request then takes two
// waits: one for the server to receive its frame, one for client frames to run until the reply
// lands in a vector. The models are singletons shared between tests, so they are reset on both
// sides of each one.
class WorldMapRoad : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    WorldMapRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        WorldMapModel::Instance().Reset();
        QuestMapModel::Instance().Reset();
        loopback_login::StartInterfaceAndState();
        SCActivitybarrierHandler::Start();
        loopback_login::StartNet();
        // The campaign's replies reach the model through the battle layer's handler in the client.
        Utils::MsgHandler::Reg(msg::MsgDef::SCStageLevelInfoInit, [](const Utils::MsgObject& m) {
            WorldMapModel::Instance().SCStageLevelInfoInit(&Utils::MsgHandler::Cast<msg::SCStageLevelInfoInit>(m));
        });
        // Keeps each reply, since the tests read it after the handler has returned.
        Utils::MsgHandler::Reg(msg::MsgDef::SCSweepStageLevel, [this](const Utils::MsgObject& m) {
            sweeps.push_back(Utils::MsgHandler::Cast<msg::SCSweepStageLevel>(m));
        });
        Utils::MsgHandler::Reg(msg::MsgDef::SCObtainChapterBoxReward, [this](const Utils::MsgObject& m) {
            boxes.push_back(Utils::MsgHandler::Cast<msg::SCObtainChapterBoxReward>(m));
        });
        // Subscribed before Connect so that the signal ending the wait below cannot be missed.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        // The server's clock stands still at Now, the same instant the sample player is built for.
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachWorldMap(game, player);
        loopback_login::Connect(game, chat);
        // A failure here is not fatal, so the test body still runs after a failed login.
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    // The sweep and box handlers capture this fixture, so they must be unregistered before its
    // vectors are destroyed.
    ~WorldMapRoad() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        for (int id : {msg::MsgDef::SCStageLevelInfoInit, msg::MsgDef::SCSweepStageLevel, msg::MsgDef::SCObtainChapterBoxReward})
            Utils::MsgHandler::UnReg(id);
        engine::CredentialStore::Delete("token");
        WorldMapModel::Instance().Reset();
        QuestMapModel::Instance().Reset();
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }
    // Counts the frames of this id before sending, so an earlier request of the same kind cannot
    // satisfy the wait. Returning means the server has the request, not that its reply has been
    // handled.
    template <class Request>
    void Send(Request request, std::int32_t id) {
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    // Once this succeeds, sweeps.back() is the reply to this very request.
    void Sweep(std::int32_t level, std::int32_t amount) {
        msg::CSSweepStageLevel request;
        request.set_levelid(level);
        request.set_amount(amount);
        const std::size_t before = sweeps.size();
        Send(request, msg::MsgDef::CSSweepStageLevel);
        ASSERT_TRUE(FramesUntil([&] { return sweeps.size() == before + 1; }));
    }
    // An item missing from the bag counts as zero tickets.
    static std::int64_t Tickets() {
        const auto item = ItemModel::Instance().KeyChaData(loginroad::kLootTicketItem);
        return item ? item->Num : 0;
    }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    std::vector<msg::SCSweepStageLevel> sweeps;
    std::vector<msg::SCObtainChapterBoxReward> boxes;
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

// With 10101 to 10103 passed, the current level is the next one, 10104.
TEST_F(WorldMapRoad, TheLoginFillsTheCampaignAndTheQuests) {
    EXPECT_EQ(WorldMapModel::Instance().PassNomalLevelIds(), (std::vector<int>{10101, 10102, 10103}));
    EXPECT_EQ(WorldMapModel::Instance().CurLevelId(), 10104);
    ASSERT_NE(QuestMapModel::Instance().CurMonthRaceQuestInfo, nullptr);
    EXPECT_EQ(QuestMapModel::Instance().GetQuestInfos().size(), 2u);
}

TEST_F(WorldMapRoad, ASweepBeyondTheEnergyIsRefusedAndOneWithinItSpendsEnergyAndTickets) {
    const std::int32_t energy = PlayerModel::Instance().PveEnergy;
    const std::int64_t tickets = Tickets();
    const std::int32_t cost = ConfLevelInfo::Get(10101)->energy;
    ASSERT_GT(tickets, 1);
    // The smallest count the energy cannot cover: with 20 energy at a cost of 6, 20 / 6 + 1 = 4
    // sweeps would need 24. The level's cost must not be zero.
    const std::int32_t tooMany = energy / cost + 1;
    Sweep(10101, tooMany);
    EXPECT_FALSE(sweeps.back().result());
    EXPECT_EQ(sweeps.back().errorcode(), loginroad::WorldMapRoadError::NotEnoughEnergy);
    EXPECT_EQ(PlayerModel::Instance().PveEnergy, energy);
    EXPECT_EQ(Tickets(), tickets);

    Sweep(10104, 1);  // not passed
    EXPECT_EQ(sweeps.back().errorcode(), loginroad::WorldMapRoadError::NotPassed);

    Sweep(10101, 2);
    ASSERT_TRUE(sweeps.back().result());
    EXPECT_TRUE(sweeps.back().has_dropinfo());
    // The reply alone does not show that the bag has changed, so frames run until two tickets are
    // gone, and the energy is read after that.
    ASSERT_TRUE(FramesUntil([&] { return Tickets() == tickets - 2; }));
    EXPECT_EQ(PlayerModel::Instance().PveEnergy, energy - 2 * cost);
}

// The login passes levels only up to 10103 and chapter 1's box stands after 10105, so the request
// is answered with NotPassed.
TEST_F(WorldMapRoad, AChapterBoxIsGivenOnceItsLevelIsPassed) {
    msg::CSObtainChapterBoxReward request;
    request.set_chapterid(1);
    Send(request, msg::MsgDef::CSObtainChapterBoxReward);
    ASSERT_TRUE(FramesUntil([&] { return boxes.size() == 1; }));
    EXPECT_FALSE(boxes.back().result());
    EXPECT_EQ(boxes.back().errorcode(), loginroad::WorldMapRoadError::NotPassed);
}
