// Both command lines, the client's and the battle simulator's (the first byte picks which), with
// the rest cut into arguments at each zero byte. A line is run, helped or refused with a usage
// line naming the program; a run's settings keep the promises the options check.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/battle-sim/BattleSimCommandLine.h"
#include "app/client/ClientCommandLine.h"

namespace {

std::vector<std::string> Arguments(fuzz::Input input) {
    std::vector<std::string> args(input.empty() ? 0 : 1);
    for (const std::uint8_t byte : input) {
        if (byte == 0) args.emplace_back();
        else args.back().push_back(static_cast<char>(byte));
    }
    return args;
}

template <class Parsed, class Outcome>
bool Answered(const Parsed& parsed, const std::string& program) {
    switch (parsed.outcome) {
        case Outcome::Help: return parsed.text.find("--data") != std::string::npos;
        case Outcome::Usage: return parsed.text.rfind(program + ": ", 0) == 0 && parsed.text.back() == '\n';
        case Outcome::Run: return parsed.text.empty();
    }
    return false;
}

bool Run(fuzz::Input input) {
    const bool simulator = fuzz::TakeNumber(input, 1) % 2 == 1;
    const std::vector<std::string> args = Arguments(input);
    if (simulator) {
        BattleSimCommandLine line;
        const auto parsed = line.Parse("battle-sim", args);
        if (!Answered<BattleSimCommandLine::Parsed, BattleSimCommandLine::Outcome>(parsed, "battle-sim")) return false;
        return parsed.outcome != BattleSimCommandLine::Outcome::Run || line.options.battles >= 1;
    }
    ClientCommandLine line;
    const auto parsed = line.Parse("client", args);
    if (!Answered<ClientCommandLine::Parsed, ClientCommandLine::Outcome>(parsed, "client")) return false;
    return parsed.outcome != ClientCommandLine::Outcome::Run || !line.show.tour || !line.show.screenshotDir.empty();
}

const fuzz::Registration registration{"command_lines", &fuzz::QuietLog, &Run};

}  // namespace
