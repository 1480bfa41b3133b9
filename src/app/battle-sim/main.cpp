// The battle simulator: runs N headless battles of a sample level with a sample team in automatic
// play and prints wins, losses, the win rate as the test window shows it, battles and moves a second.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "BattleSim.h"
#include "app/client/ClientStartup.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;  // the tables did not load
constexpr int kUsage = 2;

// A folder of this run only: the simulator keeps nothing of the player's.
std::string scratchDir() {
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec) / ("battle-sim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The battle simulator: headless battles of a sample campaign level in automatic play."};
    BattleSimOptions options;
    std::string data = ClientStartup::DefaultDataDir(argv[0]);
    app.add_option("--level", options.level, "campaign level of the sample game (default 10101)");
    app.add_option("--team", options.team, "attack team of the sample player, 1 or 2 (default 1)");
    app.add_option("--battles", options.battles, "battles to run (default 50)")->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "seed of the first battle; battle i uses seed + i - 1 (default 1)");
    app.add_option("--log", options.logDir, "write one battle log a battle (BattleLog-<seed>.json) into DIR")
        ->type_name("DIR");
    app.add_flag("--trace", options.trace, "print every counted draw and the board after each clear step");
    app.add_option("--data", data, "packaged data folder (default: the build's own <build>/data)")->type_name("FOLDER");
    app.footer("Exit status: 0 done; 1 the tables did not load; 2 usage error.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return kOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "battle-sim: %s\nRun 'battle-sim --help' for the options.\n", e.what());
        return kUsage;
    }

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
        std::cout << summary.Text(options.battles) << std::flush;
    }
    BattleSim::Stop();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return status;
}
