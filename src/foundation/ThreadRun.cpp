#include "foundation/ThreadRun.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/MainThread.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "foundation/EventHelper.h"

void ThreadRun::Initialize() {
    if (initialized) return;
    initialized = true;
    auto* object = engine::SceneObject::Create("ThreadRun");
    _current = object->AddComponent<ThreadRun>();
    engine::SceneObject::DontDestroyOnLoad(object);
}

ThreadRun* ThreadRun::Current() {
    Initialize();
    return _current.get();
}

void ThreadRun::Awake() {
    _current = this;
    initialized = true;
    publishedTime_ = engine::Time::timeAsDouble();
}

void ThreadRun::OnDisable() {
    if (_current.get() == this) _current.reset();
}

double ThreadRun::gameTime() {
    // The frame clocks belong to the main thread; other threads read the copy each frame publishes.
    return engine::MainThread::IsCurrent() ? engine::Time::timeAsDouble() : publishedTime_.load();
}

ThreadRun::Shard& ThreadRun::shardOfThisThread() {
    static std::atomic<std::size_t> nextShard{0};
    thread_local Shard& shard = shards_[nextShard.fetch_add(1, std::memory_order_relaxed) % kShards];
    return shard;
}

void ThreadRun::QueueOnMainThread(Action taction, std::any tparam, float time) {
    if (time == 0.0f) {
        Shard& shard = shardOfThisThread();
        std::lock_guard lock(shard.lock);
        shard.items.push_back(Item{std::move(taction), std::move(tparam), 0.0, nextSeq_.fetch_add(1)});
        actionsCount_.fetch_add(1, std::memory_order_release);
        return;
    }
    const double due = gameTime() + time;
    std::lock_guard lock(delayedLock_);
    delayed_.push_back(Item{std::move(taction), std::move(tparam), due});
    delayedCount_.store(delayed_.size(), std::memory_order_release);
}

void ThreadRun::QueueOnMainThread(std::function<void()> action, float time) {
    QueueOnMainThread([a = std::move(action)](const std::any&) { a(); }, {}, time);
}

void ThreadRun::runImmediate() {
    // The batch is taken out of the reused list while it runs: a callback that shuts the queue down
    // (destroying its object, or quitting) runs this again, and must not clear the list under the
    // loop that is calling it.
    std::vector<Item> batch = std::move(currentActions_);
    batch.clear();
    std::size_t nonEmpty = 0;
    for (Shard& shard : shards_) {
        shard.taken.clear();
        {
            std::lock_guard lock(shard.lock);
            shard.taken.swap(shard.items);
        }
        actionsCount_.fetch_sub(shard.taken.size(), std::memory_order_acq_rel);
        if (!shard.taken.empty()) ++nonEmpty;
        for (auto& item : shard.taken) batch.push_back(std::move(item));
    }
    if (nonEmpty > 1) std::sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) { return a.seq < b.seq; });
    // Each callback is guarded so that one failing item does not drop the rest of the batch.
    for (auto& item : batch) EventHelper::Instance.Do(item.action, item.param);
    batch.clear();
    currentActions_ = std::move(batch);
}

void ThreadRun::runDue(double now) {
    // Taken out of the reused list for the same reason as the immediate batch.
    std::vector<Item> batch = std::move(currentDelayed_);
    batch.clear();
    {
        std::lock_guard lock(delayedLock_);
        std::size_t kept = 0;
        for (auto& item : delayed_) {
            if (item.due <= now)
                batch.push_back(std::move(item));
            else
                delayed_[kept++] = std::move(item);
        }
        delayed_.resize(kept);
        delayedCount_.store(kept, std::memory_order_release);
    }
    for (auto& item : batch) EventHelper::Instance.Do(item.action, item.param);
    batch.clear();
    currentDelayed_ = std::move(batch);
}

void ThreadRun::Update() {
    const double now = engine::Time::timeAsDouble();
    publishedTime_.store(now, std::memory_order_relaxed);
    if (actionsCount_.load(std::memory_order_acquire) > 0) runImmediate();
    if (delayedCount_.load(std::memory_order_acquire) > 0) runDue(now);
}

void ThreadRun::RunAsync(std::function<void()> a) {
    Initialize();
    Pool& p = pool();
    std::unique_lock lock(p.lock);
    p.changed.wait(lock, [] { return running_.load() < maxThreads; });
    running_.fetch_add(1);
    p.jobs.push_back(std::move(a));
    if (p.threads.size() < static_cast<std::size_t>(maxThreads)) {
        p.stopping = false;
        p.threads.emplace_back(workerLoop);
    }
    p.changed.notify_all();
}

void ThreadRun::workerLoop() {
    Pool& p = pool();
    std::unique_lock lock(p.lock);
    for (;;) {
        p.changed.wait(lock, [&] { return p.stopping || !p.jobs.empty(); });
        if (p.jobs.empty()) return;
        auto job = std::move(p.jobs.front());
        p.jobs.pop_front();
        lock.unlock();
        try {
            job();
        } catch (...) {
            engine::EngineLog::Error("异步执行出错：" + EventHelper::ExceptionText(std::current_exception()));
        }
        job = nullptr;  // whatever the job captured goes before the slot is free
        lock.lock();
        running_.fetch_sub(1);
        p.changed.notify_all();
    }
}

void ThreadRun::Shutdown() {
    Pool& p = pool();
    std::vector<std::thread> threads;
    {
        std::unique_lock lock(p.lock);
        p.changed.wait(lock, [&] { return p.jobs.empty() && running_.load() == 0; });
        p.stopping = true;
        threads.swap(p.threads);
    }
    p.changed.notify_all();
    for (auto& t : threads) t.join();
    runImmediate();
    std::lock_guard lock(delayedLock_);
    delayed_.clear();
    delayedCount_ = 0;
}

void ThreadRun::ResetRun() {
    Shutdown();
    _current.reset();
    initialized = false;
}

void ThreadMainFuns::RunAbilityFun() {
    for (std::size_t i = 0; i < AbilityList.size(); ++i) {
        auto fun = AbilityList[i];  // a copy: the callback may append and move the list
        EventHelper::Instance.Do(fun);
    }
    AbilityList.clear();
}
