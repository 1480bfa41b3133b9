/*
 * Carries engine messages and direct calls to a file and to the screen through two static lists.
 * Start hooks HandleLog into the engine's log, which filters by level and feeds the same Log and
 * Show that other code calls. Log queues entries in mWriteTxt, which WriteLog drains to the file;
 * Show fills mLines, which OnGUI draws. Each list has its own mutex, and a third guards the
 * instance pointer and its flag.
 */
#include "foundation/OutLog.h"

#include <algorithm>
#include <filesystem>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Gui.h"
#include "engine/LogTraceReaders.h"
#include "engine/SceneObject.h"
#include "engine/StackTrace.h"

// Maps case by case because LogLevel is ordered for comparison: Exception, Assert and Error all
// lie above Warning, so "level > LogLevel::Warning" selects these three.
OutLog::LogLevel OutLog::LogType2Level(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error: return LogLevel::Error;
        case engine::LogType::Assert: return LogLevel::Assert;
        case engine::LogType::Warning: return LogLevel::Warning;
        case engine::LogType::Log: return LogLevel::Log;
        case engine::LogType::Exception: return LogLevel::Exception;
    }
    // A value outside the listed cases gets the lowest level, so it passes the filter only while
    // m_logLevel is Log.
    return LogLevel::Log;
}

std::string OutLog::join(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += ',';
        out += parts[i];
    }
    return out;
}

void OutLog::Log(std::string_view text) {
    std::string line;
    {
        // mInstance is set whenever mInitialized is true, so reading m_attachTime needs no null
        // check. The lock is released before writeLock_ is taken.
        std::lock_guard lock(instanceLock_);
        if (!mInitialized) return;
        if (mInstance->m_attachTime) line = engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss.fff ");
    }
    line += text;
    std::lock_guard lock(writeLock_);
    mWriteTxt.push_back(std::move(line));
}

void OutLog::Log(const std::vector<std::string>& parts) { Log(join(parts)); }

