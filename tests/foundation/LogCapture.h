#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/EngineLog.h"

// Records every engine log entry written while it lives, from any thread, and keeps them off the
// test's stderr. The entries live in a state the handler shares: a thread that took the handler
// just before the capture went away (a socket closing late) writes into it, not into freed memory.
class LogCapture {
public:
    struct Entry {
        std::string message;
        engine::LogType type;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    LogCapture() {
        engine::EngineLog::AnyThreadMessage().Add(handler());
        engine::EngineLog::SetStderrLevel("none");
    }
    ~LogCapture() {
        engine::EngineLog::AnyThreadMessage().Remove(handler());
        engine::EngineLog::SetStderrLevel("warning");
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const {
        std::lock_guard lock(state_->mutex);
        return state_->entries;
    }
    // The messages of one type, in the order written.
    std::vector<std::string> Of(engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& e : Entries())
            if (e.type == type) out.push_back(e.message);
        return out;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& e : Entries()) out.push_back(e.message);
        return out;
    }
    int Count(const std::string& message) const {
        int n = 0;
        for (const auto& e : Entries()) n += e.message == message;
        return n;
    }
    void Clear() {
        std::lock_guard lock(state_->mutex);
        state_->entries.clear();
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<Entry> entries;
    };
    engine::EngineLog::Listener::Handler handler() {
        return {this, 0, [state = state_](const std::string& m, const std::string&, engine::LogType t) {
                    std::lock_guard lock(state->mutex);
                    state->entries.push_back({m, t});
                }};
    }
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
