// The local battle log's JSON of a result record with 5,000 log entries, against writing the same
// record's populated fields with nlohmann::json by hand.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleResultJson.h"

namespace {

// Builds the input that both benchmarks share. Its values come from constants and loop indexes
// alone, so each call gives an equal record: 3 waves of 40 events with 4 params each, then 5,000
// log entries with 5 params each, 25,000 numbers in the log.
msg::DBattleResult bigRecord() {
    msg::DBattleResult r;
    r.set_battletype(1);
    r.set_token("token-of-the-bench-battle");
    r.set_iscomplete(true);
    r.set_iswin(true);
    r.set_usetime(183000);
    r.set_seed(12345);
    r.set_levelid(10101);
    for (int w = 1; w <= 3; ++w) {
        auto* wave = r.add_waves();
        wave->set_wave(w);
        wave->set_arraysn(100 + w);
        wave->set_usetime(60);
        for (int e = 0; e < 40; ++e) {
            auto* event = wave->add_events();
            event->set_round(e + 1);
            event->set_eventtype(1);
            event->set_eventtime(e * 1500);
            for (int p : {1, 2, 1, 3}) event->add_params(p);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        auto* entry = r.add_battlelog();
        // The type cycles through 1 to 15, and the last param is negative from the second entry
        // on, so minus signs are written too. Entry i = 4999 gets type 5 and params 24, 12345,
        // 5000, 34993, -4999.
        entry->set_logtype(1 + i % 15);
        for (int p : {i % 25, 12345, i + 1, i * 7, -i}) entry->add_params(p);
    }
    return r;
}

void BattleLogJson(benchmark::State& state) {
    // Built ahead of the loop, so that filling the record stays out of the timing.
    const auto record = bigRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = BattleResultJson::Write(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void HandWrittenNlohmann(benchmark::State& state) {
    const auto record = bigRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The ordered variant keeps keys in the order they are inserted. Building this tree and
        // dumping it are both timed, as the tree is made anew each pass.
        nlohmann::ordered_json j;
        j["battleType"] = record.battletype();
        j["token"] = record.token();
        j["isComplete"] = record.iscomplete();
        j["isWin"] = record.iswin();
        j["useTime"] = record.usetime();
        j["seed"] = record.seed();
        j["seedSpecified"] = record.has_seed();
        j["levelId"] = record.levelid();
        j["levelIdSpecified"] = record.has_levelid();
        // This reference points into the storage of j, which may move when another key is added.
        // The waves are therefore finished before battleLog is inserted.
        auto& waves = j["waves"] = nlohmann::ordered_json::array();
        for (const auto& w : record.waves()) {
            nlohmann::ordered_json wave{{"wave", w.wave()}, {"arraySn", w.arraysn()}, {"useTime", w.usetime()}};
            auto& events = wave["events"] = nlohmann::ordered_json::array();
            for (const auto& e : w.events())
                events.push_back({{"round", e.round()},
                                  {"eventType", e.eventtype()},
                                  {"eventTime", e.eventtime()},
                                  {"params", std::vector<int>(e.params().begin(), e.params().end())}});
            // Moving hands over the wave with its 40 events instead of deep-copying them; neither
            // wave nor events is used afterwards.
            waves.push_back(std::move(wave));
        }
        auto& log = j["battleLog"] = nlohmann::ordered_json::array();
        for (const auto& entry : record.battlelog())
            log.push_back({{"logType", entry.logtype()},
                           {"params", std::vector<int>(entry.params().begin(), entry.params().end())}});
        const std::string text = j.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

BENCHMARK(BattleLogJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandWrittenNlohmann)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
