#include <atomic>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "features/home/HomeFeature.h"
#include "features/home/models/BuildQueueModel.h"
#include "features/home/models/BuildingTipModel.h"
#include "features/home/models/CraftModel.h"
#include "features/home/models/HomeGridLockModel.h"
#include "features/home/models/HomeModel.h"
#include "features/home/models/WatchtowerModel.h"
#include "foundation/GlobalConstants.h"
#include "loginroad/LoginRoad.h"
#include "net/NetFixture.h"
#include "shell/SDKManager.h"
#include "state/AccountSwitch.h"
#include "state/PlayerInfoModel.h"
#include "state/PlayerModel.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"

using loopserver::LoopServer;

// The home base against the loopback game server: the login push, then the player's requests and
// the server's answers, the model checked after each.
class HomeRoadTest : public NetTest {
protected:
    static constexpr std::int64_t Start = 1'700'000'000'000;

    HomeRoadTest() {
        EXPECT_TRUE(sample_game::Loaded());
        AccountSwitch::Reset();
        HomeFeature::ClearAccount();
        UITwoManager::Navigator = std::make_shared<UIWinNavigator>(nullptr, 0.7f, nullptr);
        PlayerInfoModel::RealtimeClock = [this] { return static_cast<float>(elapsedMs.load()) / 1000.0f; };
        StateLayer::Start();
        HomeFeature::Start();
        loopback_login::StartNet();
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Start);
        loginroad::Teach(game, player, [this] { return Start + elapsedMs.load(); });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~HomeRoadTest() override {
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        HomeFeature::ClearAccount();
        PlayerInfoModel::RealtimeClock = nullptr;
        UITwoManager::Navigator.reset();
    }

    HomeModel::Record Record(int id) const { return HomeModel::Instance().GetBuildingByBId(id); }

    ScratchSettings settings;
    LoopServer game;
    LoopServer chat;
    loginroad::SamplePlayer player;
    std::atomic<std::int64_t> elapsedMs{0};
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
};

TEST_F(HomeRoadTest, TheLoginPushesTheWholeHome) {
    HomeModel& home = HomeModel::Instance();
    EXPECT_EQ(home.serverPushState, HomeModel::eServerPushState::End);
    EXPECT_EQ(home.GetBuildings().size(), 9u);
    EXPECT_EQ(home.StrongholdLevel(), 3);
    EXPECT_EQ(HomeGridLockModel::Instance().UnlockArea(), 4);
    EXPECT_EQ(Record(loginroad::HomeServer::kFarmId)->collected, 500);
    EXPECT_EQ(WatchtowerModel::Instance().buildingId, loginroad::HomeServer::kWatchtowerId);
    EXPECT_NE(CraftModel::Instance().GetBuildingCraft(loginroad::HomeServer::kForgeId), nullptr);
    EXPECT_TRUE(BuildQueueModel::Instance().IsIdle());
    EXPECT_TRUE(BuildQueueModel::Instance().vipQueue.IsActive());
}

