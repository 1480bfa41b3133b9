#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/StageBattleRun.h"
#include "battle/board/Calculate4.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleTeamModel.h"
#include "battle/flow/BattleType.h"
#include "battle/simulator/ServerBattleManager.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/ServerMatchFightData.h"
#include "battle/simulator/Window_PveTestScript.h"
#include "foundation/Log.h"
#include "loginroad/BattleRoad.h"
#include "loginroad/LoginRoad.h"
#include "state/EditTeamNewModel.h"
#include "state/HeroModel.h"
#include "state/TroopData.h"
#include "state/SCHeroHandler.h"
#include "state/SCTroopHandler.h"

namespace {

// What one battle shows of itself: the moves the player made, every counted draw, the board after
// every clear step with the number of draws made by then, and the outcome.
struct BattleRecord {
    struct Move {
        bool tap = false;
        std::vector<int> cells;  // x1, y1[, x2, y2]
        bool operator==(const Move&) const = default;
    };
    std::vector<Move> moves;
    std::vector<std::string> draws;
    std::vector<std::string> boards;
    std::vector<std::size_t> drawsAtBoard;
    bool ended = false;
    bool won = false;
};

// A draw as the fighting log writes it, from its count on: "N. randResult:R, range:[0, M], info: ...".
std::vector<std::string> DrawsOf(const LogCapture& log, std::size_t from = 0) {
    std::vector<std::string> draws;
    const auto errors = log.Of(engine::LogType::Error);
    for (std::size_t i = from; i < errors.size(); ++i) {
        const std::string& line = errors[i];
        if (line.rfind("使用随机", 0) != 0) continue;
        const std::size_t at = line.find("> ");
        draws.push_back(at == std::string::npos ? line : line.substr(at + 2));
    }
    return draws;
}

// Rows of the board, top row first: each cell's colour, and '+' or '*' for a special.
template <class Cell, class At>
std::string BoardText(At at, std::int32_t (Cell::*colour)() const) {
    std::string text;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const Cell* c = at(x, y);
            text += c ? std::to_string((c->*colour)()) : "?";
            text += !c || c->Level == 1 ? "" : c->Level == 2 ? "+" : "*";
            text += ' ';
        }
        text += '/';
    }
    return text;
}

// The first difference of two lists, as text for the failure message.
std::string FirstDifference(const std::vector<std::string>& live, const std::vector<std::string>& headless) {
    const std::size_t n = std::min(live.size(), headless.size());
    for (std::size_t i = 0; i < n; ++i)
        if (live[i] != headless[i])
            return "entry " + std::to_string(i) + ": live \"" + live[i] + "\", headless \"" + headless[i] + "\"";
    if (live.size() != headless.size())
        return "live has " + std::to_string(live.size()) + " entries, headless " + std::to_string(headless.size());
    return "none";
}

// The headless driver as the board sees it, with every clear step's board written down.
class RecordingDriver : public ServerMatchDriver {
public:
    RecordingDriver(BattleRecord& run, std::function<std::size_t()> draws) : run_(run), draws_(std::move(draws)) {}
    bool IsInBattle() const override { return real().IsInBattle(); }
    bool IsCanSpecialElement() const override { return real().IsCanSpecialElement(); }
    bool isBattleEndQuickly() const override { return real().isBattleEndQuickly(); }
    void aliveEnemysPositionX(std::vector<std::int32_t>& positions) const override {
        real().aliveEnemysPositionX(positions);
    }
    std::int32_t currentBattleType() const override { return real().currentBattleType(); }
    bool isSkillCom() const override { return real().isSkillCom(); }
    std::int32_t getCanSkillHero() const override { return real().getCanSkillHero(); }
    void heroSkillAttack(std::int32_t heroSlot) override { real().heroSkillAttack(heroSlot); }
    void match3Result(const ServerMatch3Result& result) override {
        const ServerMatch3Model& board = ServerMatch3Model::Instance();
        run_.boards.push_back(BoardText<ServerMatchItem>([&](int x, int y) { return board.getItem(x, y); },
                                                         &ServerMatchItem::_Type));
        run_.drawsAtBoard.push_back(draws_());
        real().match3Result(result);
    }
    void ResetBossWeak() override { real().ResetBossWeak(); }
    bool IsUseMatchItem() const override { return real().IsUseMatchItem(); }
    void SetIsUseMatchItem(bool value) override { real().SetIsUseMatchItem(value); }
    bool IsFirstMatchAfterUse() const override { return real().IsFirstMatchAfterUse(); }
    void SetIsFirstMatchAfterUse(bool value) override { real().SetIsFirstMatchAfterUse(value); }

private:
    static ServerBattleManager& real() { return ServerBattleManager::Instance(); }
    BattleRecord& run_;
    std::function<std::size_t()> draws_;
};

// A stage battle of the sample campaign played by the live battle's auto play on the headless
// presentation, its heroes fighting with their troops, then the same start reply and moves played
// by the simulator's headless battle.
class LiveAgainstHeadless : public StageBattleTest {
protected:
    void SetUp() override {
        StageBattleTest::SetUp();
        GameConfigManager::Instance().IsFightingMsgLog = true;
        Framework::Util::Log::ShowLog = false;
    }

