// The maze run's model on the sample tables: the order of the enter reply with its build state,
// the path's layout on a seeded random source and its failures, the skill lists, the dead flags
// and the move reply's guards.
#include "MazeFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "features/maze/MazeNodeData.h"
#include "features/maze/SCMazeHandler.h"
#include "engine/HostBridge.h"
#include "engine/ScriptedHost.h"
#include "net/MsgHandler.h"
#include "protocol/MsgDef.h"
#include "state/PlayerInfoModel.h"

namespace {

// The player clock cut to whole seconds as an int. The tests scale it by 1000 where a message
// field carries milliseconds and subtract from it to backdate a run's start.
int ServerNowSeconds() { return static_cast<int>(PlayerInfoModel::Instance().CurrentTimestamp()); }

}  // namespace

using MazeModelTest = MazeTest;

// Scans a square wider than the area, so tiles wrongly accepted just outside it would be counted
// too: under the four bounds x and y both run from -6 to 4, well inside -10 to 10.
TEST_F(MazeModelTest, AreaHoldsTheFiftyNineTilesOfTheDiamondAndNeverStartsOnItsTwoTips) {
    int inside = 0;
    for (int x = -10; x <= 10; ++x)
        for (int y = -10; y <= 10; ++y) {
            const bool in = Model().IsInScene({x, y});
            inside += in;
            // The bounds work on the two diagonals, x + y and y - x, which share their parity on
            // whole tiles. Even sums give 7 times 5 tiles and odd sums 6 times 4, which makes the
            // 59 expected below.
            EXPECT_EQ(in, x + y >= -8 && x + y <= 4 && y - x >= -4 && y - x <= 4) << x << "," << y;
        }
    EXPECT_EQ(inside, 59);
    std::set<std::pair<int, int>> starts;
    for (int i = 0; i < 4000; ++i) {
        // Drawn 4000 times so that a tile missing from the set means it is excluded rather than
        // unlucky. The two tips left out, (0, 4) and (4, 0), take the 59 tiles down to 57 possible
        // starts.
        const MazeTile t = MazeNodeData::RandomScenePoint();
        starts.insert({t.x, t.y});
    }
    EXPECT_EQ(starts.size(), 57u);
    EXPECT_EQ(starts.count({0, 4}), 0u);
    EXPECT_EQ(starts.count({4, 0}), 0u);
}

// Lays the path out under 40 fixed seeds, so a failure can be repeated from the seed it prints.
// The 17 cells become 19 nodes because a start node and an end node are added around them.
TEST_F(MazeModelTest, PathIsASelfAvoidingWalkInsideTheAreaWithOneTileACell) {
    for (int seed = 1; seed <= 40; ++seed) {
        engine::EngineRandom::Seed(static_cast<std::uint64_t>(seed));
        // Clears the run built for the previous seed before the next reply is taken, so the nodes
        // checked below come from this seed.
        Model().Reset();
        Model().EnterMaze(Enter(Info(17)));
        // State 1 means the build is still going on and 2 that it is done. A build may need
        // several frames, so the loop runs while the state is 1 and gives up after 100 frames.
        for (int i = 0; i < 100 && Model().IsMazeInit == 1; ++i) Frame(0.02);
        ASSERT_EQ(Model().IsMazeInit, 2) << seed;
        const auto& nodes = Model().GetAllMazeNodeDate();
        ASSERT_EQ(nodes.size(), 19u);
        std::set<std::pair<int, int>> tiles;
        int i = 0;
        for (auto n = Model().StartMapNode; n; n = n->NextNode, ++i) {
            // Bounds the walk along the links: a chain that looped back on itself would otherwise
            // run on without end and index past the 19 nodes.
            ASSERT_LT(i, 19);
            EXPECT_EQ(n, nodes[static_cast<std::size_t>(i)]);
            EXPECT_EQ(n->cellIndex, i);
            EXPECT_TRUE(Model().IsInScene(n->CurPos));
            // The set drops repeats, so 19 distinct tiles after 19 nodes shows that the path does
            // not step on a tile twice.
            tiles.insert({n->CurPos.x, n->CurPos.y});
            if (n->NextNode) {
                // The two distances add up to 1 for a step to a side neighbour, such as (0, 0) to
                // (1, 0). A diagonal step would give 2 and a standstill 0.
                EXPECT_EQ(std::abs(n->CurPos.x - n->NextNode->CurPos.x) + std::abs(n->CurPos.y - n->NextNode->CurPos.y), 1);
            }
        }
        EXPECT_EQ(i, 19);
        EXPECT_EQ(tiles.size(), 19u);
        EXPECT_EQ(nodes.front()->cellType, static_cast<int>(MazeModel::CellType::StartPos));
        EXPECT_TRUE(nodes.front()->isPass);
        EXPECT_EQ(nodes.back()->cellType, static_cast<int>(MazeModel::CellType::EedPos));
    }
}

