// The battle simulator: runs N headless battles of a sample level with a sample team in automatic
// play and prints wins, losses, the win rate as the test window shows it, battles and moves a second.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "BattleSim.h"
#include "app/client/ClientStartup.h"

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
    CLI::App app{"The battle simulator: headless battles of a sample campaign level in automatic play."};
    BattleSimOptions options;
    std::string data = ClientStartup::DefaultDataDir(argv[0]);
    app.add_option("--level", options.level, "campaign level of the sample game (default 10101)");
    app.add_option("--team", options.team, "attack team of the sample player, 1 or 2 (default 1)");
    app.add_option("--battles", options.battles, "battles to run, 1 to 2147483647 (default 50)")
        ->check(CLI::Range(1, std::numeric_limits<std::int32_t>::max()).description(""));
    app.add_option("--seed", options.seed,
                   "seed of the first battle; battle i uses seed + i - 1, and every seed must lie in -2147483648 to "
                   "2147483647 (default 1)");
    app.add_option("--log", options.logDir, "write one battle log a battle (BattleLog-<seed>.json) into DIR")
        ->type_name("DIR");
    app.add_flag("--trace", options.trace, "print every counted draw and the board after each clear step");
    app.add_option("--data", data, "packaged data folder (default: the build's own <build>/data)")->type_name("FOLDER");
    app.footer("Exit status: 0 done; 1 the tables did not load, a battle log could not be written, a battle did not "
               "end, or the run was stopped by a signal; 2 usage error.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return kOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "battle-sim: %s\nRun 'battle-sim --help' for the options.\n", e.what());
        return kUsage;
    }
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
        if (!summary.stopped) std::cout << summary.Text(options.battles) << std::flush;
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
        return kFailed;
    }
    return status;
}
