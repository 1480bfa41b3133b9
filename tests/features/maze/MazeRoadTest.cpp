// A maze layer walked against the loopback game server taught the maze road: the entry, every
// cell's move with its event (the battle won through the battle result), an altar choice, a
// refused move that changes nothing, and the way down to the next layer.
#include <gtest/gtest.h>

#include "config/SampleGame.h"
#include "config/SettingsFixture.h"
#include "engine/CredentialStore.h"
#include "engine/Screen.h"
#include "features/maze/MazeCellStates.h"
#include "features/maze/MazeModel.h"
#include "features/maze/SCMazeHandler.h"
#include "foundation/GlobalConstants.h"
#include "foundation/LogCapture.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "loginroad/MazeRoad.h"
#include "loopserver/LoopServer.h"
#include "net/NetFixture.h"
#include "protocol/schema/battle.pb.h"
#include "state/AccountSwitch.h"
#include "state/SCCommonHandler.h"
#include "state/StateLayer.h"
#include "ui/LayerManager.h"
#include "ui/UITwoManager.h"
#include "../LoopbackLogin.h"

// Plays the maze through the client's own network layer against a loopback game server. The
// constructor starts the state and the handlers, teaches the server its answers, connects and
// waits for the login to finish. The helpers then send a request, wait until the server has
// received it and, where a reply matters, run frames until the model shows its effect. The model
// is a singleton that outlives a test, so it is reset at both ends.
class MazeRoad : public NetTest {
protected:
    static constexpr std::int64_t Now = 1'700'000'000'000;

    MazeRoad() {
        EXPECT_TRUE(sample_game::Loaded());
        MazeModel::Instance().Reset();
        loopback_login::StartInterfaceAndState();
        SCMazeHandler::Start();
        loopback_login::StartNet();
        // Added before the connection is made, since the wait at the end of the constructor
        // depends on this event setting the flag.
        SCCommonHandler::OnConnectSucceed.Add(onFinish);
        player = loginroad::BuildSamplePlayer(Now);
        loginroad::Teach(game, player, [] { return Now; });
        loginroad::TeachBattles(game, player);
        loginroad::TeachMaze(game, player, [] { return Now; });
        loopback_login::Connect(game, chat);
        EXPECT_TRUE(FramesUntil([this] { return finished; }));
    }
    ~MazeRoad() override {
        // The delegate captures this fixture, so it has to be gone from the static event before
        // the fixture is destroyed.
        SCCommonHandler::OnConnectSucceed.Remove(onFinish);
        engine::CredentialStore::Delete("token");
        MazeModel::Instance().Reset();
        UITwoManager::Navigator.reset();
        engine::Screen::ResetOverrides();
    }
    static MazeModel& Model() { return MazeModel::Instance(); }

    template <class Request>
    void Send(Request request, std::int32_t id) {
        // Counts the frames already received under this id, so an earlier request of the same kind
        // cannot pass for the new one.
        const std::size_t before = game.Received(id).size();
        Functions::Net::Send(request, true);
        ASSERT_TRUE(game.WaitForFrames(id, before + 1));
    }
    void EnterLayer(int classType) {
        msg::CSMazeEnter enter;
        enter.set_teamid(1);
        // With 0 the field stays unset, which is how a run is first entered; 1 is sent to go down
        // a layer.
        if (classType) enter.set_classtype(classType);
        const int layer = Model().curLayerNum;
        Send(enter, msg::MsgDef::CSMazeEnter);
        // The state alone is not enough: on the way down it is still 2 from the layer before. The
        // higher layer number shows that the new layer is the one that was built.
        ASSERT_TRUE(FramesUntil([&] { return Model().IsMazeInit == 2 && Model().curLayerNum == layer + 1; }));
    }
    // Moves onto a cell and waits for the server's word on it.
    bool MoveTo(int index) {
        const auto node = Model().GetMazeNodeDate(index);
        // Remembers the flag before the move, because success is the flag changing. A cell already
        // passed, or an index without a node, therefore gives false unless the flag flips.
        const bool was = node && node->isPass;
        const std::size_t before = game.Received(msg::MsgDef::CSMazeMove).size();
        SendMazeMove(index);
        EXPECT_TRUE(game.WaitForFrames(msg::MsgDef::CSMazeMove, before + 1));
        return FramesUntil([&] { return node && node->isPass != was; }, 0.05);
    }
    void WinMazeBattle() {
        msg::CSBattleResult result;
        msg::DBattleResult& r = *result.mutable_result();
        // Type 7 and the token name the maze battle that the server started on the refused first
        // move, so the cell can be passed on the next one.
        r.set_battletype(7);
        r.set_token("maze");
        r.set_iscomplete(true);
        r.set_iswin(true);
        r.set_usetime(30);
        r.set_levelid(loginroad::kSampleMazeLevel);
        Send(result, msg::MsgDef::CSBattleResult);
        Frame(0.1);
    }

