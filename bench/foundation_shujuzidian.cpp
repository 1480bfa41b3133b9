// The observable store against a plain hash map: load by adds, change every record once (the update
// push of a collection), then look every record up, 10,000 records each way.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/ShuJuZiDian.h"

namespace {

struct Record {
    int id;
    int level;
};
using Ptr = std::shared_ptr<Record>;
constexpr int kRecords = 10000;

std::vector<Ptr> makeRecords(int level) {
    std::vector<Ptr> v;
    v.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) v.push_back(std::make_shared<Record>(Record{i, level}));
    return v;
}

// Changes in a scattered order, as an update push names records.
std::vector<int> scatteredIds() {
    std::vector<int> ids(kRecords);
    for (int i = 0; i < kRecords; ++i) ids[i] = static_cast<int>((static_cast<long long>(i) * 7919) % kRecords);
    return ids;
}

void BM_ShuJuZiDian(benchmark::State& state) {
    const auto first = makeRecords(1), second = makeRecords(2);
    const auto ids = scatteredIds();
    for (auto _ : state) {
        ShuJuZiDian<int, Ptr> store;
        store.OnGengxin += [](const Ptr&) {};  // one open window follows the store
        store.JiaZai({}, {});
        for (int i = 0; i < kRecords; ++i) store.Zengjia(i, first[i]);
        for (int id : ids) store.Gengxin1ShuJu(id, second[id]);
        long long sum = 0;
        for (int id : ids) sum += store.KeyChaData(id)->level;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kRecords);
}

void BM_UnorderedMapReference(benchmark::State& state) {
    const auto first = makeRecords(1), second = makeRecords(2);
    const auto ids = scatteredIds();
    for (auto _ : state) {
        std::unordered_map<int, Ptr> map;
        for (int i = 0; i < kRecords; ++i) map.emplace(i, first[i]);
        for (int id : ids) map[id] = second[id];
        long long sum = 0;
        for (int id : ids) sum += map.find(id)->second->level;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 3 * kRecords);
}

}  // namespace

BENCHMARK(BM_ShuJuZiDian)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapReference)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
