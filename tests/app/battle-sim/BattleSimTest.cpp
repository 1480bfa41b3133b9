// The battle simulator as its main runs it: fixed seeds give a fixed summary, and a good run
// writes no error and no warning.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "app/battle-sim/BattleSim.h"
#include "battle/simulator/Window_PveTestScript.h"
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
    EXPECT_EQ(summary.Counts(), fixture("summary-10105-seed1-50.txt"));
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
    EXPECT_EQ(BattleSim::Run(plain, none).Counts(), summary.Counts());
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

// Every battle's seed is one the battle takes (32 bits): a run that would pass the end is refused,
// not wrapped round to negative seeds.
TEST_F(BattleSimRun, RefusesSeedsPastTheBattlesRange) {
    ASSERT_TRUE(started);
    struct Case {
        std::int64_t seed;
        std::int32_t battles;
        bool ok;
    };
    const Case cases[] = {
        {2147483647, 3, false}, {2147483645, 3, true}, {2147483648, 1, false},
        {-2147483648LL, 1, true}, {-2147483649LL, 1, false},
    };
    for (const Case& c : cases) {
        BattleSimOptions o;
        o.seed = c.seed;
        o.battles = c.battles;
        std::string reason;
        EXPECT_EQ(BattleSim::Check(o, reason), c.ok) << c.seed << " + " << c.battles;
        if (!c.ok) {
            EXPECT_NE(reason.find("--seed"), std::string::npos) << reason;
        }
    }
}

// A run that could not write a battle log, or whose battles never ended, is a failed run.
TEST_F(BattleSimRun, AnUnwritableLogOrAnUnfinishedBattleFailsTheRun) {
    ASSERT_TRUE(started);
    const auto dir = std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / "sim-unwritable";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "BattleLog-5.json");  // a folder where the file would go
    BattleSimOptions o;
    o.battles = 3;
    o.seed = 4;
    o.logDir = dir.string();
    std::ostringstream trace;
    BattleSimSummary summary = BattleSim::Run(o, trace);
    EXPECT_EQ(summary.wins + summary.losses + summary.stuck, 2) << "the run ends at the log it cannot write";
    EXPECT_NE(summary.Failure(o).find("cannot write the battle log " + (dir / "BattleLog-5.json").string()),
              std::string::npos)
        << summary.Failure(o);
    EXPECT_NE(summary.Counts().find("win rate: " + Window_PveTestScript::WinRateText(summary.wins, 2) + "\n"),
              std::string::npos)
        << "the rate is of the battles played: " << summary.Counts();
    std::filesystem::remove_all(dir);

    // A link at a log's name is refused, and what it points at is left as it was.
    std::filesystem::create_directories(dir);
    const auto kept = dir / "kept.txt";
    std::ofstream(kept) << "keep";
    std::filesystem::create_symlink(kept, dir / "BattleLog-4.json");
    summary = BattleSim::Run(o, trace);
    EXPECT_EQ(summary.Failure(o), "cannot write the battle log " + (dir / "BattleLog-4.json").string() + " (not a plain file)");
    std::ifstream keptIn(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptIn), {}), "keep");
    std::filesystem::remove_all(dir);

    // A write that fails part way (as on a full disk) leaves no part of a log behind, and the
    // reason is the system's.
    std::filesystem::create_directories(dir);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{2048, limit.rlim_max};
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        LogCapture quiet;
        summary = BattleSim::Run(o, trace);
    }
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldSignal);
    const std::string cut = (dir / "BattleLog-4.json").string();
    EXPECT_EQ(summary.Failure(o), "cannot write the battle log " + cut + " (cannot write " + cut + ".tmp: " +
                                      std::strerror(EFBIG) + ")");
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "neither the log nor its temporary copy is left";
    std::filesystem::remove_all(dir);

    BattleSimOptions brief;
    brief.battles = 2;
    brief.frameLimit = 3;
    LogCapture log;
    summary = BattleSim::Run(brief, trace);
    EXPECT_EQ(summary.stuck, 2);
    EXPECT_EQ(summary.Failure(brief), "2 of 2 battles did not end within 3 frames");
    BattleSimOptions whole;
    whole.battles = 1;
    EXPECT_EQ(BattleSim::Run(whole, trace).Failure(whole), "");
}

namespace {

// The simulator on the build's tables.
ProgramExit runSim(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--data", std::string(std::getenv("GAME_BINARY_DIR")) + "/data"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram("src/app/battle-sim", all);
}

}  // namespace

// Each bad value ends the run with one line naming it, exit status 2, and nothing of the run left.
TEST(BattleSimCommandLine, BadValuesEndWithOneLineAndStatusTwo) {
    const auto file = std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / "sim-a-file";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {{"--log", (file / "logs").string()}, "--log " + (file / "logs").string() + ": cannot make the folder"},
        {{"--log", file.string()}, "--log " + file.string() + ": not a folder"},
        {{"--battles", "0"}, "2147483647"},
        {{"--seed", "2147483647", "--battles", "3"}, "--seed 2147483647 with --battles 3"},
    };
    for (const Case& c : cases) {
        const ProgramExit run = runSim(c.args);
        EXPECT_EQ(run.status, 2) << c.says << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("e+"), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), c.args[0] == "--battles" ? 2 : 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::temp_directory_path() /
                                             ("battle-sim-" + std::to_string(run.pid))));
    }
    std::filesystem::remove(file);
}

// A data folder that does not load, or a level the loaded tables lack, ends with its reason as the
// last line on stderr, with little before it.
TEST(BattleSimCommandLine, ADataOrLevelErrorEndsWithItsReason) {
    const std::string missing = (std::filesystem::path(std::getenv("GAME_PERSISTENT_DIR")) / "no-such-data").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string last;
    };
    const Case cases[] = {
        {{"--data", missing}, 1, "battle-sim: the config tables in " + missing + " did not load"},
        {{"--data", std::string(std::getenv("GAME_BINARY_DIR")) + "/data", "--level", "424242"}, 2,
         "battle-sim: level 424242 is not a campaign level of the sample game"},
    };
    for (const Case& c : cases) {
        const ProgramExit run = RunProgram("src/app/battle-sim", c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        std::string err = run.err;
        while (!err.empty() && err.back() == '\n') err.pop_back();
        EXPECT_EQ(err.substr(err.rfind('\n') + 1), c.last) << run.err;
        EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
    }
}
