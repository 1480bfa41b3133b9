/*
 * Takes entries from any thread and passes each to the stderr copy, the any-thread listeners and
 * the main-thread listeners, in that order. An entry written off the main thread waits in a queue
 * for the last of these until DrainMainThread hands it over. Whether anybody would see an entry is
 * settled before a stack is captured or a string copied, so an unwanted one costs little. All of
 * it works on one shared LogState, whose mutexes each guard a separate part.
 */
#include "engine/EngineLog.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/LogTraceReaders.h"
#include "engine/MainThread.h"
#include "engine/StackTrace.h"

namespace engine {
namespace {

// Owns its text, since a queued entry outlives the views the writer passed in.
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

// Gives the lowest Rank a level lets through. "none" is 4, above every rank, so nothing passes; an
// unknown name gives -1, and the match is case-sensitive.
int RankOfLevel(std::string_view level) {
    if (level == "none") return 4;
    if (level == "error") return 3;
    if (level == "warning") return 2;
    if (level == "log" || level == "all") return 1;
    return -1;
}

// The two flags beside the containers change only under that container's mutex but are read
// without it, as a cheap first look.
struct LogState {
    EngineLog::Listener mainThread;
    EngineLog::Listener anyThread;
    std::mutex queueMutex;
    std::deque<Entry> queue;
    // Whether queue holds anything, so that a frame with nothing from other threads takes no lock.
    std::atomic<bool> queued{false};
    std::mutex stderrMutex;
    std::atomic<bool> enabled{true};
    std::atomic<int> stderrRank{2};
    std::atomic<unsigned> tracedTypes{0x1f};  // bit per LogType
    std::mutex readersMutex;
    std::vector<std::pair<const void*, TraceWanted>> readers;
    // Whether readers holds anything, so that an entry nobody writes with a stack takes no lock.
    std::atomic<bool> anyReader{false};

    LogState() {
        // Read once, when the state is first made. An unknown name leaves the level at warnings
        // and above.
        if (const char* level = std::getenv("GAME_LOG_LEVEL")) {
            int rank = RankOfLevel(level);
            if (rank > 0) stderrRank = rank;
        }
    }
};

LogState& LogShared() {
    static LogState* state = new LogState;  // outlives every static that logs on exit
    return *state;
}

constexpr int kErrorRank = 3;

bool ShownOnStderr(const LogState& log, LogType type) { return Rank(type) >= log.stderrRank.load(); }

// The stderr copy keeps warnings and plain lines to one line each; the serious
// entries bring their stack along.
void ToStderr(LogState& log, const Entry& entry) {
    if (!ShownOnStderr(log, entry.type)) return;
    // Held over both prints, so that another thread's entry cannot land between a message and its
    // stack.
    std::lock_guard lock(log.stderrMutex);
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(entry.type), static_cast<int>(entry.message.size()),
                 entry.message.data());
    if (!entry.stackTrace.empty() && Rank(entry.type) >= kErrorRank)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(entry.stackTrace.size()), entry.stackTrace.data());
}

// Whether anyone would see an entry of the type: the stderr copy or a listener.
bool Wanted(const LogState& log, LogType type) {
    // Trace readers do not count here: an entry that only a reader asks for is still dropped.
    return ShownOnStderr(log, type) || !log.anyThread.Empty() || !log.mainThread.Empty();
}

unsigned TypeBit(LogType type) { return 1u << static_cast<int>(type); }

// The frames of the log's own machinery are no part of the writer's stack.
bool IsLogMachinery(const StackTrace::Frame& frame) {
    // rfind from position 0 tests for a prefix without searching the rest of the name.
    return frame.method.rfind("engine::EngineLog::", 0) == 0 || frame.method.rfind("engine::detail::CoreLog", 0) == 0;
}

bool ReaderWrites(LogState& log, LogType type) {
    if (!log.anyReader.load(std::memory_order_acquire)) return false;
    // `wants` is called with this mutex held, so it must not add or remove a reader itself: the
    // mutex is not recursive.
    std::lock_guard lock(log.readersMutex);
    for (const auto& [reader, wants] : log.readers)
        if (wants(reader, type)) return true;
    return false;
}

