// Ending the tweens of one target among 100,000 running ones (every drop of a battle ends its own
// when it goes), against the plainest sound form of the same work: one pass over a contiguous
// array of (target, ended) records that marks the target's, with no copy. Each iteration ends one
// target's tween and starts its next, so the number running stays the same.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchMain.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"

namespace {

constexpr int kTweens = 100000;

void BM_TweenKillOneAmongMany(benchmark::State& state) {
    engine::TweenManager::Instance().KillAll();
    std::vector<int> targets(kTweens);
    const auto start = [&targets](int i) {
        engine::Tweens::Value(0.0f, 1.0f, 10.0f, [](float) {}, &targets[static_cast<std::size_t>(i)]);
    };
    for (int i = 0; i < kTweens; ++i) start(i);
    int next = 0, sinceSweep = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Tweens::Kill(&targets[static_cast<std::size_t>(next)]));
        start(next);
        next = (next + 1) % kTweens;
        // The frame's update sweeps the ended tweens out; it is not part of the figure.
        if (++sinceSweep == 10000) {
            state.PauseTiming();
            engine::TweenManager::Instance().Update(0.0f, 0.0f);
            sinceSweep = 0;
            state.ResumeTiming();
        }
    }
    engine::TweenManager::Instance().KillAll();
}

struct Record {
    const void* target;
    bool ended;
};

void BM_PlainScanKillOneAmongMany(benchmark::State& state) {
    std::vector<int> targets(kTweens);
    std::vector<Record> records;
    records.reserve(kTweens);
    for (int& t : targets) records.push_back({&t, false});
    int next = 0;
    for (auto _ : state) {
        const void* target = &targets[static_cast<std::size_t>(next)];
        int ended = 0;
        for (Record& r : records)
            if (r.target == target && !r.ended) {
                r.ended = true;
                ++ended;
            }
        benchmark::DoNotOptimize(ended);
        records[static_cast<std::size_t>(next)].ended = false;  // its next tween
        next = (next + 1) % kTweens;
    }
}

BENCHMARK(BM_TweenKillOneAmongMany)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainScanKillOneAmongMany)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_TweenKillOneAmongMany", "kill by target among 100,000",
                                  "BM_PlainScanKillOneAmongMany", "plain scan of 100,000", false);
    return bench::RunWithRatio(argc, argv, reporter);
}
