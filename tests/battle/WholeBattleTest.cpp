#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/FlowFixture.h"
#include "battle/board/BoardHooks.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleLayer.h"
#include "battle/presentation/ScreenMatchEffectManager.h"
#include "config/rules/RandomBattleHook.h"
#include "config/tables/ConfLevelData.h"
#include "engine/EngineRandom.h"
#include "engine/SceneObject.h"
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

    std::string PlayedLog(engine::SceneObject* board);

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

// The battle log of the stage battle played by auto play from its start reply.
std::string WholeBattle::PlayedLog(engine::SceneObject* board) {
    Reply(WavesOf(10101), 2);
    EXPECT_TRUE(Start());
    Match3Manager::Init(1, 10101, {}, board);
    Match3Manager::isAutoBattle = true;
    auto& manager = BattleManager::Instance();
    int ticks = 0;
    for (; ticks < 20 * 60 * 10 && !manager.IsBattleEnd; ++ticks) Tick();
    EXPECT_TRUE(manager.IsBattleEnd) << "the battle ends within ten minutes of play";
    for (int i = 0; i < 40; ++i) Tick();

    const auto& record = BattleServerModel::Instance().dBattleResult;
    if (!record) return "no record";
    std::ostringstream out;
    out << "won " << record->iswin() << " waves " << Model().waveAmount << " combo " << SysModel::HighestCombo << "\n";
    out << logText(BattleServerModel::Instance().BattleResultLogList());
    EXPECT_TRUE(log.Of(engine::LogType::Error).empty()) << log.Of(engine::LogType::Error).front();
    return out.str();
}

std::string goldenLog() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "stage_battle_log.txt";
    std::ifstream in(path);
    std::stringstream expected;
    expected << in.rdbuf();
    return expected.str();
}

TEST_F(WholeBattle, ATroopsOnlyStageBattlePlaysToItsResult) {
    const std::string played = PlayedLog(nullptr);
    const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "stage_battle_log.txt";
    if (std::getenv("BATTLE_GOLDEN_WRITE")) {
        std::ofstream(path) << played;
        GTEST_SKIP() << "rewrote " << path;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(played, goldenLog());
}

// The same battle with the board's cell views and the screen's effect player: the views' timings
// and their cosmetic draws leave the log as it was.
TEST_F(WholeBattle, TheSameBattleOnTheScreensViewsKeepsItsLog) {
    engine::SceneObject* board = engine::SceneObject::Create("cellCan");
    ScreenMatchEffectManager& effects = ScreenMatchEffectManager::Bind(nullptr, nullptr);
    const std::string played = PlayedLog(board);
    const auto& shown = effects.shown;
    EXPECT_NE(std::find(shown.begin(), shown.end(), "power 1"), shown.end()) << "the power points flew on the screen";
    EXPECT_EQ(board->childCount(), 35);
    MatchEffectManager::Install(nullptr);
    Match3Manager::OnBattleEnd();
    engine::Object::DestroyImmediate(board);
    EXPECT_EQ(played, goldenLog());
}

}  // namespace
