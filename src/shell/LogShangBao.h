#pragma once
#include <string>
#include <string_view>

#include "engine/EngineLog.h"
#include "engine/Format.h"

// Formatted log lines, assertions, and the clean-up of the client's daily log files
// ("allLog_<year>_<month>_<day>.log" in the persistent data folder).
class LogShangBao {
public:
    template <class... Args>
    static void log(std::string_view format, const Args&... args) {
        engine::EngineLog::Log(engine::Format(format, args...));
    }
    template <class... Args>
    static void warn(std::string_view format, const Args&... args) {
        engine::EngineLog::Warning(engine::Format(format, args...));
    }
    template <class... Args>
    static void error(std::string_view format, const Args&... args) {
        engine::EngineLog::Error(engine::Format(format, args...));
    }

    static void assert_(bool) {}
    static void assert_(bool, std::string_view) {}
    // Writes "assert failed! " and the text at error level when the condition is false; a debugger
    // pause is asked for with `pauseOnFail` (a no-op without one attached).
    static void assert_(bool condition, std::string_view assertString, bool pauseOnFail);

    // The file name of a day's log.
    static std::string LogFileName(int year, int month, int day);
    // Keeps today's and yesterday's log files (by the device clock) and deletes the older daily
    // logs; other files of the folder are not the client's logs and stay.
    static void InitLogCallback();
    static void logCallback(const std::string&, const std::string&, engine::LogType) {}
};
