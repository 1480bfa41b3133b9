// Counted battle draws with the battle log on, against the same generator without counter or log
// and against the standard library's Mersenne twister with a uniform distribution.
#include <benchmark/benchmark.h>

#include <random>

#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/RandomBattle.h"
#include "battle/flow/XRandom.h"
#include "protocol/schema/battle.pb.h"

namespace {

constexpr int kDraws = 10000;

void startBattle() {
    msg::SCPvpBattle start;
    start.set_result(true);
    start.set_battletoken("bench");
    start.set_seed(12345);
    start.set_battlelogpush(true);
    BattleServerModel::Instance().SCPvpBattle(start);
}

void CountedDrawsWithLog(benchmark::State& state) {
    // The tutorial's answer, as the guide gives it outside its local battle.
    BattleHooks::IsLocalGuideBattle.Install([] { return false; });
    for (auto _ : state) {
        state.PauseTiming();
        startBattle();
        state.ResumeTiming();
        int sum = 0;
        for (int i = 0; i < kDraws; ++i)
            sum += RandomBattle::GetRandomValue(1000, BattleRandomType::INIT_JEWEL, {i % 7, i % 5});
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void PlainLcgDraws(benchmark::State& state) {
    for (auto _ : state) {
        XRandom r(12345);
        int sum = 0;
        for (int i = 0; i < kDraws; ++i) sum += r.nextInt(1000);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void MersenneTwisterDraws(benchmark::State& state) {
    for (auto _ : state) {
        std::mt19937 engine(12345);
        std::uniform_int_distribution<int> dist(0, 999);
        int sum = 0;
        for (int i = 0; i < kDraws; ++i) sum += dist(engine);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

}  // namespace

BENCHMARK(CountedDrawsWithLog);
BENCHMARK(PlainLcgDraws);
BENCHMARK(MersenneTwisterDraws);
BENCHMARK_MAIN();
