#pragma once
#include <any>
#include <cstdint>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

// Work handed to the main thread from any thread (at the next frame or at a due game time), and
// background work on a pool of at most three threads.
class ThreadRun : public engine::Component {
public:
    using Action = std::function<void(const std::any&)>;

    static constexpr int maxThreads = 3;

    // Creates the persistent object "ThreadRun" with the component, once.
    static void Initialize();
    static ThreadRun* Current();

    // Runs taction(tparam) on the main thread at the next frame; with a delay other than 0, at the
    // first frame at or after the current game time plus `time` seconds. Any thread.
    static void QueueOnMainThread(Action taction, std::any tparam, float time = 0.0f);
    static void QueueOnMainThread(std::function<void()> action, float time = 0.0f);

    // Runs `a` on a pool thread once fewer than maxThreads background callbacks run; blocks the
    // caller until then. An exception is written to the log as "异步执行出错：<text>".
    static void RunAsync(std::function<void()> a);

    // Background callbacks running now.
    static int numThreads() { return running_.load(); }

    // Ends the run's work cleanly: waits for the background callbacks, then runs on the calling
    // thread every item already queued for the next frame. Items waiting for a later game time are
    // dropped. Called when the component is destroyed or the application quits.
    static void Shutdown();

    // Forgets the component and the initialised flag, for a new engine run (tests, tools).
    static void ResetRun();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationQuit() override { Shutdown(); }
    void OnDestroy() override { Shutdown(); }

private:
    struct Item {
        Action action;
        std::any param;
        double due = 0.0;
        std::uint64_t seq = 0;
    };
    // Immediate items go to the producing thread's own shard, so producers on different threads do
    // not wait on one lock; a ticket taken at queueing puts the shards back into queue order.
    struct alignas(64) Shard {
        std::mutex lock;
        std::vector<Item> items;
        std::vector<Item> taken;  // the main thread's work list, reused frame after frame
    };
    static constexpr std::size_t kShards = 16;
    static Shard& shardOfThisThread();

    static void runImmediate();
    static void runDue(double now);
    static double gameTime();

    // Locks are held only to move items, never while a callback runs; the counts let an idle frame
    // skip every lock.
    inline static std::atomic<std::uint64_t> nextSeq_{0};
    inline static std::atomic<std::size_t> actionsCount_{0};
    inline static Shard shards_[kShards];
    inline static std::vector<Item> currentActions_;
    inline static std::atomic<std::size_t> delayedCount_{0};
    inline static std::mutex delayedLock_;
    inline static std::vector<Item> delayed_;
    inline static std::vector<Item> currentDelayed_;
    inline static std::atomic<double> publishedTime_{0.0};

    inline static std::atomic<int> running_{0};
    struct Pool {
        std::mutex lock;
        std::condition_variable changed;
        std::deque<std::function<void()>> jobs;
        std::vector<std::thread> threads;
        bool stopping = false;
    };
    // Never destroyed: a pool thread may still be running when the process exits.
    static Pool& pool() {
        static Pool* p = new Pool;
        return *p;
    }
    static void workerLoop();

    inline static engine::WeakRef<ThreadRun> _current;
    inline static bool initialized = false;
};

// Callbacks gathered and run together on request.
#include "foundation/Singleton.h"
class ThreadMainFuns : public Singleton<ThreadMainFuns> {
public:
    void AddAbilityFun(std::function<void()> fun) { AbilityList.push_back(std::move(fun)); }
    // Runs every callback in order, guarded, including those added meanwhile, then empties the list.
    void RunAbilityFun();

private:
    std::vector<std::function<void()>> AbilityList;
};
