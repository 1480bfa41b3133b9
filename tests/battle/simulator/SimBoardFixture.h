/*
 * Runs the simulator's real board code in a test while replacing what surrounds it: a recording
 * driver answers its questions and keeps its results, and hooks supply colours and random values.
 * SetUp points the hooks, the static manager and the calculator singleton at this fixture, and
 * TearDown releases the board and detaches the driver. A test lays out a board from text rows,
 * queues refill types if it needs exact ones, then swaps or taps. Colour requests come back to the
 * fixture, which serves queued refills first and otherwise makes a seeded weighted draw.
 */
#pragma once
// The simulator's board on the sample tables and the virtual clock, with a scripted driver and the
// colour draw of the live board standing in behind its seam.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "../BattleFixture.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/RandomBattle.h"
#include "battle/simulator/ServerMatch3Calculate.h"
#include "battle/simulator/ServerMatch3Manager.h"
#include "battle/simulator/ServerMatch3Model.h"
#include "battle/simulator/ServerMatchDriver.h"
#include "battle/simulator/ServerSupporter.h"
#include "battle/simulator/SimulatorHooks.h"
#include "config/rules/RandomBattleHook.h"
#include "foundation/RandomBattleDraw.h"

// The answers are plain fields, so a test steers the board by setting them before the move. Calls
// that report something are appended or counted for later checks.
struct FakeDriver : ServerMatchDriver {
    struct Result {
        std::vector<std::string> cleared;  // "type@x,y"
        bool iscombonext = false;
        int comboNum = 0;
    };
    bool inBattle = true;
    bool canSpecial = true;
    bool endQuickly = false;
    bool skillCom = true;
    int canSkillHero = -1;
    // Left empty, this tells the board that no enemy is alive.
    std::vector<int> positions;
    std::vector<int> skillCasts;
    std::vector<Result> results;
    int bossWeakResets = 0;
    bool useMatchItem = false;
    bool firstMatchAfterUse = false;

    bool IsInBattle() const override { return inBattle; }
    bool IsCanSpecialElement() const override { return canSpecial; }
    bool isBattleEndQuickly() const override { return endQuickly; }
    void aliveEnemysPositionX(std::vector<std::int32_t>& out) const override {
        // Appends to the caller's list and leaves what it already holds.
        out.insert(out.end(), positions.begin(), positions.end());
    }
    std::int32_t currentBattleType() const override { return 1; }
    bool isSkillCom() const override { return skillCom; }
    std::int32_t getCanSkillHero() const override { return canSkillHero; }
    void heroSkillAttack(std::int32_t slot) override { skillCasts.push_back(slot); }
    void match3Result(const ServerMatch3Result& r) override {
        Result out{{}, r.iscombonext, r.comboNum};
        for (const auto& d : r.sl) {
            // Flattened to text during the call, so later changes to the board can't alter the
            // record. The order of r.sl is kept, and tests compare it. The casts drop the float
            // part: type 1 at (2, 0) becomes "1@2,0".
            out.cleared.push_back(std::to_string(d.type()) + "@" + std::to_string(static_cast<int>(d.gridPos().first)) +
                                  "," + std::to_string(static_cast<int>(d.gridPos().second)));
        }
        results.push_back(std::move(out));
    }
    void ResetBossWeak() override { ++bossWeakResets; }
    bool IsUseMatchItem() const override { return useMatchItem; }
    void SetIsUseMatchItem(bool v) override { useMatchItem = v; }
    bool IsFirstMatchAfterUse() const override { return firstMatchAfterUse; }
    void SetIsFirstMatchAfterUse(bool v) override { firstMatchAfterUse = v; }
};

class SimBoardTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameConfigManager::Instance().FightPveTest = true;
        // This hook and the one below both end in RandomBattle, so their draws share one seeded
        // sequence. The reason number must be one that ByReason can resolve, as the result is
        // dereferenced.
        RandomBattleHook::Install([](int maxValue, int reason, std::span<const RandomBattleHook::Param> params) {
            return RandomBattle::GetRandomValue(maxValue, *BattleRandomType::ByReason(reason), params);
        });
        installed.push_back([] { RandomBattleHook::Uninstall(); });
        Install(RandomBattleDraw::GetRandomValue, [](int maxValue, int reason, std::span<const int> params) {
            return RandomBattle::GetRandomValue(maxValue, *BattleRandomType::ByReason(reason), params);
        });
        Install(SimulatorHooks::LevelModelSetElement, [this](const std::vector<std::int32_t>& colours) {
            // Each mention of a colour adds 10, so {1, 1, 3} gives 20, 0, 10, 0, 0. Colours must
            // lie in 1 to 5, because c - 1 is used as an index unchecked.
            weights.assign(5, 0);
            for (int c : colours) weights[static_cast<std::size_t>(c - 1)] += 10;
        });
        Install(SimulatorHooks::LevelModelGetRandomNum, [this](const BattleRandomClass& reason, std::span<const BattleRandomClass::Param> args) {
            // Scripted types serve only draws made for MOVE_TO_LAST and use up no random value.
            // Other reasons, or an empty queue, fall back to the weighted draw.
            if (reason.reason == BattleRandomType::MOVE_TO_LAST.reason && !refills.empty()) {
                const int t = refills.front();
                refills.pop_front();
                return t;
            }
            return liveColourDraw(reason, args);
        });
        Install(SimulatorHooks::IsMatchOperate, [] { return false; });
        Install(BattleHooks::IsLocalGuideBattle, [this] { return guide; });
        // A fixed seed makes unscripted boards repeatable; a test can seed with 7 again to get the
        // same one.
        RandomBattle::InitRandomSeed(7);
        ServerMatch3Calculate::Instance().ResetRun();
        // A raw pointer to a member of this fixture, which TearDown therefore clears before the
        // fixture is destroyed.
        ServerMatch3Manager::battleManager = &driver;
        ServerMatch3Manager::ReleaseBoard();
        ServerMatch3Manager::guideLevelId = 1;
        ServerMatch3Manager::isLocked = false;
        ServerMatch3Manager::isAutoBattle = false;
    }

    void TearDown() override {
        ServerMatch3Manager::ReleaseBoard();
        ServerMatch3Manager::battleManager = nullptr;
        ServerMatch3Calculate::Instance().ResetRun();
        BattleTest::TearDown();
    }

    // The live board's colour draw: one counted draw over the five weights.
    int liveColourDraw(const BattleRandomClass& reason, std::span<const BattleRandomClass::Param> args) {
        int total = 0;
        for (int w : weights) total += w;
        int r = RandomBattle::GetRandomValue(total, reason, args);
        // Walks the weights, taking each one off r until r falls inside one. With five weights of
        // 10 and r = 23, r drops to 13, then 3, and colour 3 is returned. A weight of 0 is passed
        // over.
        for (int c = 0; c < 5; ++c) {
            if (r < weights[static_cast<std::size_t>(c)]) return c + 1;
            r -= weights[static_cast<std::size_t>(c)];
        }
        return 5;
    }

    // Digits are colours; letters are fillers that never line up: 'a'..'z' 10..35, 'A'..'Z' 36..61.
    static int TypeOf(char c) {
        if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
        if (c >= 'A' && c <= 'Z') return 36 + (c - 'A');
        return c - '0';
    }
    // A board from rows of types (row 0 first).
    void Board(const std::vector<std::string>& rows) {
        // Init fills the board with drawn colours first, so random values are used up before the
        // given types replace them. The rows must be at least five strings of seven characters.
        ServerMatch3Manager::Init(0);
        ServerMatch3Model& board = model();
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 7; ++x) {
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                board.getItem(x, y)->_Type(TypeOf(c));
            }
        }
    }
    // The board's types, row by row.
    std::vector<int> Rows() const {
        std::vector<int> types;
        for (int y = 0; y < 5; ++y) {
            // Goes through getItem because cellArr runs column by column, not row by row.
            for (int x = 0; x < 7; ++x) types.push_back(model().getItem(x, y)->_type);
        }
        return types;
    }

    // Records these argument-less notifications by name.
    void ListenVoid(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            // The name is captured by value since the callback outlives this loop. Tests run
            // NotificationManager's Update before they look at calls.
            NotificationManager::Instance().Add(name, MsgCallbackForVoid([this, name] { calls.push_back(name); }));
        }
    }

    static ServerMatch3Model& model() { return ServerMatch3Model::Instance(); }
    static ServerMatchItem* at(int x, int y) { return ServerMatch3Model::Instance().getItem(x, y); }
    void Swap(int x1, int y1, int x2, int y2) {
        // The first cell is the selected one, so its type is what moves to (x2, y2). A tap is the
        // same checkOperate call with no cell selected beforehand.
        model().LastSelItem(at(x1, y1));
        model().checkOperate(at(x2, y2), false);
    }
    // Refills that never line up: types 100, 101, ...
    void UniqueRefills(int n) {
        // Starts above 61, the highest letter type. A second call begins at 100 again, so its
        // types repeat those of the first.
        for (int i = 0; i < n; ++i) refills.push_back(100 + i);
    }

    FakeDriver driver;
    // Index 0 is colour 1; {10, 10, 10, 0, 0} limits the draws to colours 1 to 3.
    std::vector<int> weights = std::vector<int>(5, 10);
    std::deque<int> refills;
    // Read by the hook at each call, so a test may switch it after SetUp.
    bool guide = false;
};