    loopserver::LoopServer game;
    loopserver::LoopServer chat;
    loginroad::SamplePlayer player;
    bool finished = false;
    engine::Delegate<void()> onFinish{this, 1, [this] { finished = true; }};
    LogCapture log;
};

TEST_F(MazeRoad, ALayerIsWalkedFromItsEntryDownToTheNextLayer) {
    EnterLayer(0);
    const int cells = Model().cellMaxNum;
    ASSERT_EQ(cells, 8);
    EXPECT_EQ(Model().maxLayerNum, 3);
    const auto types = loginroad::MazeLayerCellTypes(cells);

    // Only the next cell may be entered: the refusal changes nothing.
    log.Clear();
    // The token stands on cell 0, so cell 1 is next and 3 is out of turn.
    SendMazeMove(3);
    ASSERT_TRUE(FramesUntil([&] { return log.Count("移动格子失败 errorCode == 21") == 1; }));
    EXPECT_FALSE(Model().GetMazeNodeDate(3)->isPass);

    for (int i = 1; i <= cells; ++i) {
        // The list of types starts at cell 1, as cell 0 is the start, hence the index i - 1.
        if (types[static_cast<std::size_t>(i - 1)] == 1) {
            // The battle first; once won, the same cell is passed and becomes the token's.
            const std::size_t before = game.Received(msg::MsgDef::CSMazeMove).size();
            SendMazeMove(i);
            ASSERT_TRUE(game.WaitForFrames(msg::MsgDef::CSMazeMove, before + 1));
            // Gives a reply half a second of game time to arrive, so the check below does not pass
            // merely because it came too early.
            for (int f = 0; f < 10; ++f) Frame(0.05);
            EXPECT_FALSE(Model().GetMazeNodeDate(i)->isPass);
            WinMazeBattle();
            EXPECT_TRUE(MoveTo(i)) << i;
            EXPECT_EQ(Model().cellIndex, i);
            continue;
        }
        EXPECT_TRUE(MoveTo(i)) << i;
        Model().cellIndex = i;  // what the cell's state does on the board
        if (types[static_cast<std::size_t>(i - 1)] == 3) {
            msg::CSMazeSkillSelect choose;
            choose.set_mazeskillsn(101);
            Send(choose, msg::MsgDef::CSMazeSkillSelect);
            // Waits for the choice to reach the altar list, since the later checks on the next
            // layer rely on it being held.
            ASSERT_TRUE(FramesUntil([] { return !MazeModel::Instance().AltarSkillIds().empty(); }));
        }
    }
    EXPECT_EQ(Model().AltarSkillIds().front()->mazeskillsn(), 101);
    EnterLayer(1);
    EXPECT_EQ(Model().curLayerNum, 2);
    EXPECT_EQ(Model().cellMaxNum, 10);
    EXPECT_EQ(Model().AltarSkillIds().size(), 1u);  // the run's skills go down with it
}
