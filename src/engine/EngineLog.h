#pragma once
// The engine's log: every part of the client writes here with one of five
// types. Listeners come in two kinds: those that run on whichever thread
// wrote (they must be thread-safe) and those that run on the main thread
// (entries written elsewhere wait until the frame loop drains them).
// An entry carries the stack of the code that wrote it, one frame a line
// (see StackTrace.h), unless the writer gives its own or the entry's type is
// switched off; nothing is captured while nobody would see it.

#include <exception>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class EngineLog {
public:
    using Listener = Event<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static Listener& MainThreadMessage();
    static Listener& AnyThreadMessage();

    // With the writer's stack.
    static void Write(LogType type, std::string_view message);
    // With the stack trace the writer gives (empty for none).
    static void Write(LogType type, std::string_view message, std::string_view stackTrace);
    static void Log(std::string_view message);
    // Whether an entry of the type would reach anyone (the stderr copy or a listener): a writer
    // whose message costs building asks first.
    static bool Wanted(LogType type);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    // "<type>: <what>", as a managed runtime names an exception.
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);

    // The output switch: while off, entries are dropped before any listener.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Whether entries of a type carry the writer's stack; every type does by default.
    static void SetStackTraceEnabled(LogType type, bool enabled);
    static bool StackTraceEnabled(LogType type);

    // Delivers to the main-thread listeners what other threads wrote since
    // the last drain, in the order written. Called once a frame.
    static void DrainMainThread();
    // Whether the next drain has anything to deliver.
    static bool HasQueuedForMainThread();

    // The stderr copy shows entries at or above a level: "none", "error"
    // (errors, asserts, exceptions), "warning" or "log". GAME_LOG_LEVEL sets
    // the starting level; the default is "warning". False for an unknown name.
    static bool SetStderrLevel(std::string_view level);
    // The level SetStderrLevel last set (or GAME_LOG_LEVEL gave), so a caller can hand it back.
    static std::string_view StderrLevel();
};

}  // namespace engine
