#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/EngineLog.h"

template <class Sig>
class HookTarget;

// What a hook calls. A plain function (or a lambda that captures nothing) is kept as a function
// pointer and called straight; anything else is kept in a std::function. Hooks are called on hot
// paths (every jewel drawn), where the std::function's second indirection is most of a call.
template <class R, class... Args>
class HookTarget<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    using Pointer = R (*)(Args...);

    template <class F>
        requires std::is_convertible_v<F, Pointer>
    void Set(F&& f) {
        pointer_ = static_cast<Pointer>(f);
        function_ = nullptr;
    }
    void Set(Function f) {
        pointer_ = nullptr;
        function_ = std::move(f);
    }
    explicit operator bool() const { return pointer_ || function_; }
    Pointer pointer() const { return pointer_; }
    const Function& function() const { return function_; }
    // Only when set.
    R operator()(Args... args) const {
        if (pointer_) return pointer_(std::forward<Args>(args)...);
        return function_(std::forward<Args>(args)...);
    }

private:
    Pointer pointer_ = nullptr;
    Function function_;
};

// A call from this layer into a layer above it, under the name of the operation it stands for. The
// upper layer installs the implementation when it starts; a call while nothing is installed writes
// "<name> is not installed" to the log once, as a warning, and answers the result type's default. A
// hook whose owner the build does not have yet carries the reason instead, and its first call is an
// ordinary log line that gives it.
template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    explicit Hook(std::string name) : name_(std::move(name)) {}

    template <class F>
        requires std::is_convertible_v<F, typename HookTarget<R(Args...)>::Pointer>
    void Install(F&& f) {
        fn_.Set(std::forward<F>(f));
    }
    void Install(Function f) { fn_.Set(std::move(f)); }
    bool IsInstalled() const { return static_cast<bool>(fn_); }
    const std::string& Name() const { return name_; }
    // Set at start-up, before the first call.
    void SetAbsentReason(std::string reason) { absentReason_ = std::move(reason); }

    R operator()(Args... args) const {
        if (const auto pointer = fn_.pointer()) return pointer(std::forward<Args>(args)...);
        if (fn_.function()) return fn_.function()(std::forward<Args>(args)...);
        return absent();
    }

private:
    // Out of line: the report's strings would otherwise weigh on every installed call. Not marked
    // cold: a hook whose owner is not built yet is called, absent, on hot paths.
    [[gnu::noinline]] R absent() const {
        // Read first: an absent hook on a hot path is called often, and reported after the first.
        if (!reported_.load(std::memory_order_relaxed) && !reported_.exchange(true)) {
            if (absentReason_.empty()) engine::EngineLog::Warning(name_ + " is not installed");
            else engine::EngineLog::Log(name_ + " is not installed: " + absentReason_);
        }
        if constexpr (!std::is_void_v<R>) return R{};
    }

    std::string name_;
    std::string absentReason_;
    HookTarget<R(Args...)> fn_;
    mutable std::atomic<bool> reported_{false};
};
