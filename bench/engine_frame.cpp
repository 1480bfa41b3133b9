// One frame of the engine loop with 10,000 ticking components and 1,000 live
// routines, against the same work as a plain vector of callbacks. Also
// counts heap allocations in warm frames, which must be zero.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kComponents = 10000;
constexpr int kRoutines = 1000;
constexpr int kPerObject = 10;  // components per scene object

// The work both sides do per call: a little float arithmetic on own state.
struct Work {
    float value = 1.0f;
    void Run() { value = value * 0.999f + 0.5f; }
};

class Ticker : public engine::Component {
public:
    Work work;

protected:
    void Update() override { work.Run(); }
};

engine::Routine Loop(Work* work) {
    for (;;) {
        work->Run();
        co_await engine::NextFrame{};
    }
}

class Host : public engine::Component {};

struct EngineScene {
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    std::vector<Work> routineWork = std::vector<Work>(kRoutines);

    EngineScene() {
        for (int i = 0; i < kComponents / kPerObject; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Unit");
            for (int k = 0; k < kPerObject; ++k) o->AddComponent<Ticker>();
        }
        Host* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        for (Work& w : routineWork) host->StartCoroutine(Loop(&w));
        for (int i = 0; i < 3; ++i) Frame();  // warm: starts run, idle lists settle
    }
    void Frame() { loop.Step(1.0 / 60.0); }
};

void BM_EngineFrame(benchmark::State& state) {
    EngineScene scene;
    long before = g_allocations.load();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["update_list"] = static_cast<double>(scene.loop.updateListSize());
}

void BM_CallbackVector(benchmark::State& state) {
    std::vector<Work> work(kComponents + kRoutines);
    std::vector<std::function<void()>> callbacks;
    for (Work& w : work) callbacks.emplace_back([&w] { w.Run(); });
    for (auto _ : state) {
        for (auto& cb : callbacks) cb();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CallbackVector)->Unit(benchmark::kMicrosecond);

// Prints the two per-frame times side by side with their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto engine = times_.find("BM_EngineFrame");
        auto plain = times_.find("BM_CallbackVector");
        if (engine == times_.end() || plain == times_.end() || plain->second <= 0.0) return;
        std::printf("\nper frame: engine loop %.1f us, callback vector %.1f us, ratio %.2f\n", engine->second,
                    plain->second, engine->second / plain->second);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

// Counting replacements of the global allocator. GCC cannot see that these
// malloc/free pairs match and warns at inlined call sites.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