void OutLog::Show(std::string_view text) {
    {
        std::lock_guard lock(instanceLock_);
        if (!mInitialized) return;
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at line feeds: "a\nb" gives two lines, and an empty text still gives one empty line.
    for (std::size_t at; (at = text.find('\n', start)) != std::string_view::npos; start = at + 1)
        lines.emplace_back(text.substr(start, at - start));
    lines.emplace_back(text.substr(start));

    std::lock_guard lock(linesLock_);
    const int current = static_cast<int>(mLines.size());
    // The extra one is the blank line that separates this text from the previous one.
    const int needed = static_cast<int>(lines.size()) + (mLines.empty() ? 0 : 1);
    if (needed > SHOW_LINE_NUM - current) {
        // With 28 lines held and a text of 3, needed is 4 and drop is 4 + 28 - 30 = 2, which
        // leaves 26 + 1 + 3 = 30. The minimum keeps the erase within the lines held when the text
        // alone exceeds the limit.
        const int drop = std::min(current, needed + current - SHOW_LINE_NUM);
        mLines.erase(mLines.begin(), mLines.begin() + drop);
    }
    // A previous text that ended in a line feed left an empty last line, which already serves as
    // the separator.
    if (!mLines.empty() && !mLines.back().empty()) mLines.emplace_back();
    mLines.insert(mLines.end(), lines.begin(), lines.end());
}

void OutLog::Show(const std::vector<std::string>& parts) { Show(join(parts)); }

void OutLog::LogAndShow(const std::vector<std::string>& parts) {
    {
        std::lock_guard lock(instanceLock_);
        if (!mInitialized) return;
    }
    const std::string text = join(parts);
    Log(text);
    Show(text);
}

// The text and its frames form one string, so the file gets a single entry with one time stamp,
// while Show splits it into lines.
void OutLog::LogWithStackTrace(std::string_view text) {
    std::string out(text);
    for (const engine::StackTrace::Frame& frame : engine::StackTrace::Capture()) out += "\n    " + engine::StackTrace::FrameText(frame);
    Log(out);
    Show(out);
}

void OutLog::OnEnable() {
    // The callback captures this, and the same pointer is the key by which OnDisable removes it.
    engine::Gui::Add(this, [this] { OnGUI(); });
}

void OutLog::OnDisable() { engine::Gui::Remove(this); }

void OutLog::OnGUI() {
    // Tested before m_logOnScreen, so the button works even while the text is hidden.
    if (m_enableDebugBtn && engine::Gui::Layout::Button("Clear", 50)) ClearScreen();
    if (!m_logOnScreen) return;
    // A copy of the label style, so the red does not spread to other labels of the skin.
    engine::GuiStyle red = engine::Gui::skin().label;
    red.textColor = {1, 0, 0, 1};
    engine::Gui::Layout::Label(ScreenText(), &red);
}

void OutLog::ClearScreen() {
    std::lock_guard lock(linesLock_);
    mLines.clear();
}

std::vector<std::string> OutLog::ScreenLines() {
    std::lock_guard lock(linesLock_);
    // Returns a copy made under the lock, so ScreenText can walk the lines while other threads
    // call Show.
    return mLines;
}

std::string OutLog::ScreenText() {
    std::string out;
    for (const auto& line : ScreenLines()) out += line + "\n";
    return out;
}

void OutLog::ResetRun() {
    {
        std::lock_guard lock(writeLock_);
        mWriteTxt.clear();
    }
    ClearScreen();
}

// Start and OnDestroy both take their handler from here, so Remove gets the same owner and number
// as Add.
engine::EngineLog::Listener::Handler OutLog::handler() {
    return {this, 0, [this](const std::string& m, const std::string& s, engine::LogType t) { HandleLog(m, s, t); }};
}

void OutLog::Start() {
    {
        std::lock_guard lock(instanceLock_);
        if (mInstance) {
            engine::EngineLog::Warning("OutLog instance duplicated on " + gameObject().name());
            // started_ stays false, so WriteLog and OnDestroy of this duplicate return at once and
            // leave the first instance registered.
            return;
        }
    }
    const std::string path = engine::Application::persistentDataPath() + "/outLog.txt";
    std::error_code ec;
    if (m_cleanWhenStartup) std::filesystem::remove(path, ec);
    // Must be found out before the open below, which creates a missing file.
    const bool fresh = !std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0;
    m_writer.open(path, std::ios::app | std::ios::binary);
    // The UTF-8 byte order mark belongs only at the very start, so a run that appends to earlier
    // text skips it.
    if (fresh) m_writer << "\xEF\xBB\xBF";
    {
        // Published once the writer is open and before the handler is added, because Log and Show
        // drop everything until mInitialized is set.
        std::lock_guard lock(instanceLock_);
        mInstance = this;
        mInitialized = true;
    }
    started_ = true;
    engine::EngineLog::AnyThreadMessage().Add(handler());
    // Repeats HandleLog's conditions to tell whether a stack trace would be used for this type. A
    // trace on screen needs a level above Warning, so it is covered too. Change both together.
    engine::AddTraceReader(this, [](const void* reader, engine::LogType type) {
        const auto& log = *static_cast<const OutLog*>(reader);
        const LogLevel level = LogType2Level(type);
        return log.m_enableHandleLog && level >= log.m_logLevel && (level > LogLevel::Warning || log.m_logStackTrace);
    });
    engine::EngineLog::Log("log file inited.");
}

void OutLog::WriteLog() {
    if (!started_) return;
    // Held through the whole write, so calls from Update and from HandleLog cannot mix their lines
    // in the file.
    std::lock_guard lock(writeLock_);
    if (mWriteTxt.empty()) return;
    for (const auto& line : mWriteTxt) m_writer << line << '\n';
    mWriteTxt.clear();
    m_writer.flush();
}

void OutLog::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    const LogLevel level = LogType2Level(type);
    if (!m_enableHandleLog || level < m_logLevel) return;
    Log(message);
    // The trace is a separate entry with its own time stamp. Levels above Warning include it
    // whatever m_logStackTrace says.
    if (level > LogLevel::Warning || m_logStackTrace) Log(stackTrace);
    if (m_logImmediately) WriteLog();
    if (level > LogLevel::Warning && m_logOnScreen) {
        Show(message);
        if (m_logStackTraceOnScreen) Show(stackTrace);
    }
}

void OutLog::OnDestroy() {
    if (!started_) return;
    engine::EngineLog::AnyThreadMessage().Remove(handler());
    engine::RemoveTraceReader(this);
    // What the last frame queued would otherwise be lost with the writer.
    WriteLog();
    m_writer.close();
    std::lock_guard lock(instanceLock_);
    mInitialized = false;
    mInstance = nullptr;
    // Cleared last, because the final WriteLog above returns early without it.
    started_ = false;
}