// The failure is certain, not a matter of luck. With start and end, 57 cells need all 59 tiles,
// and each step flips the parity of x + y, so a full walk needs 30 tiles of one parity and 29 of
// the other. The area has 35 even and 24 odd ones.
TEST_F(MazeModelTest, AnAttemptSpendsItsBudgetBeforeItCanSucceed) {
    // Every tile of the area taken: the walk cannot finish inside the budget.
    Model().cellMaxNum = 57;
    Model().cellInfo = std::vector<msg::DMazeCellInfo>(57);
    auto start = std::make_shared<MazeNodeData>(0, 5, true, "");
    EXPECT_FALSE(start->Start());
    // The counter ends one past the budget, as the step that exceeds it is counted before the
    // attempt gives up.
    EXPECT_EQ(MazeNodeData::nextNum, MazeNodeData::kStepBudget + 1);
}

TEST_F(MazeModelTest, ReplyDuringABuildKeepsOnlyTheFreeCount) {
    // Sets the building state by hand, so the reply arrives in the middle of a build without any
    // nodes being laid out.
    Model().IsMazeInit = 1;
    Model().isReconnect = true;
    msg::SCMazeEnter enter = Enter(Info(8));
    enter.set_freenum(5);
    Model().EnterMaze(enter);
    EXPECT_EQ(Model().freeNum, 5);
    EXPECT_FALSE(Model().isReconnect);
    EXPECT_EQ(Model().IsMazeInit, 1);
    // The layer still reads 0, which shows that the run's data in the message was passed over
    // while the free count was taken.
    EXPECT_EQ(Model().curLayerNum, 0);
}

TEST_F(MazeModelTest, EnterRepliesByStatusAndError) {
    EnterRun(8);
    EXPECT_EQ(Model().IsMazeInit, 2);
    EXPECT_TRUE(Model().isMaze);
    EXPECT_TRUE(Model().IsShowLayer);
    EXPECT_EQ(Heard("ApplicationCMD_maze_enter"), 1);
    EXPECT_EQ(Model().startTime, 1000);

    Model().Reset();
    // Status 3 marks a run taken up again: it asks for a rebuild of the screen and does not raise
    // the layer banner, unlike the fresh entry above.
    Model().EnterMaze(Enter(Info(8), 3));
    EXPECT_TRUE(Model().isReconnect);
    EXPECT_FALSE(Model().IsShowLayer);

    msg::SCMazeEnter refused;
    refused.set_result(false);
    refused.set_freenum(0);
    refused.set_mazestatus(0);
    refused.set_errorcode(9);
    Model().EnterMaze(refused);
    // The test runs no frame between the status 3 reply and this check, and the refusal with code
    // 9 still leaves the state at 2.
    EXPECT_EQ(Model().IsMazeInit, 2);
    refused.set_errorcode(4);
    // Code 4 is answered with a window, whose loads have to be completed before it counts as open.
    Model().EnterMaze(refused);
    CompleteLoads();
    EXPECT_TRUE(UITwoManager::IsOpen(1121));
}

