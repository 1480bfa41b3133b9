#pragma once
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineLog.h"

// Copies the engine's log, time-stamped, into "/outLog.txt" of the persistent data folder, and keeps
// the serious entries as screen lines. Works only while a scene object carries the component; the
// static calls do nothing before it starts or after it goes.
class OutLog : public engine::Component {
public:
    // reflect enum OutLog::LogLevel
    enum class LogLevel { Log = 0, Warning = 1, Exception = 2, Assert = 3, Error = 4 };

    static constexpr int SHOW_LINE_NUM = 30;

    LogLevel m_logLevel = LogLevel::Log;
    bool m_enableHandleLog = true;
    bool m_cleanWhenStartup = true;
    bool m_attachTime = true;
    bool m_logStackTrace = false;
    bool m_logStackTraceOnScreen = false;
    bool m_logImmediately = false;
    bool m_logOnScreen = false;
    bool m_enableDebugBtn = false;

    // Any thread.
    static void Log(std::string_view text);
    static void Log(const std::vector<std::string>& parts);
    static void Show(std::string_view text);
    static void Show(const std::vector<std::string>& parts);
    static void LogAndShow(const std::vector<std::string>& parts);
    // The text followed by the calling frames ("\n    name() (at file:offset)"), logged and shown.
    // A release build carries no line table, so the place in the file is the code offset.
    static void LogWithStackTrace(std::string_view text);
    static void ClearScreen();
    static LogLevel LogType2Level(engine::LogType type);

    static std::vector<std::string> ScreenLines();
    // The screen lines as the label shows them, each followed by a line feed.
    static std::string ScreenText();
    // Forgets the queued and screen lines, for a new engine run (tests, tools).
    static void ResetRun();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override { WriteLog(); }
    void OnDestroy() override;

private:
    // The "Clear" button and the red screen lines, in the immediate-mode pass.
    void OnGUI();
    static std::string join(const std::vector<std::string>& parts);
    void WriteLog();
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    engine::EngineLog::Listener::Handler handler();

    std::ofstream m_writer;
    bool started_ = false;

    inline static std::mutex instanceLock_;
    inline static bool mInitialized = false;
    inline static OutLog* mInstance = nullptr;
    inline static std::mutex linesLock_;
    inline static std::vector<std::string> mLines;
    inline static std::mutex writeLock_;
    inline static std::vector<std::string> mWriteTxt;
};
