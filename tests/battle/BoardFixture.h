#pragma once
// The jewel board on the virtual clock: a started battle with a seeded stream, recording board
// hooks, boards laid out from rows of colours, and the board and draws written out as text.
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/board/BoardHooks.h"
#include "battle/board/Calculate4.h"
#include "battle/board/LevelModel.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleLayer.h"
#include "battle/presentation/Match3Manager.h"
#include "config/rules/RandomBattleHook.h"
#include "foundation/RandomBattleDraw.h"
#include "protocol/schema/battle.pb.h"
#include "ui/GameButton.h"

class BoardTest : public BattleTest {
protected:
    BoardTest() { usesBattleLogFile = false; }

    void SetUp() override {
        BattleTest::SetUp();
        Install(RandomBattleDraw::GetRandomValue, [](int, int, std::span<const int>) { return 0; });
        installed.push_back([] { RandomBattleHook::Uninstall(); });
        Install(NetServices::BattleManagerIsInBattle, [] { return true; });
        Install(StateHooks::SendBattleDataLocal, [](const std::string&) {});
        BattleLayer::Start();
        Install(BoardHooks::IsCanSpecialElement, [this] { return specials; });
        Install(BoardHooks::isBattleEndQuickly, [this] { return battleOver; });
        Install(BoardHooks::ComboBRtype, [] { return std::string("CombobonusRate"); });
        Install(BoardHooks::isSkillCom, [] { return false; });
        Install(BoardHooks::AliveEnemyColumns, [this](BoardHooks::EnemyColumns& columns) {
            columns = enemyColumns;
            return enemyColumns.size();
        });
        Install(BoardHooks::CastReadyHeroSkill, [this] {
            if (!heroReady) return false;
            calls.push_back("hero skill");
            return true;
        });
        Install(BoardHooks::HasBattleModel, [] { return true; });
        Install(BoardHooks::ResetBossWeak, [] {});
        Install(BoardHooks::IsUseMatchItem, [] { return false; });
        Install(BoardHooks::IsFirstMatchAfterUse, [] { return false; });
        Install(BoardHooks::SetIsUseMatchItem, [](bool) {});
        Install(BoardHooks::SetIsFirstMatchAfterUse, [](bool) {});
        Install(BoardHooks::IsMatchOperate, [] { return false; });
        Install(GameButton::SoundManagerPlaySound, [this](int id) { calls.push_back("sound " + std::to_string(id)); });
        StartBattle(1);
    }

    void TearDown() override {
        Match3Manager::OnBattleEnd();
        Match3Manager::isLocked = false;
        Match3Manager::isAutoBattle = false;
        SysModel::Instance().StepList.clear();
        // Without a battle screen the board's supporter is one kept for the whole program: a replay
        // a test broke would keep every later auto play still.
        Supporter::ForBoard().IsAutoBreak = false;
        LevelModel::SetElement({1, 2, 3, 4, 5});
        BattleManager::Instance().IsInBattle = false;
        BattleTest::TearDown();
    }

    void StartBattle(int seed) {
        // A start is refused while a battle runs.
        BattleManager::Instance().IsInBattle = false;
        msg::SCStageLevelBattle m;
        m.set_result(true);
        m.set_battletoken("token-of-the-battle");
        m.set_seed(seed);
        m.set_battlelogpush(true);
        m.mutable_info()->set_levelid(10101);
        BattleServerModel::Instance().SCStageLevelBattle(m);
        BattleManager::Instance().IsInBattle = true;
    }

    // A board from rows of colour digits, top row first; no draws. "9" stands for colour 99.
    void Layout(const std::vector<std::string>& rows) {
        Match3Manager::OnBattleEnd();
        SysModel& board = SysModel::Instance();
        board.curLv(1);
        board.ClearPlaces(7, 5);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) {
                MatchItem* cell = board.NewCell(x, y);
                board.saveItem(cell);
                board.cellArr.push_back(cell);
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                cell->initBit(c == '9' ? 99 : c - '0');
            }
        Calculate4::Instance().updateLv();
        Match3Manager::isLocked = false;
    }

    static MatchItem* At(int x, int y) { return SysModel::Instance().getItem(x, y); }

    // The colour masks the board keeps, against a fresh read of its cells.
    static ::testing::AssertionResult PlacesAsRead() {
        SysModel& board = SysModel::Instance();
        const SysModel::Places kept = board.places();
        board.ReadPlaces();
        const SysModel::Places& read = board.places();
        if (kept.colours == read.colours && kept.wide == read.wide && !read.away) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the board's colour masks are not its cells'";
    }

    // Rows of the board, each cell its colour followed by ' ' (plain), '+' (cross blast) or '*'
    // (colour clear).
    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int y = 0; y < 5; ++y) {
            std::string row;
            for (int x = 0; x < 7; ++x) {
                const MatchItem* c = At(x, y);
                row += c ? std::to_string(c->_Type()) : "?";
                row += !c || c->Level == 1 ? ' ' : c->Level == 2 ? '+' : '*';
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            rows.push_back(row);
        }
        return rows;
    }

    // One frame of 50 ms with the notification bus's pass.
    void Tick() {
        Frame(0.05);
        NotificationManager::Instance().Update();
    }

    // Frames until the board is idle again (at most 30 s).
    void Settle() {
        for (int i = 0; i < 600 && (SysModel::Instance().isMoving || Match3Manager::isLocked); ++i) {
            Tick();
            // The turn cycle opens the next turn; here the board opens itself once a move ends.
            if (!SysModel::Instance().isMoving) Match3Manager::isLocked = false;
        }
        Tick();
        Tick();
    }

    void Swap(int x1, int y1, int x2, int y2) {
        SysModel::Instance().checkOperate(At(x1, y1), false);
        SysModel::Instance().checkOperate(At(x2, y2), false);
    }

    bool specials = true;
    bool battleOver = false;
    bool heroReady = false;
    std::vector<std::vector<std::int32_t>> enemyColumns{{3}, {4}};
};
