/*
 * Binds each flag to a member of the options or the data folder and lets CLI11 fill them in. An
 * absent flag leaves its member untouched, so the defaults in BattleSimOptions stand. Text to show
 * goes back in the result; nothing is printed here.
 */
#include "BattleSimCommandLine.h"

#include <cstdint>
#include <limits>

#include <CLI/CLI.hpp>

BattleSimCommandLine::Parsed BattleSimCommandLine::Parse(const std::string& program, const std::vector<std::string>& args) {
    CLI::App app{"The battle simulator: headless battles of a sample campaign level in automatic play."};
    app.name(program);
    app.add_option("--level", options.level, "campaign level of the sample game (default 10101)");
    app.add_option("--team", options.team, "attack team of the sample player, 1 or 2 (default 1)");
    app.add_option("--battles", options.battles, "battles to run, 1 to 2147483647 (default 50)")
        ->check(CLI::Range(1, std::numeric_limits<std::int32_t>::max()).description(""));
    // Only the number's form is checked here; BattleSim::Check tests the range together with the
    // battle count: seed 2147483647 passes with one battle and is refused with two.
    app.add_option("--seed", options.seed,
                   "seed of the first battle; battle i uses seed + i - 1, and every seed must lie in -2147483648 to "
                   "2147483647 (default 1)");
    app.add_option("--log", options.logDir, "write one battle log a battle (BattleLog-<seed>.json) into DIR")
        ->type_name("DIR");
    app.add_flag("--trace", options.trace, "print every counted draw and the board after each clear step");
    app.add_option("--data", data, "packaged data folder (default: the build's own <build>/data)")->type_name("FOLDER");
    app.footer("Exit status: 0 done; 1 the tables did not load, a battle log could not be written, a battle did not "
               "end; 2 usage error; 130 (143) the run was stopped by SIGINT (SIGTERM).");
    // CLI11 reports --help by throwing too, and CallForHelp derives from ParseError: caught
    // second, it would come out as a usage error.
    try {
        // CLI11 takes the arguments last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        return {Outcome::Help, app.help()};
    } catch (const CLI::ParseError& e) {
        return {Outcome::Usage, std::string("battle-sim: ") + e.what() + "\nRun 'battle-sim --help' for the options.\n"};
    }
    return {};
}
