#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "protocol/schema/battle.pb.h"

// The battle simulator's run: N headless battles of a sample level with a sample team, each from a
// seed of its own, in automatic play on a virtual clock stepped as fast as the machine goes. The
// config tables and the layers must be up (SimStartup).
struct BattleSimOptions {
    std::int32_t level = 10101;
    std::int32_t team = 1;
    std::int32_t battles = 50;
    // Read as 64 bits so that a seed past the battle's 32-bit seeds is refused rather than wrapped.
    std::int64_t seed = 1;
    // One battle log a battle in this folder, empty for none.
    std::string logDir;
    // Every counted draw and the board after each clear step, to the trace stream.
    bool trace = false;
    // Frames one battle may take before it counts as stuck.
    std::int32_t frameLimit = 200000;
    // Set from outside (a signal): the run ends after the frame in hand.
    const std::atomic<bool>* stop = nullptr;
};

struct BattleSimSummary {
    std::int32_t wins = 0;
    std::int32_t losses = 0;
    std::int32_t stuck = 0;
    std::int64_t moves = 0;
    std::int64_t frames = 0;
    double seconds = 0;
    // The battle log that could not be written, which ended the run.
    std::string unwritten;
    bool stopped = false;  // by options.stop

    // What a run of fixed seeds always gives: battles, wins, losses, the win rate as the test window
    // shows it, moves and frames.
    std::string Counts() const;
    // The report: the counts, then battles and moves a second.
    std::string Text() const;
    // Why the run failed, in one line, or empty when it did not: a battle log it could not write,
    // or battles that never ended.
    std::string Failure(const BattleSimOptions& options) const;
};

class BattleSim {
public:
    // Brings the layers up on a virtual clock, loads the tables from `dataDir` and fills the player's
    // heroes, troops and teams with the bundled sample player. False when the tables did not load.
    static bool Start(const std::string& dataDir, const std::string& persistentDir);
    static void Stop();

    // One battle built from a start reply, whatever it holds, on its seed with the sample player's
    // team, in automatic play for at most `frameLimit` frames; whether it ended.
    static bool PlayStart(const msg::SCStageLevelBattle& reply, std::int32_t team, std::int32_t frameLimit);

    // Whether the level and the team are ones the sample game has, and every battle's seed one the
    // battle takes; the reason otherwise.
    static bool Check(const BattleSimOptions& options, std::string& reason);

    // Runs the battles. `progress` is told about once a second of wall time, from the first second on.
    static BattleSimSummary Run(const BattleSimOptions& options, std::ostream& trace,
                                const std::function<void(std::int32_t done, std::int32_t asked)>& progress = {});
};
