#include "engine/EngineLog.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "engine/MainThread.h"

namespace engine {
namespace {

struct Entry {
    std::string message;
    std::string stackTrace;
    LogType type;
};

// Higher is shown more readily: a level shows every entry ranked at or above it.
int Rank(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: return 3;
        case LogType::Warning: return 2;
        case LogType::Log: return 1;
    }
    return 1;
}

int RankOfLevel(std::string_view level) {
    if (level == "none") return 4;
    if (level == "error") return 3;
    if (level == "warning") return 2;
    if (level == "log" || level == "all") return 1;
    return -1;
}

struct State {
    EngineLog::Listener mainThread;
    EngineLog::Listener anyThread;
    std::mutex queueMutex;
    std::deque<Entry> queue;
    std::mutex stderrMutex;
    std::atomic<bool> enabled{true};
    std::atomic<int> stderrRank{2};

    State() {
        if (const char* level = std::getenv("GAME_LOG_LEVEL")) {
            int rank = RankOfLevel(level);
            if (rank > 0) stderrRank = rank;
        }
    }
};

State& Shared() {
    static State* state = new State;  // outlives every static that logs on exit
    return *state;
}

void ToStderr(State& log, const Entry& entry) {
    if (Rank(entry.type) < log.stderrRank.load()) return;
    std::lock_guard lock(log.stderrMutex);
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(entry.type), static_cast<int>(entry.message.size()),
                 entry.message.data());
    if (!entry.stackTrace.empty())
        std::fprintf(stderr, "%.*s\n", static_cast<int>(entry.stackTrace.size()), entry.stackTrace.data());
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

EngineLog::Listener& EngineLog::MainThreadMessage() { return Shared().mainThread; }
EngineLog::Listener& EngineLog::AnyThreadMessage() { return Shared().anyThread; }

void EngineLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    State& log = Shared();
    if (!log.enabled.load()) return;
    Entry entry{std::string(message), std::string(stackTrace), type};
    ToStderr(log, entry);
    log.anyThread.Invoke(entry.message, entry.stackTrace, entry.type);
    if (MainThread::IsCurrent()) {
        log.mainThread.Invoke(entry.message, entry.stackTrace, entry.type);
    } else if (!log.mainThread.Empty()) {
        std::lock_guard lock(log.queueMutex);
        log.queue.push_back(std::move(entry));
    }
}

void EngineLog::Exception(const std::exception& error) {
    Write(LogType::Exception, TypeName(typeid(error)) + ": " + error.what());
}

void EngineLog::Exception(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogType::Exception, "unknown exception");
    }
}

void EngineLog::SetEnabled(bool enabled) { Shared().enabled = enabled; }
bool EngineLog::IsEnabled() { return Shared().enabled.load(); }

void EngineLog::DrainMainThread() {
    State& log = Shared();
    // Nothing queued is the usual frame: return before a deque (which allocates) is made.
    std::unique_lock lock(log.queueMutex);
    if (log.queue.empty()) return;
    std::deque<Entry> pending;
    pending.swap(log.queue);
    lock.unlock();
    for (const Entry& entry : pending) log.mainThread.Invoke(entry.message, entry.stackTrace, entry.type);
}

bool EngineLog::SetStderrLevel(std::string_view level) {
    int rank = RankOfLevel(level);
    if (rank < 0) return false;
    Shared().stderrRank = rank;
    return true;
}

}  // namespace engine
