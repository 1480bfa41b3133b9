/*
 * Passes callbacks from the threads that call Add to one worker loop, through a queue guarded by
 * lock_ and signalled through changed_. Dispose sets runUntil_ to the current backlog, and the
 * loop counts it down to zero and returns, which lets the join finish.
 */
#include "foundation/BackgroundTasks.h"

#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"

// The thread starts while members are still being initialised, so th must stay the last one
// declared: workerLoop uses the lock, the queue and runUntil_ at once.
BackgroundTasks::BackgroundTasks() : th([this] { workerLoop(); }) {}

BackgroundTasks::~BackgroundTasks() { Dispose(); }

void BackgroundTasks::Add(std::function<void()> data) {
    {
        std::lock_guard lock(lock_);
        list.push_back(std::move(data));
    }
    changed_.notify_one();
}

std::size_t BackgroundTasks::Count() const {
    std::lock_guard lock(lock_);
    return list.size();
}

void BackgroundTasks::Dispose() {
    {
        std::lock_guard lock(lock_);
        if (!th.joinable()) return;
        runUntil_ = list.size();
    }
    changed_.notify_one();
    th.join();
}

void BackgroundTasks::workerLoop() {
    std::unique_lock lock(lock_);
    for (;;) {
        changed_.wait(lock, [this] { return runUntil_ != SIZE_MAX || !list.empty(); });
        if (runUntil_ == 0) return;
        if (list.empty()) continue;
        auto callback = std::move(list.front());
        list.pop_front();
        if (runUntil_ != SIZE_MAX) --runUntil_;
        lock.unlock();
        try {
            if (!callback) throw std::bad_function_call();
            callback();
        } catch (...) {
            engine::EngineLog::Error("异步执行出错：" + EventHelper::ExceptionText(std::current_exception()));
        }
        // Destroys the captured objects while the lock is free, so a destructor among them may
        // call Add or Count without deadlock.
        callback = nullptr;
        lock.lock();
    }
}
