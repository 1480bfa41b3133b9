#pragma once
// One parser of outside input as a fuzz target: a name, a set-up run once per process and a run
// that feeds it one input. The run answers false when the parser broke a promise it makes (a
// half-filled table, a decoded message that does not encode again); crashes, leaks and undefined
// behaviour are the sanitizers' to report. The libFuzzer driver and the corpus replay of the
// tests both go through this list, so a kept input means the same to both.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/EngineLog.h"

namespace fuzz {

using Input = std::span<const std::uint8_t>;

struct Target {
    std::string_view name;  // also the folder of its corpus: fuzz/corpus/<name>
    void (*setUp)();
    bool (*run)(Input input);
};

inline std::vector<Target>& Targets() {
    static std::vector<Target> targets;
    return targets;
}

inline const Target* FindTarget(std::string_view name) {
    for (const Target& t : Targets())
        if (t.name == name) return &t;
    return nullptr;
}

struct Registration {
    Registration(std::string_view name, void (*setUp)(), bool (*run)(Input)) { Targets().push_back({name, setUp, run}); }
};

// The set-up every target shares: the engine log off stderr, as refusals come by the thousand.
inline void QuietLog() { engine::EngineLog::SetStderrLevel("none"); }

// A little-endian number from the front of the input, which the rest follows.
inline std::uint32_t TakeNumber(Input& input, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < bytes && !input.empty(); ++i) {
        v |= static_cast<std::uint32_t>(input.front()) << (8 * i);
        input = input.subspan(1);
    }
    return v;
}

inline std::string_view AsText(Input input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

}  // namespace fuzz