    void TearDown() override {
        NotificationManager::Instance().Remove("ApplicationCMD_PVE_TEST_EDITOR", onEnd);
        NotificationManager::Instance().Remove("ApplicationCMD_AUTO_BATTLE", onAutoBattle);
        ServerMatch3Manager::ReleaseBoard();
        ServerBattleManager::Instance().ReleaseBattle();
        ServerMatch3Manager::battleManager = nullptr;
        ServerMatch3Manager::isAutoBattle = false;
        ServerMatch3Manager::isLocked = false;
        ServerMatch3Calculate::Instance().ResetRun();
        Framework::Util::Log::ShowLog = true;
        StageBattleTest::TearDown();
    }

    BattleRecord PlayLive(std::int32_t level, std::int32_t seed) {
        BattleRecord run;
        const std::size_t logged = log.Of(engine::LogType::Error).size();
        const loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(0);
        msg::SCStageLevelBattle reply = loginroad::BattleStartFor(1, level, seed);
        *reply.mutable_battleteam() = loginroad::BattleTeamOf(player, 1);
        // The headless battle's heroes fight without equipment and talents: the live team goes
        // without them too, so both sides' hits are the same.
        for (auto& hero : *reply.mutable_battleteam()->mutable_battlehero()) {
            hero.clear_equips();
            hero.clear_talentslist();
        }
        MsgCallback onResult{&run, 79, [&run, this, logged](const std::any&) {
                                 run.boards.push_back(BoardText<MatchItem>(
                                     [](int x, int y) { return SysModel::Instance().getItem(x, y); }, &MatchItem::_Type));
                                 run.drawsAtBoard.push_back(DrawsOf(log, logged).size());
                             }};
        NotificationManager::Instance().Add("ApplicationCMD_MATCH3_RESULT", onResult);
        StartStage(reply, static_cast<std::uint64_t>(seed));
        BattleServerModel& server = BattleServerModel::Instance();
        Match3Manager::Init(BattleType::STAGE_LEVEL, level, {}, WorldBoard());
        run.ended = PlayToTheEnd();
        NotificationManager::Instance().Remove("ApplicationCMD_MATCH3_RESULT", onResult);
        run.won = server.dBattleResult && server.dBattleResult->iswin();
        for (const auto& e : server.BattleResultLogList()) {
            if (e.logtype() == static_cast<int>(BattleLogType::MoveMatch))
                run.moves.push_back({false, {e.params().begin(), e.params().end()}});
            if (e.logtype() == static_cast<int>(BattleLogType::ClickMatch))
                run.moves.push_back({true, {e.params().begin(), e.params().end()}});
        }
        run.draws = DrawsOf(log, logged);
        Match3Manager::OnBattleEnd();
        BattleManager::Instance().OnDestroy();
        BattleManager::Instance().ResetRun();
        screen.reset();
        return run;
    }

