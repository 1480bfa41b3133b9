#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <utility>

#include "engine/EngineLog.h"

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

    void Install(Function f) { fn_ = std::move(f); }
    bool IsInstalled() const { return static_cast<bool>(fn_); }
    const std::string& Name() const { return name_; }
    // Set at start-up, before the first call.
    void SetAbsentReason(std::string reason) { absentReason_ = std::move(reason); }

    R operator()(Args... args) const {
        if (fn_) return fn_(std::forward<Args>(args)...);
        if (!reported_.exchange(true)) {
            if (absentReason_.empty()) engine::EngineLog::Warning(name_ + " is not installed");
            else engine::EngineLog::Log(name_ + " is not installed: " + absentReason_);
        }
        if constexpr (!std::is_void_v<R>) return R{};
    }

private:
    std::string name_;
    std::string absentReason_;
    Function fn_;
    mutable std::atomic<bool> reported_{false};
};
