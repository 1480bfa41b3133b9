#pragma once
// A list of handlers called in the order they were added. A call runs over the
// list as it stood when the call began: a handler added during the call waits
// for the next one, and one removed during the call is not called again after
// it. Adding, removing and calling are safe from any thread. Asking whether
// anyone listens takes no lock: writers on hot paths ask before they build
// what they would send.

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Delegate.h"

namespace engine {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(Handler handler) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
        next->push_back(std::make_shared<Entry>(std::move(handler)));
        handlers_ = std::move(next);
        count_.store(handlers_->size(), std::memory_order_release);
    }

    // Removes the most recently added handler equal to this one, if any.
    bool Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        if (!handlers_) return false;
        auto found = std::find_if(handlers_->rbegin(), handlers_->rend(),
                                  [&](const auto& entry) { return entry->handler == handler; });
        if (found == handlers_->rend()) return false;
        (*found)->removed = true;
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + (std::distance(found, handlers_->rend()) - 1));
        handlers_ = std::move(next);
        count_.store(handlers_->size(), std::memory_order_release);
        return true;
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    bool Contains(const Handler& handler) const {
        auto list = Snapshot();
        return list && std::any_of(list->begin(), list->end(),
                                   [&](const auto& entry) { return entry->handler == handler; });
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        if (handlers_)
            for (auto& entry : *handlers_) entry->removed = true;
        handlers_.reset();
        count_.store(0, std::memory_order_release);
    }

    std::size_t Count() const { return count_.load(std::memory_order_acquire); }
    bool Empty() const { return Count() == 0; }

    // An exception from a handler ends the call and reaches the caller.
    void Invoke(Args... args) const {
        // Nobody listening is the usual case: no lock and no copy of the list then.
        if (Empty()) return;
        auto list = Snapshot();
        if (!list) return;
        for (const auto& entry : *list)
            if (!entry->removed) entry->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        explicit Entry(Handler h) : handler(std::move(h)) {}
        Handler handler;
        std::atomic<bool> removed{false};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
    // The size of handlers_, written under the lock with it.
    std::atomic<std::size_t> count_{0};
};

}  // namespace engine
