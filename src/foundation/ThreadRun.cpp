#include "foundation/ThreadRun.h"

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

void ThreadRun::push(Item* item) {
    Item* head = actions_.load(std::memory_order_relaxed);
    do {
        item->next = head;
    } while (!actions_.compare_exchange_weak(head, item, std::memory_order_release, std::memory_order_relaxed));
}

void ThreadRun::QueueOnMainThread(Action taction, std::any tparam, float time) {
    auto* item = new Item{std::move(taction), std::move(tparam)};
    if (time == 0.0f) return push(item);
    item->due = gameTime() + time;
    std::lock_guard lock(delayedLock_);
    delayed_.push_back(item);
    delayedCount_.fetch_add(1, std::memory_order_release);
}

void ThreadRun::QueueOnMainThread(std::function<void()> action, float time) {
    QueueOnMainThread([a = std::move(action)](const std::any&) { a(); }, {}, time);
}

void ThreadRun::runImmediate() {
    Item* taken = actions_.exchange(nullptr, std::memory_order_acquire);
    // The stack holds the newest first; reverse it into queue order.
    Item* ordered = nullptr;
    while (taken) {
        Item* next = taken->next;
        taken->next = ordered;
        ordered = taken;
        taken = next;
    }
    // Each callback is guarded so that one failing item does not drop the rest of the batch.
    while (ordered) {
        Item* next = ordered->next;
        EventHelper::Instance.Do(ordered->action, ordered->param);
        delete ordered;
        ordered = next;
    }
}

void ThreadRun::runDue(double now) {
    currentDelayed_.clear();
    {
        std::lock_guard lock(delayedLock_);
        std::size_t kept = 0;
        for (Item* item : delayed_) {
            if (item->due <= now)
                currentDelayed_.push_back(item);
            else
                delayed_[kept++] = item;
        }
        delayed_.resize(kept);
        delayedCount_.store(kept, std::memory_order_release);
    }
    for (Item* item : currentDelayed_) {
        EventHelper::Instance.Do(item->action, item->param);
        delete item;
    }
    currentDelayed_.clear();
}

void ThreadRun::Update() {
    const double now = engine::Time::timeAsDouble();
    publishedTime_.store(now, std::memory_order_relaxed);
    if (actions_.load(std::memory_order_acquire)) runImmediate();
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
    for (Item* item : delayed_) delete item;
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