TEST_F(MazeModelTest, AMazeTheTablesLackIsEnteredWithTheLayerCountBeforeIt) {
    // A normal run comes first so that the layer count is above zero. Otherwise an unchanged count
    // could not be told from one that was never set.
    EnterRun(8);
    const int layers = Model().maxLayerNum;
    ASSERT_GT(layers, 0);
    log.Clear();
    msg::DMazeInfo info = Info(8);
    info.set_mazesn(999);
    Model().EnterMaze(Enter(info));
    for (int i = 0; i < 5; ++i) Frame(0.02);
    EXPECT_EQ(Model().IsMazeInit, 2);
    EXPECT_TRUE(Model().isMaze);
    EXPECT_EQ(Model().sn, 999);
    EXPECT_EQ(Model().maxLayerNum, layers);
    const auto warnings = log.Of(engine::LogType::Warning);
    // One warning in total, although five frames ran after the reply: the missing table row is
    // reported once and not on each frame.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) { return w.find("tables lack") != std::string::npos; }), 1);
}

TEST_F(MazeModelTest, LayersThatCannotBeLaidOutEndCleanly) {
    struct Case {
        const char* what;
        int cellMax, cells;
        const char* logged;
    };
    // The second case asks for 60 nodes, 58 cells with start and end, in an area of 59 tiles. The
    // third announces 12 cells but lists only 6.
    for (const Case& c : {Case{"no cells", 0, 0, "未知错误"}, Case{"more cells than tiles", 58, 58, "迷宫初始化失败"},
                          Case{"a short list", 12, 6, "迷宫初始化随机异常"}}) {
        Model().Reset();
        log.Clear();
        msg::DMazeInfo info = Info(c.cells);
        info.set_cellmax(c.cellMax);
        Model().EnterMaze(Enter(info));
        // Runs more frames than there are build attempts, so a build that tries again frame by
        // frame has used them up before the state is checked.
        for (int i = 0; i < MazeModel::kMaxBuildAttempts + 5; ++i) Frame(0.02);
        EXPECT_EQ(Model().IsMazeInit, 0) << c.what;
        EXPECT_FALSE(Model().isMaze) << c.what;
        bool found = false;
        for (const auto& m : log.Messages()) found = found || m.find(c.logged) != std::string::npos;
        EXPECT_TRUE(found) << c.what;
        // A later reply is taken again.
        Model().EnterMaze(Enter(Info(8)));
        for (int i = 0; i < 50 && Model().IsMazeInit == 1; ++i) Frame(0.02);
        EXPECT_EQ(Model().IsMazeInit, 2) << c.what;
    }
}

TEST_F(MazeModelTest, SkillListsShareRecordsAndAnnounceTheKindsThatChanged) {
    msg::DMazeInfo info = Info(8);
    *info.add_skillinfo() = Skill(101, 0, 7);   // altar, in battles
    *info.add_skillinfo() = Skill(102, 1);      // random
    *info.add_skillinfo() = Skill(103, 2);      // item
    Model().EnterMaze(Enter(info));
    EXPECT_EQ(Model().BattleSkillIds().size(), 1u);
    // Compares the pointers themselves: a skill of kind 0 with a non-zero third value stands in
    // both lists as one shared record, so its removal has to clear both.
    EXPECT_EQ(Model().AltarSkillIds().front(), Model().BattleSkillIds().front());

    // The removal names the wrong kind: the held record's kind decides.
    google::protobuf::RepeatedPtrField<msg::DMazeSkill> del, add;
    *del.Add() = Skill(101, 2);
    *add.Add() = Skill(104, 1);
    *del.Add() = Skill(999, 0);  // not held: skipped
    // Drops what the enter reply announced, so the last value heard below belongs to the change
    // under test.
    heardValues.clear();
    Model().SetMazeBuff(del, add);
    Frame();
    EXPECT_TRUE(Model().AltarSkillIds().empty());
    EXPECT_TRUE(Model().BattleSkillIds().empty());
    EXPECT_EQ(Model().ItemSkillIds().size(), 1u);
    EXPECT_EQ(Model().RandomSkillIds().size(), 2u);
    ASSERT_FALSE(heardValues.empty());
    // Kind 0 comes from removing 101, which was held as kind 0, and kind 1 from adding 104. Kind
    // 2, named by the removal message, is missing because the item list did not change.
    EXPECT_EQ(std::any_cast<std::vector<int>>(heardValues.back()), (std::vector<int>{0, 1}));

    // A change with nothing in it is announced all the same, with an empty list of kinds.
    Model().SetMazeBuff({}, {});
    Frame();
    EXPECT_TRUE(std::any_cast<std::vector<int>>(heardValues.back()).empty());
}

