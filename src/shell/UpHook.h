#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/EngineLog.h"

// A call from this layer into a layer above it (a model or a feature that starts later). The upper
// layer installs the function when it starts; until then every call answers the fallback, and the
// first such call logs the hook's name, so a missing installation shows in the log instead of
// silently sending wrong data.
template <class Signature>
class UpHook;

template <class R, class... Args>
class UpHook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    UpHook(std::string name, Function fallback) : name_(std::move(name)), fallback_(std::move(fallback)) {}

    void Install(Function function) { installed_ = std::move(function); }
    void Uninstall() {
        installed_ = nullptr;
        reported_ = false;
    }
    bool IsInstalled() const { return static_cast<bool>(installed_); }
    const std::string& Name() const { return name_; }

    R operator()(Args... args) {
        if (installed_) return installed_(std::forward<Args>(args)...);
        if (!reported_) {
            reported_ = true;
            engine::EngineLog::Warning("hook not installed: " + name_);
        }
        return fallback_(std::forward<Args>(args)...);
    }

private:
    std::string name_;
    Function fallback_;
    Function installed_;
    bool reported_ = false;
};
