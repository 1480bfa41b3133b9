#pragma once
// The engine's log: every part of the client writes here with one of five
// types. Listeners come in two kinds: those that run on whichever thread
// wrote (they must be thread-safe) and those that run on the main thread
// (entries written elsewhere wait until the frame loop drains them).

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

    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});
    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void Warning(std::string_view message) { Write(LogType::Warning, message); }
    static void Error(std::string_view message) { Write(LogType::Error, message); }
    static void Assert(std::string_view message) { Write(LogType::Assert, message); }
    // "<type>: <what>", as a managed runtime names an exception.
    static void Exception(const std::exception& error);
    static void Exception(std::exception_ptr error);

    // The output switch: while off, entries are dropped before any listener.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Delivers to the main-thread listeners what other threads wrote since
    // the last drain, in the order written. Called once a frame.
    static void DrainMainThread();

    // The stderr copy shows entries at or above a level: "none", "error"
    // (errors, asserts, exceptions), "warning" or "log". GAME_LOG_LEVEL sets
    // the starting level; the default is "warning". False for an unknown name.
    static bool SetStderrLevel(std::string_view level);
};

}  // namespace engine