TEST_F(MazeModelTest, AReplacementTakesTheOldRecordOutOfTheBattleListWhateverItHeld) {
    msg::DMazeInfo info = Info(8);
    *info.add_skillinfo() = Skill(101, 0, 0);
    *info.add_skillinfo() = Skill(102, 0, 9);
    Model().EnterMaze(Enter(info));
    msg::SCMazeSkillSelect reply;
    reply.set_result(true);
    *reply.mutable_delskill() = Skill(101, 0);
    *reply.mutable_addskill() = Skill(103, 0, 5);
    // The altar list goes from 101, 102 to 103, 102, as the new skill takes the old one's slot.
    // The battle list held only 102 and gets 103 appended, since its value of 5 is not zero.
    Model().SCMazeSkillSelect(reply);
    ASSERT_EQ(Model().AltarSkillIds().size(), 2u);
    EXPECT_EQ(Model().AltarSkillIds()[0]->mazeskillsn(), 103);  // in the replaced one's place
    ASSERT_EQ(Model().BattleSkillIds().size(), 2u);
    EXPECT_EQ(Model().BattleSkillIds()[1]->mazeskillsn(), 103);

    *reply.mutable_delskill() = Skill(102, 0);
    *reply.mutable_addskill() = Skill(104, 0, 0);
    // Now 102 leaves both lists, while 104 with the value 0 enters only the altar list. That
    // leaves 103 alone in the battle list.
    Model().SCMazeSkillSelect(reply);
    ASSERT_EQ(Model().BattleSkillIds().size(), 1u);
    EXPECT_EQ(Model().BattleSkillIds()[0]->mazeskillsn(), 103);

    // The server holds a skill the tables lack all the same: it is held, with a warning.
    log.Clear();
    *reply.mutable_addskill() = Skill(777, 0, 0);
    // The reply object is reused, so the old removal has to be cleared for this to be an addition
    // alone, which goes to the end of the altar list.
    reply.clear_delskill();
    Model().SCMazeSkillSelect(reply);
    ASSERT_EQ(Model().AltarSkillIds().size(), 3u);
    EXPECT_EQ(Model().AltarSkillIds()[2]->mazeskillsn(), 777);
    EXPECT_EQ(log.Of(engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty());
}

TEST_F(MazeModelTest, DeadFlagsAndFailing) {
    EXPECT_TRUE(Model().IsFailing());  // no status yet and no time
    // Raises the flag before the enter reply, so the check after it shows that entering a run
    // clears the flag.
    Model().SetIsAllDie();
    EXPECT_TRUE(Model().IsAllDie());
    msg::DMazeInfo info = Info(8);
    // Sets the end a minute ahead, in milliseconds. The cast comes before the multiplication
    // because present-day seconds times 1000 do not fit an int.
    info.set_endtime(static_cast<std::int64_t>(ServerNowSeconds()) * 1000 + 60'000);
    Model().EnterMaze(Enter(info));
    EXPECT_FALSE(Model().IsAllDie());
    EXPECT_FALSE(Model().IsFailing());
    msg::SCUpdateMazeHerosStatus status;
    status.set_updatetype(1);
    // A mixed list does not end the run; only the all-dead flag set below does so while there is
    // time left.
    for (int s : {1, 1, 0}) status.add_herosstatus(s);
    Model().OnSCUpdateMazeHerosStatus(status);
    EXPECT_FALSE(Model().IsFailing());
    Model().SetAllDie();
    EXPECT_TRUE(Model().IsFailing());
    Model().OnSCUpdateMazeHerosStatus(msg::SCUpdateMazeHerosStatus{});
    EXPECT_TRUE(Model().IsAllDie());  // an empty team counts as all dead
}

// The quit event gives the run's length in minutes with at most seven significant digits.
TEST_F(MazeModelTest, LeavingReportsTheRunsMinutesToSevenDigits) {
    auto owned = std::make_unique<engine::ScriptedHost>();
    // The bridge takes over the host, so this pointer only borrows it and must not be used once
    // another host is installed.
    engine::ScriptedHost* host = owned.get();
    engine::HostBridge::Install(std::move(owned));
    std::vector<std::string> reported;
    for (int seconds : {7, 90, 0}) {
        // Backdates the start so that the run is 7, 90 or 0 seconds long: 7 / 60 is cut to
        // 0.1166667, 90 / 60 gives 1.5 and no time gives a plain 0.
        Model().startTime = ServerNowSeconds() - seconds;
        Model().ExitMaze(msg::SCMazeExit{});
        for (const auto& call : host->calls())
            if (call.method == "SDKQORVALogEvent" && std::get<std::string>(call.args.at(0)) == "tga_labyrinth_quit")
                reported.push_back(std::get<std::vector<std::string>>(call.args.at(1)).at(1));
        // Forgets the calls of this round; otherwise the next one would report the same quit event
        // again.
        host->Clear();
    }
    engine::HostBridge::Install(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"0.1166667", "1.5", "0"}));
}

