// The battle simulator as its main runs it: fixed seeds give a fixed summary, and a good run
// writes no error and no warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/battle-sim/BattleSim.h"
#include "engine/EngineLog.h"
#include "foundation/LogCapture.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(GAME_TEST_SOURCE_DIR) + "/tests/app/battle-sim/data/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> faults(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.type != engine::LogType::Log) out.push_back(std::string(engine::LogTypeName(e.type)) + ": " + e.message);
    return out;
}

class BattleSimRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (started) return;
        // The battle writes many ordinary log lines; the capture needs no stack of theirs.
        engine::EngineLog::SetStackTraceEnabled(engine::LogType::Log, false);
        started = BattleSim::Start(std::string(std::getenv("GAME_BINARY_DIR")) + "/data", std::getenv("GAME_PERSISTENT_DIR"));
    }
    static void TearDownTestSuite() {
        BattleSim::Stop();
        started = false;
        engine::EngineLog::SetStackTraceEnabled(engine::LogType::Log, true);
    }
    inline static bool started = false;
};

}  // namespace

TEST_F(BattleSimRun, FiftyBattlesOfTheChapterBossGiveTheirSummary) {
    ASSERT_TRUE(started);
    LogCapture log;
    BattleSimOptions o;
    o.level = 10105;
    o.battles = 50;
    o.seed = 1;
    std::ostringstream trace;
    const BattleSimSummary summary = BattleSim::Run(o, trace);
    EXPECT_EQ(summary.Counts(o.battles), fixture("summary-10105-seed1-50.txt"));
    EXPECT_EQ(summary.stuck, 0);
    EXPECT_TRUE(trace.str().empty()) << "no trace unless asked";
    EXPECT_EQ(faults(log), std::vector<std::string>{});
}

TEST_F(BattleSimRun, LogsOneBattleLogABattleAndTracesEveryCountedDraw) {
    ASSERT_TRUE(started);
    const auto dir = std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / "sim-logs";
    std::filesystem::remove_all(dir);
    BattleSimOptions o;
    o.battles = 2;
    o.seed = 7;
    o.logDir = dir.string();
    o.trace = true;
    std::ostringstream trace;
    const BattleSimSummary summary = BattleSim::Run(o, trace);
    ASSERT_TRUE(std::filesystem::exists(dir / "BattleLog-7.json"));
    ASSERT_TRUE(std::filesystem::exists(dir / "BattleLog-8.json"));
    std::ifstream in(dir / "BattleLog-7.json");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"battleLog\""), std::string::npos) << text.str().substr(0, 200);
    EXPECT_NE(trace.str().find("使用随机"), std::string::npos);
    EXPECT_NE(trace.str().find("step combo"), std::string::npos);

    // The log leaves the draws alone: the same seeds without it play the same battles.
    BattleSimOptions plain = o;
    plain.logDir.clear();
    plain.trace = false;
    std::ostringstream none;
    EXPECT_EQ(BattleSim::Run(plain, none).Counts(2), summary.Counts(2));
    std::filesystem::remove_all(dir);
}

TEST_F(BattleSimRun, RefusesWhatTheSampleGameLacks) {
    ASSERT_TRUE(started);
    std::string reason;
    BattleSimOptions o;
    o.level = 5;
    EXPECT_FALSE(BattleSim::Check(o, reason));
    EXPECT_NE(reason.find("level 5"), std::string::npos);
    o.level = 10101;
    o.team = 9;
    EXPECT_FALSE(BattleSim::Check(o, reason));
    o.team = 1;
    o.battles = 0;
    EXPECT_FALSE(BattleSim::Check(o, reason));
    o.battles = 1;
    EXPECT_TRUE(BattleSim::Check(o, reason)) << reason;
}
