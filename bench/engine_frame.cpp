// One frame of the engine loop with 10,000 ticking components and 1,000 live
// routines, against the same work done by the tightest plain form: one
// contiguous array of (function pointer, context) pairs called in order; and
// against a plain virtual call on each of as many objects of a component's
// size, each allocated on its own one after another, which is what the
// engine's layout allows at best. The components alone are measured against
// both forms of 10,000, and 100,000 of them against ten times the 10,000's
// frame, for what a component costs as the scene outgrows the caches. Also
// counts heap allocations in warm frames, which must be zero.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kManyComponents = 100000;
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

    EngineScene(int components, int routines) {
        for (int i = 0; i < components / kPerObject; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Unit");
            for (int k = 0; k < kPerObject; ++k) o->AddComponent<Ticker>();
        }
        Host* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        for (int i = 0; i < routines; ++i) host->StartCoroutine(Loop(&routineWork[static_cast<std::size_t>(i)]));
        for (int i = 0; i < 3; ++i) Frame();  // warm: starts run, idle lists settle
    }
    void Frame() { loop.Step(1.0 / 60.0); }
};

void EngineFrame(benchmark::State& state, int components, int routines) {
    EngineScene scene(components, routines);
    long before = bench::Allocations();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["update_list"] = static_cast<double>(scene.loop.updateListSize());
}
void BM_EngineFrame(benchmark::State& state) { EngineFrame(state, kComponents, kRoutines); }
void BM_EngineFrameComponentsOnly(benchmark::State& state) { EngineFrame(state, kComponents, 0); }
void BM_EngineFrameManyComponents(benchmark::State& state) { EngineFrame(state, kManyComponents, 0); }

struct Call {
    void (*run)(void*);
    void* context;
};

void CallArray(benchmark::State& state, int items) {
    std::vector<Work> work(static_cast<std::size_t>(items));
    std::vector<Call> calls;
    for (Work& w : work) calls.push_back({[](void* c) { static_cast<Work*>(c)->Run(); }, &w});
    for (auto _ : state) {
        for (const Call& c : calls) c.run(c.context);
        benchmark::ClobberMemory();
    }
}
// A component's size, its work behind a table pointer, and nothing of the engine's.
class Virtual {
public:
    virtual ~Virtual() = default;
    virtual void Tick() = 0;
};
class VirtualTicker final : public Virtual {
public:
    Work work;
    void Tick() override { work.Run(); }

private:
    char rest_[sizeof(Ticker) - sizeof(void*) - sizeof(Work)] = {};
};
static_assert(sizeof(VirtualTicker) == sizeof(Ticker));

// Called as the engine calls a component: through the table, the compiler not allowed to see that
// every object is of one class and call its method directly (or inline it).
__attribute__((optimize("no-devirtualize", "no-devirtualize-speculatively"))) void VirtualCalls(benchmark::State& state,
                                                                                                 int items) {
    std::vector<std::unique_ptr<Virtual>> objects;
    objects.reserve(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) objects.push_back(std::make_unique<VirtualTicker>());
    for (auto _ : state) {
        for (const auto& o : objects) o->Tick();
        benchmark::ClobberMemory();
    }
}
void BM_VirtualCalls(benchmark::State& state) { VirtualCalls(state, kComponents + kRoutines); }
void BM_VirtualCallsComponentsOnly(benchmark::State& state) { VirtualCalls(state, kComponents); }

void BM_CallArray(benchmark::State& state) { CallArray(state, kComponents + kRoutines); }
void BM_CallArrayComponentsOnly(benchmark::State& state) { CallArray(state, kComponents); }
void BM_CallArrayManyComponents(benchmark::State& state) { CallArray(state, kManyComponents); }

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CallArray)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameComponentsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CallArrayComponentsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualCalls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VirtualCallsComponentsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameManyComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CallArrayManyComponents)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter({{"BM_EngineFrame", "engine frame", "BM_CallArray", "call array", false},
                                   {"BM_EngineFrameComponentsOnly", "components only", "BM_CallArrayComponentsOnly",
                                    "call array of 10,000", false},
                                   {"BM_EngineFrame", "engine frame", "BM_VirtualCalls", "virtual calls", false},
                                   {"BM_EngineFrameComponentsOnly", "components only", "BM_VirtualCallsComponentsOnly",
                                    "virtual calls on 10,000", false},
                                   {"BM_EngineFrameManyComponents", "100,000 components", "BM_CallArrayManyComponents",
                                    "call array of 100,000", false},
                                   {"BM_EngineFrameManyComponents", "100,000 components", "BM_EngineFrameComponentsOnly",
                                    "10,000 components (times ten)", false, 10.0},
                                   {"BM_CallArrayManyComponents", "call array of 100,000", "BM_CallArrayComponentsOnly",
                                    "call array of 10,000 (times ten)", false, 10.0}});
    return bench::RunWithRatio(argc, argv, reporter);
}