TEST_F(MazeModelTest, MoveRepliesThatChangeNothingStillFreeTheToken) {
    EnterRun(8, 1);
    heardNames.clear();
    msg::SCMazeMove refused;
    refused.set_result(false);
    refused.set_errorcode(998);
    // The refusal still sends the event that lets the token jump again, without which the player
    // would be stuck after a failed move, but no move event.
    Model().MazeMove(refused);
    Frame();
    EXPECT_EQ(Heard("ApplicationCMD_maze_can_jump"), 1);
    EXPECT_EQ(Heard("ApplicationCMD_maze_move"), 0);

    msg::SCMazeMove stray;
    stray.set_result(true);
    // A run of 8 cells has the indices 0 to 9, so 40 names no node. The reply is a success, yet
    // the token has to stay where it is.
    stray.mutable_cellinfo()->set_cellindex(40);
    stray.mutable_cellinfo()->set_celltype(1);
    stray.mutable_cellinfo()->set_cellstatus(true);
    Model().MazeMove(stray);
    Frame();
    EXPECT_EQ(Heard("ApplicationCMD_maze_move"), 0);
    EXPECT_EQ(Model().cellIndex, 0);

    // A won battle cell becomes the token's cell at once; an unpassed one does not.
    msg::SCMazeMove battle;
    battle.set_result(true);
    battle.mutable_cellinfo()->set_cellindex(1);
    battle.mutable_cellinfo()->set_celltype(1);
    battle.mutable_cellinfo()->set_cellstatus(false);
    Model().MazeMove(battle);
    EXPECT_EQ(Model().cellIndex, 0);
    battle.mutable_cellinfo()->set_cellstatus(true);
    Model().MazeMove(battle);
    EXPECT_EQ(Model().cellIndex, 1);
}

TEST_F(MazeModelTest, TheHandlerHandsEachOfItsSevenIdsToTheModel) {
    SCMazeHandler handler;
    handler.Register();
    for (int id : {msg::MsgDef::SCMazeEnter, msg::MsgDef::SCMazeMove, msg::MsgDef::SCMazeExit, msg::MsgDef::SCMazeTimeOut,
                   msg::MsgDef::SCUpdateMazeSkill, msg::MsgDef::SCMazeSkillSelect, msg::MsgDef::SCUpdateMazeHerosStatus})
        EXPECT_TRUE(Utils::MsgHandler::IsRegistered(id)) << id;
    // One message is taken the whole way through the handler to the model, where 123000
    // milliseconds are stored as 123 seconds.
    auto time = std::make_shared<msg::SCMazeTimeOut>();
    time->set_endtime(123'000);
    Utils::MsgHandler::RealCall(msg::MsgDef::SCMazeTimeOut, time);
    EXPECT_EQ(Model().endTime, 123);
    // The handler is a local object, so its registrations are taken back before it goes out of
    // scope.
    handler.UnRigester();
}