TEST_F(HomeRoadTest, BuildUpgradeFinishNowAndCollect) {
    HomeModel& home = HomeModel::Instance();
    const int grid = loginroad::HomeServer::kFreeResourceGrid;
    home.CSBuyBuilding(6000, grid);
    ASSERT_TRUE(FramesUntil([&] { return home.HasBuilding(grid); }));
    const int id = home.GetBuildingByGId(grid)->buildingId;
    ASSERT_TRUE(FramesUntil([&] { return BuildQueueModel::Instance().freeQueue.buildingId == id; }));
    EXPECT_EQ(Record(id)->State, eBuildingState::Construct);
    EXPECT_EQ(Record(id)->timerEndTime, PlayerInfoModel::Instance().CurrentTimestamp() + 60);
    EXPECT_NE(BuildingTipModel::Instance().GetBuildingTimeData(id), nullptr);
    EXPECT_EQ(PlayerModel::Instance().Food, 15000 - 500);

    auto finishNow = [&] {
        ASSERT_TRUE(FramesUntil([&] { return BuildQueueModel::Instance().freeQueue.buildingId == id; }));
        const auto record = Record(id);
        ASSERT_TRUE(BuildQueueModel::Instance().JumpCD(record->JumpCDGem(), id, record->timerEndTime));
        ASSERT_TRUE(FramesUntil([&] { return SDKManager::CdBuildingId == id && Record(id)->State == eBuildingState::Idle; }));
        SDKManager::CdBuildingId = -1;
    };
    finishNow();
    EXPECT_EQ(Record(id)->level, 1);
    EXPECT_EQ(BuildingTipModel::Instance().GetBuildingTimeData(id), nullptr);
    EXPECT_EQ(BuildQueueModel::Instance().freeQueue.buildingId, 0);

    home.CSUpgradeBuilding(id);
    ASSERT_TRUE(FramesUntil([&] { return Record(id)->State == eBuildingState::Upgrade; }));
    finishNow();
    EXPECT_EQ(Record(id)->level, 2);

    // A buy on a taken grid is refused; the collect that follows shows the answer came and went.
    home.CSBuyBuilding(6000, 1002);
    const std::int64_t food = PlayerModel::Instance().Food;
    home.CSCollectBuilding(Record(loginroad::HomeServer::kFarmId));
    // The purse and the farm's store come in separate pushes, which may land on separate frames.
    ASSERT_TRUE(FramesUntil([&] { return Record(loginroad::HomeServer::kFarmId)->collected == 0; }));
    EXPECT_GE(PlayerModel::Instance().Food, food + 500);
    EXPECT_EQ(home.GetBuildings().size(), 10u);
}

TEST_F(HomeRoadTest, ForgeCraftAndCollect) {
    CraftModel& forge = CraftModel::Instance();
    const int id = loginroad::HomeServer::kForgeId;
    forge.CSCraftBuildItem(id, 501);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 501; }));
    EXPECT_TRUE(BuildingTipModel::Instance().IsBusyFunction(id));

    forge.CSCraftBuildItem(id, 503);  // not researched here: refused, the record stays
    ASSERT_TRUE(FramesUntil([&] { return game.Received(msg::MsgDef::CSCraftBuildItem).size() == 2; }));
    // The unit is done on the server's clock; the collect finds it made.
    elapsedMs += 61'000;
    forge.CSCraftDrawItem(id);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->itemcnt() == 0 && forge.GetBuildingCraft(id)->buildid() == 0; }));
    EXPECT_FALSE(BuildingTipModel::Instance().IsBusyFunction(id));
}

TEST_F(HomeRoadTest, DroppingThePlayersDataLeavesNoHomeBehind) {
    const int forge = loginroad::HomeServer::kForgeId;
    WatchtowerModel::Instance().completeOutpostsList = {10105};
    NetServices::HomeModelClear();
    EXPECT_TRUE(HomeModel::Instance().GetBuildings().empty());
    EXPECT_EQ(HomeModel::Instance().serverPushState, HomeModel::eServerPushState::None);
    EXPECT_EQ(CraftModel::Instance().GetBuildingCraft(forge), nullptr);
    EXPECT_EQ(CraftModel::Instance().GetBuildingTimeData(forge), nullptr);
    EXPECT_FALSE(BuildingTipModel::Instance().IsBalloon(forge));
    EXPECT_TRUE(BuildingTipModel::Instance().functionTimes().empty());
    EXPECT_EQ(WatchtowerModel::Instance().CompleteOutpostsCount(), 0);
    EXPECT_EQ(BuildQueueModel::Instance().vipQueue.lifeTime, 0);
}

TEST_F(HomeRoadTest, ForgeResearchThenCraftThenCollect) {
    CraftModel& forge = CraftModel::Instance();
    const int id = loginroad::HomeServer::kForgeId;
    forge.CSCraftResearchItem(id, 502);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->researchid() == 502; }));
    elapsedMs += 3'600'000;
    forge.CSCraftDrawResearchItem(id);
    ASSERT_TRUE(FramesUntil([&] { return forge.IsResearchComplete(id, 502); }));

    forge.CSCraftBuildItem(id, 502);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 502; }));
    elapsedMs += 91'000;
    forge.CSCraftDrawItem(id);
    ASSERT_TRUE(FramesUntil([&] { return forge.GetBuildingCraft(id)->buildid() == 0; }));
    EXPECT_FALSE(BuildingTipModel::Instance().IsBusyFunction(id));
}
