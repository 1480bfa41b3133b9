#include <algorithm>

#include "SimBoardFixture.h"
#include "engine/EngineRandom.h"

namespace {
// The general random source answering the lowest value: the first enemy position is the target.
struct LowestRandom : engine::RandomSource {
    int Range(int min, int) override { return min; }
    float Range(float min, float) override { return min; }
    double NextDouble() override { return 0.0; }
};
}  // namespace

class SimSupporterTest : public SimBoardTest {
protected:
    void SetUp() override {
        SimBoardTest::SetUp();
        engine::EngineRandom::Replace(std::make_unique<LowestRandom>());
        driver.endQuickly = true;  // each move is one resolution
    }
    void TearDown() override {
        engine::EngineRandom::Replace(nullptr);
        SimBoardTest::TearDown();
    }
    void Step() {
        ServerMatch3Manager::isAutoBattle = true;
        ServerMatch3Manager::supporter->startBattle();
    }
    bool Cleared(const std::string& jewel) const {
        if (driver.results.empty()) return false;
        const auto& c = driver.results[0].cleared;
        return std::find(c.begin(), c.end(), jewel) != c.end();
    }
};

TEST_F(SimSupporterTest, PicksTheMoveByTheEnemiesColumns) {
    struct Case {
        const char* name;
        std::vector<int> positions;
        std::vector<std::string> rows;
        std::string played;  // a jewel the played move clears
    };
    const std::vector<Case> cases = {
        // (3,0) can go right into column 4 (met first), (3,3) left into column 2: the target.
        {"the target column wins over a move met earlier", {3},
         {"abc1d11", "ef2ghij", "kl2mnop", "qrs2tuv", "wxyzABC"}, "2@2,3"},
        // Target 2 has no move; column 5 (position 6) holds an enemy, column 0 does not.
        {"another enemy column wins over the first move", {2, 6},
         {"a1bcdef", "1ghij2k", "1lmno2p", "qrstuv2", "wxyzABC"}, "2@5,3"},
        // No move into an enemy column: the first move in scan order.
        {"the first move without an enemy column", {7},
         {"a1bcdef", "1ghij2k", "1lmno2p", "qrstuv2", "wxyzABC"}, "1@0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.results.clear();
        driver.positions = c.positions;
        Board(c.rows);
        UniqueRefills(6);
        Step();
        EXPECT_TRUE(Cleared(c.played));
        ServerMatch3Manager::ReleaseBoard();
        ServerMatch3Manager::isLocked = false;
        refills.clear();
    }
}

TEST_F(SimSupporterTest, TapsASpecialJewelUnlessTheTargetMoveCameFirst) {
    driver.positions = {2, 6};
    // A move into column 0 (no enemy) is met before the blast at (1,1): the blast is tapped.
    Board({"a1bcdef", "1Dhij2k", "1lmno2p", "qrstuv2", "wxyzABC"});
    at(1, 1)->Level = 2;
    UniqueRefills(6);
    Step();
    ASSERT_EQ(driver.results.size(), 1u);
    EXPECT_EQ(driver.results[0].cleared.size(), 5u);
    ServerMatch3Manager::ReleaseBoard();

    // The target move (column 1, position 2) is met first: it is played, the blast waits.
    driver.results.clear();
    ServerMatch3Manager::isLocked = false;
    Board({"1a1bcde", "f1ghijk", "lmnopqr", "stuvwxy", "zABCDEF"});
    at(6, 4)->Level = 2;
    UniqueRefills(6);
    Step();
    EXPECT_TRUE(Cleared("1@1,0"));
    EXPECT_EQ(at(6, 4)->Level, 2);
}

TEST_F(SimSupporterTest, StepWaitsFrameByFrameAndCastsBeforeMoving) {
    driver.positions = {3};
    Board({"abc1d11", "ef2ghij", "kl2mnop", "qrs2tuv", "wxyzABC"});
    UniqueRefills(6);

    // Locked: the step comes back every frame and plays once the board is free.
    ServerMatch3Manager::isLocked = true;
    Step();
    Frame();
    Frame();
    EXPECT_TRUE(driver.results.empty());
    ServerMatch3Manager::isLocked = false;
    driver.canSkillHero = 1;  // a hero at full power casts first, one per step
    for (int i = 0; i < 3 && driver.skillCasts.empty(); ++i) Frame();
    EXPECT_EQ(driver.skillCasts, (std::vector<int>{1}));
    EXPECT_TRUE(driver.results.empty());
    driver.canSkillHero = -1;
    for (int i = 0; i < 3 && driver.results.empty(); ++i) Frame();
    EXPECT_EQ(driver.results.size(), 1u);

    // Without a living enemy it waits without moving; automatic play off ends the step.
    driver.results.clear();
    ServerMatch3Manager::isLocked = false;
    model().isMoving = false;
    driver.positions.clear();
    Step();
    Frame();
    EXPECT_TRUE(driver.results.empty());
    ServerMatch3Manager::isAutoBattle = false;
    Frame();
    Frame();
    EXPECT_TRUE(driver.results.empty());
}

TEST_F(SimSupporterTest, ResetsABoardWithoutAnyMove) {
    driver.endQuickly = false;
    driver.positions = {1};
    Board({"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"});
    const int before = RandomBattle::randomNum;
    Step();
    EXPECT_GE(RandomBattle::randomNum - before, 35);
    EXPECT_TRUE(driver.useMatchItem);
    EXPECT_TRUE(driver.results.empty());
    // No move after the reset either: a reshuffle is pending, checked one frame later.
    EXPECT_TRUE(static_cast<bool>(ServerMatch3Calculate::Instance().CheckDieCallBack) || !model().isMoving);
}

TEST_F(SimSupporterTest, ReleasedPlayerIsNeverCalledBack) {
    driver.positions.clear();
    Board({"abcdefg", "hijklmn", "opqrstu", "vwxyzAB", "CDEFGHI"});
    Step();  // waits for the next frame
    ServerMatch3Manager::ReleaseBoard();
    Frame();
    Frame();
    EXPECT_TRUE(driver.results.empty());
}

TEST_F(SimSupporterTest, TheNextBattleRenewsThePlayerAndDropsTheLastOnesWaitingStep) {
    driver.positions = {3};
    Board({"abc1d11", "ef2ghij", "kl2mnop", "qrs2tuv", "wxyzABC"});
    ServerMatch3Manager::isLocked = true;
    Step();  // waits for the next frame
    const ServerSupporter* player = ServerMatch3Manager::supporter.get();

    Board({"abc1d11", "ef2ghij", "kl2mnop", "qrs2tuv", "wxyzABC"});
    EXPECT_EQ(ServerMatch3Manager::supporter.get(), player);
    EXPECT_FALSE(player->isSuporting);
    ServerMatch3Manager::isLocked = false;
    Frame();
    Frame();
    EXPECT_TRUE(driver.results.empty());

    // Renewed, its own waiting steps come back: a locked step plays once the board is free.
    ServerMatch3Manager::isLocked = true;
    Step();
    ServerMatch3Manager::isLocked = false;
    Frame();
    EXPECT_EQ(driver.results.size(), 1u);
}