// Capturing costs far more than logging, so it happens only when the stderr
// copy or a trace reader would write the stack out.
std::string WritersStack(LogState& log, LogType type) {
    if (!(log.tracedTypes.load() & TypeBit(type))) return {};
    // At the default level a warning does reach stderr, but its rank of 2 is below 3, so its stack
    // is captured only if a reader wants it.
    const bool written = (ShownOnStderr(log, type) && Rank(type) >= kErrorRank) || ReaderWrites(log, type);
    if (!written) return {};
    const std::vector<StackTrace::Frame> frames = StackTrace::Capture();
    // Only the leading frames are skipped; a log frame deeper in the stack stays in the text.
    std::size_t first = 0;
    while (first < frames.size() && IsLogMachinery(frames[first])) ++first;
    std::string text;
    for (std::size_t i = first; i < frames.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += StackTrace::FrameText(frames[i]);
    }
    return text;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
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

EngineLog::Listener& EngineLog::MainThreadMessage() { return LogShared().mainThread; }
EngineLog::Listener& EngineLog::AnyThreadMessage() { return LogShared().anyThread; }

void EngineLog::Write(LogType type, std::string_view message) {
    LogState& log = LogShared();
    // Checked here as well as in the overload below, because WritersStack would otherwise run
    // before that one could refuse the entry. The engine:: prefix is needed to reach the free
    // function past the member of the same name.
    if (!log.enabled.load() || !engine::Wanted(log, type)) return;
    Write(type, message, WritersStack(log, type));
}

void EngineLog::Log(std::string_view message) { Write(LogType::Log, message); }
bool EngineLog::Wanted(LogType type) {
    const LogState& log = LogShared();
    return log.enabled.load() && engine::Wanted(log, type);
}
void EngineLog::Warning(std::string_view message) { Write(LogType::Warning, message); }
void EngineLog::Error(std::string_view message) { Write(LogType::Error, message); }
void EngineLog::Assert(std::string_view message) { Write(LogType::Assert, message); }

void EngineLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& log = LogShared();
    if (!log.enabled.load()) return;
    // Nobody would see it: no entry is made.
    if (!engine::Wanted(log, type)) return;
    Entry entry{std::string(message), std::string(stackTrace), type};
    ToStderr(log, entry);
    log.anyThread.Invoke(entry.message, entry.stackTrace, entry.type);
    if (MainThread::IsCurrent()) {
        // Delivered at once, so it can overtake entries that other threads queued earlier.
        log.mainThread.Invoke(entry.message, entry.stackTrace, entry.type);
    } else if (!log.mainThread.Empty()) {
        // With no main-thread listener at this moment the entry is not kept, and one added later
        // will not receive it. The entry is moved only here, after its other receivers have read
        // it, and the flag is raised under the same lock that DrainMainThread lowers it under, so
        // neither can undo the other's change.
        std::lock_guard lock(log.queueMutex);
        log.queue.push_back(std::move(entry));
        log.queued.store(true, std::memory_order_release);
    }
}

void EngineLog::Exception(const std::exception& error) {
    // typeid on the reference names the thrown object's dynamic type, so a runtime_error reads
    // "std::runtime_error: " and then its message.
    Write(LogType::Exception, TypeName(typeid(error)) + ": " + error.what());
}

void EngineLog::Exception(std::exception_ptr error) {
    try {
        // Rethrowing is how the type behind the pointer is found. `error` must not be null, as
        // rethrow_exception requires.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        Write(LogType::Exception, "unknown exception");
    }
}

// Stops new entries only; those already queued are still delivered by DrainMainThread.
void EngineLog::SetEnabled(bool enabled) { LogShared().enabled = enabled; }
bool EngineLog::IsEnabled() { return LogShared().enabled.load(); }

void EngineLog::SetStackTraceEnabled(LogType type, bool enabled) {
    // The atomic |= and &= let two threads switch different types at once without losing either
    // change.
    if (enabled) LogShared().tracedTypes |= TypeBit(type);
    else LogShared().tracedTypes &= ~TypeBit(type);
}
bool EngineLog::StackTraceEnabled(LogType type) { return (LogShared().tracedTypes.load() & TypeBit(type)) != 0; }

void AddTraceReader(const void* reader, TraceWanted wants) {
    LogState& log = LogShared();
    std::lock_guard lock(log.readersMutex);
    log.readers.emplace_back(reader, wants);
    log.anyReader.store(true, std::memory_order_release);
}

// Drops every entry made with this pointer. Since `wants` runs under the same mutex, no call for
// the reader is in progress once this returns, and its owner may then go away.
void RemoveTraceReader(const void* reader) {
    LogState& log = LogShared();
    std::lock_guard lock(log.readersMutex);
    std::erase_if(log.readers, [reader](const auto& entry) { return entry.first == reader; });
    log.anyReader.store(!log.readers.empty(), std::memory_order_release);
}

// Runs the main-thread listeners on the calling thread, so it belongs on the main thread.
void EngineLog::DrainMainThread() {
    LogState& log = LogShared();
    // Nothing queued is the usual frame: return before the lock, and before a deque (which
    // allocates) is made.
    if (!log.queued.load(std::memory_order_acquire)) return;
    std::unique_lock lock(log.queueMutex);
    std::deque<Entry> pending;
    // The queue is taken whole and the lock released before any listener runs, so other threads
    // can go on logging meanwhile; what they add waits for the next call.
    pending.swap(log.queue);
    log.queued.store(false, std::memory_order_relaxed);
    lock.unlock();
    for (const Entry& entry : pending) log.mainThread.Invoke(entry.message, entry.stackTrace, entry.type);
}

bool EngineLog::HasQueuedForMainThread() { return LogShared().queued.load(std::memory_order_acquire); }

bool EngineLog::SetStderrLevel(std::string_view level) {
    int rank = RankOfLevel(level);
    if (rank < 0) return false;
    LogShared().stderrRank = rank;
    return true;
}

// A level set as "all" reads back as "log", since both have rank 1.
std::string_view EngineLog::StderrLevel() {
    switch (LogShared().stderrRank.load()) {
        case 4: return "none";
        case 3: return "error";
        case 1: return "log";
        default: return "warning";
    }
}

}  // namespace engine
