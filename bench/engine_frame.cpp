// One frame of the engine loop with 10,000 ticking components and 1,000 live
// routines, against the same work as a plain vector of callbacks. Also
// counts heap allocations in warm frames, which must be zero.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"

namespace {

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
    long before = bench::Allocations();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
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

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_EngineFrame", "engine loop", "BM_CallbackVector", "callback vector", false);
    return bench::RunWithRatio(argc, argv, reporter);
}
