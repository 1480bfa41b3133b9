#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Gui.h"
#include "engine/Object.h"
#include "foundation/Hook.h"

namespace Framework::Util {

// The logging facade and, in test mode, the logging component. The facade joins its parts with "|"
// and writes them nowhere: its one effect is to create the component on the object "Logger" when
// logging is on. The component shows every engine log entry in the developer console and posts each
// error, assert and exception entry, one per frame, as a report to the error-report endpoint.
class Log : public engine::Component {
public:
    enum class LogLevel { INFO = 1, WARN = 2, ERROR = 3 };

    // One engine log entry waiting to be reported.
    struct LogPanam {
        std::string log;
        std::string stackTrace;
        engine::LogType type;
    };

    // One entry of the developer console.
    struct LogInfo {
        std::string logString;
        std::string stackTrace;
        engine::LogType logType;
        float height = 0.0f;
        // Its place among every entry added, so that a height measured outside the list's lock
        // finds its entry again.
        std::uint64_t seq = 0;
    };

    // A console line as the drawing pass shows it.
    struct ConsoleLine {
        std::string text;
        bool red;
    };

    struct Rect {
        float x, y, width, height;
    };

    // Logging is on; the start-up sets it from the configuration's test mode on its first frame.
    inline static bool ShowLog = true;
    // The console keeps at most this many entries, dropping the oldest.
    static constexpr std::size_t kMaxConsoleEntries = 10000;

    // The line goes nowhere, so its parts are never joined: a caller in a hot path pays for the
    // call alone, and a part that is costly to build can be passed as a callable returning it.
    template <class... Parts>
    static void Info(const Parts&...) {
        WriteLog(LogLevel::INFO);
    }
    template <class... Parts>
    static void Warn(const Parts&...) {
        WriteLog(LogLevel::WARN);
    }
    template <class... Parts>
    static void Error(const Parts&...) {
        WriteLog(LogLevel::ERROR);
    }

    // The parts joined with "|" between neighbours, each in its text form (a callable part by
    // what it returns).
    template <class... Parts>
    static std::string join(const Parts&... parts) {
        std::string out;
        bool first = true;
        ((out += (first ? "" : "|"), out += textOf(parts), first = false), ...);
        return out;
    }

    // The component, once found or created.
    static Log* instance() { return instance_.get(); }

    // The report text of one entry: device, server and player lines, then the time, the type in
    // brackets and the message, then the stack trace. Secrets are masked.
    static std::string PinJieLog(const LogPanam& entry);
    // The text with the values of login tokens, passwords, session ids and other credentials masked.
    static std::string Redact(std::string_view text);

    // Entries waiting to be reported, and the console's entries as the drawing pass shows them.
    std::size_t QueuedReports() const { return logQueue.size(); }
    std::vector<ConsoleLine> ConsoleLines() const;
    // The states of the header's toggles: the "ShowLog" one, then "Info", "Warn" and "Error".
    bool ConsoleOn() const { return toggle_on; }
    bool InfoOn() const { return toggle_info; }
    bool WarnOn() const { return toggle_warn; }
    bool ErrorOn() const { return toggle_error; }
    const Rect& Panel() const { return postion; }
    const std::string& OutPath() const { return outpath; }

    // PlayerModel.Instance.SdkId and PlayerModel.Instance.ID of the player state.
    inline static Hook<std::string()> PlayerSdkId{"PlayerModel.Instance.SdkId"};
    inline static Hook<std::int64_t()> PlayerId{"PlayerModel.Instance.ID"};

    static void ResetRun() { instance_.reset(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void WriteLog(LogLevel level);
    // The console, in the immediate-mode pass.
    void OnGUI();
    static ConsoleLine lineOf(const LogInfo& entry);
    void logCallback(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    void SwitchLog();
    void Post(const LogPanam& entry);
    void SaveLog();
    void SaveLogError();
    void save(bool errorsOnly);

    template <class T>
    static std::string textOf(const T& v) {
        if constexpr (std::is_invocable_v<const T&>)
            return textOf(v());
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(v));
        else
            return engine::Format("{0}", v);
    }

    std::deque<LogPanam> logQueue;
    mutable std::mutex messagesLock_;  // HandleLog runs on whichever thread logged
    std::deque<LogInfo> messages;
    std::uint64_t appended = 0;  // entries ever added to `messages`
    engine::GuiStyle textStyle;
    bool textStyleBuilt = false;
    Rect postion{100.0f, 30.0f, 400.0f, 0.0f};
    bool toggle_info = true, toggle_warn = true, toggle_error = true, toggle_on = false;
    float scrollPosition[2]{0.0f, 0.0f};
    std::string outpath;
    float contentHeight = 0.0f;
    bool followNewLine = false;

    inline static engine::WeakRef<Log> instance_;
};

}  // namespace Framework::Util

// The editor-only log: records nothing on the device.
class EditorLog {
public:
    static constexpr std::string_view LogHeadColor = "#00AA00FF";
    template <class... Args>
    static void Log(const Args&...) {}
};
