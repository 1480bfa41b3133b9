#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

// One dedicated worker that runs queued callbacks one at a time, in the order queued. Callbacks run
// outside the queue's lock, so Add never waits for a running callback.
class BackgroundTasks {
public:
    BackgroundTasks();
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    void Add(std::function<void()> data);

    // Stops the worker once it has run every callback queued before this call (none is cut off or
    // lost); callbacks added afterwards stay queued and nothing runs them.
    void Dispose();

    // Callbacks waiting to run.
    std::size_t Count() const;

private:
    void workerLoop();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> list;
    std::size_t runUntil_ = SIZE_MAX;  // while stopping: how many queued callbacks may still run
    std::thread th;
};

namespace Utils {

// A first-in-first-out queue with every operation under one lock.
template <class T>
class ThreadSafeQueue {
public:
    std::size_t Count() const {
        std::lock_guard lock(syncLock);
        return queue.size();
    }
    void Enqueue(T obj) {
        std::lock_guard lock(syncLock);
        queue.push_back(std::move(obj));
    }
    // False and the default value when empty.
    bool Dequeue(T& t) {
        std::lock_guard lock(syncLock);
        if (queue.empty()) {
            t = T{};
            return false;
        }
        t = std::move(queue.front());
        queue.pop_front();
        return true;
    }
    // Throws std::out_of_range on an empty queue.
    T Peek() const {
        std::lock_guard lock(syncLock);
        if (queue.empty()) throw std::out_of_range("Queue empty.");
        return queue.front();
    }
    void Clear() {
        std::lock_guard lock(syncLock);
        queue.clear();
    }
    std::vector<T> CopyToArray() const {
        std::lock_guard lock(syncLock);
        return {queue.begin(), queue.end()};
    }
    template <class Range>
    static ThreadSafeQueue InitFromArray(const Range& initValues) {
        return ThreadSafeQueue(std::deque<T>(std::begin(initValues), std::end(initValues)));
    }

    ThreadSafeQueue() = default;

private:
    explicit ThreadSafeQueue(std::deque<T> values) : queue(std::move(values)) {}

    mutable std::mutex syncLock;
    std::deque<T> queue;
};

// An empty sampling hook: a scope whose release does nothing.
struct ProfilingData {};
struct Profiling {
    static ProfilingData Sample(const char*) { return {}; }
};

}  // namespace Utils
