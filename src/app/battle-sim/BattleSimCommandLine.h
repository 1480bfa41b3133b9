#pragma once
// The battle simulator's command line: its options read into the run's settings, before the log
// folder is made or the tables are read.
#include <string>
#include <vector>

#include "BattleSim.h"

struct BattleSimCommandLine {
    // The defaults are what the fields hold when Parse runs.
    BattleSimOptions options;
    std::string data;

    enum class Outcome { Run, Help, Usage };
    struct Parsed {
        Outcome outcome = Outcome::Run;
        // The help text, or the usage error's lines (each beginning "battle-sim: ").
        std::string text;
    };
    // The arguments after the program's name; the name heads the help's usage line.
    Parsed Parse(const std::string& program, const std::vector<std::string>& args);
};