    // The same start reply in the headless battle, the live battle's moves played in order each
    // time the automatic player would have moved.
    BattleRecord PlayHeadless(std::int32_t level, std::int32_t seed, const std::vector<BattleRecord::Move>& moves) {
        BattleRecord run;
        const std::size_t logged = log.Of(engine::LogType::Error).size();
        GameConfigManager::Instance().FightPveTest = true;
        const loginroad::SamplePlayer player = loginroad::BuildSamplePlayer(0);
        SCTroopHandler().OnSCTroopInit(player.troops);
        SCHeroHandler().OnSCHeroInit(player.heroes);
        EditTeamNewModel::Instance().SCTeamUpdate(player.teams.teams());
        // The headless hero's troop bonus comes from the troop its collection record carries, and
        // the player's own records carry none (only other players' heroes do): each is given the
        // troop its team slot brings to the live battle, so both sides' heroes have the same stats.
        const msg::DBattleTeam liveTeam = loginroad::BattleTeamOf(player, 1);
        for (const auto& slot : liveTeam.battlehero()) {
            if (const std::shared_ptr<HeroData> hero = HeroModel::Instance().GetOneHero(slot.id())) {
                hero->carryTroop = std::make_shared<TroopData>();
                hero->carryTroop->InitTroopDataBySnAndLevel(slot.soldiersn(), slot.soldierlevel());
            }
        }
        const msg::SCStageLevelBattle reply = loginroad::BattleStartFor(1, level, seed);
        BattleServerModel& server = BattleServerModel::Instance();
        server.dStageLevelBattle = reply.info();
        server.BattleRoundDic.clear();
        for (const auto& round : reply.info().roundinfo()) server.BattleRoundDic.emplace(round.wave(), round);
        RandomBattle::InitRandomSeed(seed);
        ServerMatch3Calculate::Instance().ResetRun();
        ServerMatch3Model::ComboNum = 0;
        NotificationManager::Instance().Add("ApplicationCMD_PVE_TEST_EDITOR", onEnd);
        NotificationManager::Instance().Add("ApplicationCMD_AUTO_BATTLE", onAutoBattle);
        ended = won = wanted = false;
        Window_PveTestScript::StartBattle(level, 1, reply.info().itemamount(),
                                          reply.info().foodreward() + reply.info().ironreward());
        ServerMatch3Manager::isAutoBattle = false;
        RecordingDriver recorder(run, [this, logged] { return DrawsOf(log, logged).size(); });
        ServerMatch3Manager::battleManager = &recorder;

        ServerBattleManager& driver = ServerBattleManager::Instance();
        ServerMatch3Model& board = ServerMatch3Model::Instance();
        std::size_t next = 0;
        for (int frames = 0; frames < 60 * 60 * 20 && !ended; ++frames) {
            // Where the automatic player acts: woken, the board open and idle, an enemy standing.
            std::vector<std::int32_t> columns;
            recorder.aliveEnemysPositionX(columns);
            if (wanted && driver.IsInBattle() && !ServerMatch3Manager::isLocked && driver.isSkillCom() &&
                !board.isMoving && !columns.empty() && next < moves.size()) {
                wanted = false;
                const BattleRecord::Move& m = moves[next++];
                run.moves.push_back(m);
                if (m.tap) {
                    board.resetSel();
                    board.checkOperate(board.getItem(m.cells.at(0), m.cells.at(1)), false);
                } else {
                    board.LastSelItem(board.getItem(m.cells.at(0), m.cells.at(1)));
                    board.checkOperate(board.getItem(m.cells.at(2), m.cells.at(3)), false);
                }
            }
            BattleTest::Frame(1.0 / 60.0);
            NotificationManager::Instance().Update();
        }
        ServerMatch3Manager::battleManager = &driver;
        ServerMatch3Manager::ReleaseBoard();
        driver.ReleaseBattle();
        NotificationManager::Instance().Remove("ApplicationCMD_PVE_TEST_EDITOR", onEnd);
        NotificationManager::Instance().Remove("ApplicationCMD_AUTO_BATTLE", onAutoBattle);
        run.ended = ended;
        run.won = won;
        run.draws = DrawsOf(log, logged);
        GameConfigManager::Instance().FightPveTest = false;
        return run;
    }

    bool ended = false;
    bool won = false;
    bool wanted = false;
    MsgCallback onEnd{this, 77, [this](const std::any& v) {
                          ended = true;
                          won = std::any_cast<bool>(v);
                      }};
    MsgCallbackForVoid onAutoBattle{this, 78, [this] { wanted = true; }};
};

// Where the two battles part on purpose: the headless battle's common attack of a skill tests for a
// critical hit (reason 13 with seven zero values, doubling the damage) before its damage roll; the
// live battle's rolls the damage at once. From that draw on the streams are offset by one, so the
// comparison covers every draw before it and every board made before it.
bool IsHeadlessCommonAttackCritical(const std::string& headless, const std::string& live) {
    return headless.find("range:[0, 100], info: 13:") != std::string::npos &&
           headless.find("[type=0 ,x=0 ,y=0 ,monsterSn=0 ,position=0 ,totalHit=0 ,amount=0]") != std::string::npos &&
           live.find("range:[0, 1000], info: 17:") != std::string::npos;
}

TEST_F(LiveAgainstHeadless, TheSameMovesGiveTheSameDrawsAndBoardsUntilTheHeadlessCommonAttackTestsACritical) {
    struct Case {
        std::int32_t level, seed;
    } cases[] = {{10101, 4711}, {10101, 90}, {10102, 5}, {10102, 77}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const BattleRecord live = PlayLive(c.level, c.seed);
        ASSERT_TRUE(live.ended) << "the live battle ends within ten minutes of play";
        ASSERT_FALSE(live.moves.empty());
        const BattleRecord headless = PlayHeadless(c.level, c.seed, live.moves);

        std::size_t agreed = 0;
        while (agreed < live.draws.size() && agreed < headless.draws.size() &&
               live.draws[agreed] == headless.draws[agreed])
            ++agreed;
        ASSERT_LT(agreed, headless.draws.size()) << "a sample battle has a common attack of a skill";
        ASSERT_LT(agreed, live.draws.size());
        EXPECT_TRUE(IsHeadlessCommonAttackCritical(headless.draws[agreed], live.draws[agreed]))
            << "the first difference is the named one: " << FirstDifference(live.draws, headless.draws);
        EXPECT_GE(agreed, 40u) << "the board's set-up, refills and troop hits come before it";

        // Every board made before the streams part is the same board, in the same order.
        std::vector<std::string> liveBoards, headlessBoards;
        for (std::size_t i = 0; i < live.boards.size() && live.drawsAtBoard[i] <= agreed; ++i)
            liveBoards.push_back(live.boards[i]);
        for (std::size_t i = 0; i < headless.boards.size() && headless.drawsAtBoard[i] <= agreed; ++i)
            headlessBoards.push_back(headless.boards[i]);
        EXPECT_GE(liveBoards.size(), 2u);
        EXPECT_EQ(headlessBoards, liveBoards) << FirstDifference(liveBoards, headlessBoards);
    }
}

}  // namespace
