#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/FlowFixture.h"
#include "battle/board/BoardHooks.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleLayer.h"
#include "config/rules/RandomBattleHook.h"
#include "config/tables/ConfLevelData.h"
#include "engine/EngineRandom.h"
#include "ui/TimerManager.h"

namespace {

// A stage battle of the sample campaign played by auto play from the start reply to its result,
// the heroes fighting with their troops alone. Its battle log is the replay's contract: every
// draw, hit, power change and death in order. BATTLE_GOLDEN_WRITE=1 rewrites the fixture.
class WholeBattle : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        BattleLayer::Start();
        installed.push_back([] { RandomBattleHook::Uninstall(); });
        Install(BoardHooks::CastReadyHeroSkill, [] { return false; });
        Install(BoardHooks::IsMatchOperate, [] { return false; });
        engine::EngineRandom::Seed(20261227);
    }

    void TearDown() override {
        Match3Manager::OnBattleEnd();
        Match3Manager::isAutoBattle = false;
        Match3Manager::isLocked = false;
        FlowTest::TearDown();
    }

    // One frame of 50 ms as the frame engine runs it: the bus, the clocks, then the routines.
    void Tick() {
        NotificationManager::Instance().Update();
        TimerManager::Update();
        BattleTest::Frame(0.05);
    }

    // The start reply's waves as the server builds them from the level's wave row; the enemies
    // attack in the first enemy turn.
    std::vector<Wave> WavesOf(int levelId) {
        const auto& row = ConfLevelData::Get(levelId);
        EXPECT_NE(row, nullptr);
        std::vector<int> arrays = row->monsterArray;
        arrays.push_back(row->endArray);
        return {{arrays.at(0), row->enemyList1, 1}, {arrays.at(1), row->enemyList2, 1}};
    }
};

std::string logText(const std::vector<msg::DBattleResultLog>& entries) {
    std::string out;
    for (const auto& e : entries) {
        out += std::to_string(e.logtype());
        for (int p : e.params()) out += " " + std::to_string(p);
        out += "\n";
    }
    return out;
}

TEST_F(WholeBattle, ATroopsOnlyStageBattlePlaysToItsResult) {
    Reply(WavesOf(10101), 2);
    ASSERT_TRUE(Start());
    Match3Manager::Init(1, 10101, {});
    Match3Manager::isAutoBattle = true;
    auto& manager = BattleManager::Instance();
    int ticks = 0;
    for (; ticks < 20 * 60 * 10 && !manager.IsBattleEnd; ++ticks) Tick();
    ASSERT_TRUE(manager.IsBattleEnd) << "the battle ends within ten minutes of play";
    for (int i = 0; i < 40; ++i) Tick();

    const auto& record = BattleServerModel::Instance().dBattleResult;
    ASSERT_NE(record, nullptr);
    std::ostringstream out;
    out << "won " << record->iswin() << " waves " << Model().waveAmount << " combo " << SysModel::HighestCombo << "\n";
    out << logText(BattleServerModel::Instance().BattleResultLogList());
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();

    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "stage_battle_log.txt";
    if (std::getenv("BATTLE_GOLDEN_WRITE")) {
        std::ofstream(path) << out.str();
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(out.str(), expected.str());
}

}  // namespace
