// The bus: Notify of 180 names with 10 to 50 listeners each and the next frame's delivery, against
// the same calls through a plain vector of callbacks per name. And one empty frame of the frame
// engine (nothing queued, no clock, every upper-layer step installed as a no-op), against an empty
// engine frame without it.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchMain.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "ui/AppEngine.h"
#include "ui/LayerManager.h"
#include "ui/NotificationManager.h"

namespace {

constexpr int kNames = 180;

struct Listener {
    long hits = 0;
    void OnValue(const std::any&) { ++hits; }
};

int listenersOf(int name) { return 10 + name * 41 / kNames; }  // 10 .. 50

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (int i = 0; i < kNames; ++i) out.push_back("ApplicationCMD_BENCH_" + std::to_string(i));
    return out;
}

void BM_NotifyAndDeliver(benchmark::State& state) {
    NotificationManager bus;
    auto all = names();
    std::vector<std::vector<Listener>> listeners(kNames);
    for (int i = 0; i < kNames; ++i) {
        listeners[i].resize(static_cast<std::size_t>(listenersOf(i)));
        for (auto& l : listeners[i]) bus.Add(all[i], MsgCallback(&l, &Listener::OnValue));
    }
    for (auto _ : state) {
        for (const auto& name : all) bus.Notify(name, 1);
        bus.Update();
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_NotifyAndDeliver);

// The reference: each name's callbacks in one vector under a string-keyed hash map, looked up once
// when notified, and a queue of (list, value) that keeps its capacity from frame to frame.
void BM_PlainVectorDispatch(benchmark::State& state) {
    using Callbacks = std::vector<std::function<void(const std::any&)>>;
    auto all = names();
    std::vector<std::vector<Listener>> listeners(kNames);
    std::unordered_map<std::string, Callbacks> callbacks;
    for (int i = 0; i < kNames; ++i) {
        listeners[i].resize(static_cast<std::size_t>(listenersOf(i)));
        Callbacks& list = callbacks[all[i]];
        for (auto& l : listeners[i]) list.push_back([&l](const std::any& v) { l.OnValue(v); });
    }
    std::vector<std::pair<const Callbacks*, std::any>> queue;
    for (auto _ : state) {
        for (const auto& name : all)
            if (auto it = callbacks.find(name); it != callbacks.end()) queue.emplace_back(&it->second, std::any(1));
        for (const auto& [list, value] : queue)
            for (const auto& cb : *list) cb(value);
        queue.clear();
    }
    state.SetItemsProcessed(state.iterations() * kNames);
}
BENCHMARK(BM_PlainVectorDispatch);

void installNoOps() {
    for (auto* hook : {&AppEngine::WaitManagerUpdate, &AppEngine::ChatWaitManagerUpdate, &AppEngine::DownloadManagerUpdate,
                       &AppEngine::GuideManagerUpdate})
        hook->Install([] {});
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    installNoOps();
    auto* app = engine::SceneObject::Create("Main")->AddComponent<AppEngine>();
    app->Initialize();
    loop.Step(1.0 / 60);
    for (auto _ : state) loop.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyEngineFrame);

void BM_EmptyFrameWithoutFrameEngine(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    engine::SceneObject::Create("Main");
    loop.Step(1.0 / 60);
    for (auto _ : state) loop.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrameWithoutFrameEngine);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter({{"BM_NotifyAndDeliver", "bus", "BM_PlainVectorDispatch", "vector of callbacks", false},
                                   {"BM_EmptyEngineFrame", "empty frame with the frame engine", "BM_EmptyFrameWithoutFrameEngine",
                                    "empty frame", false}});
    return bench::RunWithRatio(argc, argv, reporter);
}
