// The battle simulator: runs N headless battles of a sample level with a sample team in automatic
// play and prints wins, losses, the win rate as the test window shows it, battles and moves a second.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "BattleSim.h"
#include "BattleSimCommandLine.h"
#include "battle/flow/LayerStack.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFailed = 1;  // the tables did not load, a battle log could not be written, a battle did not end
constexpr int kUsage = 2;

std::atomic<bool> stopRequested{false};
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
    stopRequested.store(true, std::memory_order_relaxed);
}

// The run ends at the next frame, so that what it made is removed on the way out.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// A folder of this run only: the simulator keeps nothing of the player's.
std::string scratchDir() {
    std::error_code ec;
    auto dir = fs::temp_directory_path(ec) / ("battle-sim-" + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    return dir.string();
}

// Makes the folder the battle logs go to; on failure, why, with what it made on the way removed.
std::string makeLogFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec)) return fs::is_directory(folder, ec) ? std::string() : "not a folder";
    fs::path top = fs::absolute(folder, ec);
    while (top.has_parent_path() && top.parent_path() != top && !fs::exists(top.parent_path(), ec)) top = top.parent_path();
    if (fs::create_directories(folder, ec) || !ec) return {};
    const std::string why = "cannot make the folder: " + ec.message();
    fs::remove_all(top, ec);
    return why;
}

}  // namespace

int main(int argc, char** argv) {
    BattleSimCommandLine line;
    line.data = LayerStack::DefaultDataDir(argv[0]);
    const BattleSimCommandLine::Parsed parsed = line.Parse(argv[0], std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == BattleSimCommandLine::Outcome::Help) {
        std::printf("%s", parsed.text.c_str());
        return kOk;
    }
    if (parsed.outcome == BattleSimCommandLine::Outcome::Usage) {
        std::fprintf(stderr, "%s", parsed.text.c_str());
        return kUsage;
    }
    BattleSimOptions& options = line.options;
    const std::string& data = line.data;
    if (!options.logDir.empty()) {
        if (const std::string why = makeLogFolder(options.logDir); !why.empty()) {
            std::fprintf(stderr, "battle-sim: --log %s: %s\n", options.logDir.c_str(), why.c_str());
            return kUsage;
        }
    }

    catchStopSignals();
    options.stop = &stopRequested;
    const std::string scratch = scratchDir();
    int status = kOk;
    if (!BattleSim::Start(data, scratch)) {
        std::fprintf(stderr, "battle-sim: the config tables in %s did not load\n", data.c_str());
        status = kFailed;
    } else if (std::string reason; !BattleSim::Check(options, reason)) {
        std::fprintf(stderr, "battle-sim: %s\n", reason.c_str());
        status = kUsage;
    } else {
        const BattleSimSummary summary = BattleSim::Run(options, std::cout, [](std::int32_t done, std::int32_t asked) {
            std::fprintf(stderr, "battle-sim: %d of %d battles\n", done, asked);
        });
        if (!summary.stopped) std::cout << summary.Text() << std::flush;
        if (const std::string failure = summary.Failure(options); !failure.empty()) {
            std::fprintf(stderr, "battle-sim: %s\n", failure.c_str());
            status = kFailed;
        }
    }
    BattleSim::Stop();
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (stopRequested.load()) {
        std::fprintf(stderr, "battle-sim: stopped by %s\n", stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
        // As a shell reports a program its signal ended, and as the client ends on one.
        return 128 + stopSignal;
    }
    return status;
}
