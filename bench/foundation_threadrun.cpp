// Hand-over of callbacks from 4 producer threads to the main thread: the main-thread queue against a
// plain mutex-and-vector queue. The main thread drains while the producers run, as a frame would.
#include <benchmark/benchmark.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "foundation/GameObject_DonotDestroyOnLoadScript.h"
#include "foundation/ThreadRun.h"

namespace {

// Four threads queue callbacks that each add one to a shared counter, and the benchmark's own
// thread keeps draining until the counter reaches 40,000. One timing loop serves both queues. Each
// benchmark passes it a produce step, run on the producer threads, and a drain step, run on the
// benchmark's thread.
constexpr int kProducers = 4;
constexpr int kPerProducer = 10000;
constexpr long long kTotal = static_cast<long long>(kProducers) * kPerProducer;

template <class Produce, class Drain>
void handOver(benchmark::State& state, std::atomic<long long>& ran, Produce produce, Drain drain) {
    for (auto _ : state) {
        // Reset before any producer starts: the last round's total would end the drain loop at
        // once.
        ran = 0;
        std::vector<std::thread> producers;
        for (int t = 0; t < kProducers; ++t)
            producers.emplace_back([&] {
                for (int i = 0; i < kPerProducer; ++i) produce();
            });
        while (ran.load(std::memory_order_relaxed) < kTotal) drain();
        // Every callback has run by now, but a std::thread destroyed while still joinable would
        // end the program.
        for (auto& p : producers) p.join();
    }
    state.SetItemsProcessed(state.iterations() * kTotal);
}

void BM_ThreadRunQueueOnMainThread(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::FrameLoop loop(clock);
    ThreadRun::ResetRun();
    ThreadRun::Initialize();
    std::atomic<long long> ran{0};
    handOver(
        state, ran,
        [&] { ThreadRun::QueueOnMainThread([&ran](const std::any&) { ran.fetch_add(1, std::memory_order_relaxed); }, {}); },
        [&] { loop.Step(0.0); });
    ThreadRun::ResetRun();
}

void BM_MutexVectorReference(benchmark::State& state) {
    std::mutex lock;
    std::vector<std::function<void()>> queue, taken;
    std::atomic<long long> ran{0};
    handOver(
        state, ran,
        [&] {
            std::lock_guard guard(lock);
            queue.emplace_back([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        },
        [&] {
            {
                std::lock_guard guard(lock);
                // Only the swap is under the lock, so producers are not held up while callbacks
                // run.
                taken.swap(queue);
            }
            for (auto& f : taken) f();
            // Must be empty before the next swap, or callbacks that have already run would go back
            // into the queue.
            taken.clear();
        });
}

}  // namespace

BENCHMARK(BM_ThreadRunQueueOnMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MutexVectorReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
