#pragma once
// The client's command line: its options read into the run's settings, before anything looks at
// the folders they name.
#include <string>
#include <vector>

#include "ClientRun.h"
#include "ClientScreen.h"

struct ClientCommandLine {
    // The defaults are what the fields hold when Parse runs.
    std::string data;
    std::string persistent;
    bool tables = false;
    bool login = false;
    bool sweep = false;
    ClientRun::Options run;
    ClientScreen::Options show;

    enum class Outcome { Run, Help, Usage };
    struct Parsed {
        Outcome outcome = Outcome::Run;
        // The help text, or the usage error's lines (each beginning "client: ").
        std::string text;
    };
    // The arguments after the program's name; the name heads the help's usage line.
    Parsed Parse(const std::string& program, const std::vector<std::string>& args);
};
