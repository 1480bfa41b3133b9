#include "foundation/Log.h"

// The standard regex trips a false maybe-uninitialized warning of this compiler under the sanitizers.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <algorithm>
#include <regex>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/LogTraceReaders.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/WebRequest.h"
#include "foundation/DeviceInfo.h"
#include "foundation/FileHelper.h"
#include "foundation/GameConfigManager.h"
#include "foundation/GlobalConstants.h"

namespace Framework::Util {
namespace {

engine::Routine postReport(std::shared_ptr<engine::WebRequest> request) {
    request->Send();
    // A named wait holding a plain pointer: the compiler mishandles temporaries with non-trivial
    // destructors inside co_await, and the routine's own parameter keeps the request alive.
    engine::WebRequest* sent = request.get();
    engine::WaitUntil done{[sent] { return sent->isDone(); }};
    co_await done;
    // A failed post is neither queued again nor reported as an error: an error entry would make
    // another report, and a dead endpoint would loop.
    if (request->result() != engine::WebResult::Success || request->responseCode() >= 400)
        engine::EngineLog::Warning("error report not sent: " + request->error());
}

}  // namespace

void Log::WriteLog(LogLevel) {
    if (!ShowLog || instance_) return;
    if (auto* found = engine::SceneObject::Find("Logger")) {
        instance_ = found->GetComponent<Log>();
        if (instance_) return;
    }
    auto* object = engine::SceneObject::Create("Logger");
    instance_ = object->AddComponent<Log>();
}

void Log::Awake() {
    engine::EngineLog::MainThreadMessage() += engine::EngineLog::Listener::Handler(this, &Log::logCallback);
    outpath = engine::Application::persistentDataPath() + "/outLog.txt";
    postion.height = static_cast<float>(engine::Screen::height()) - 40.0f;
    engine::EngineLog::AnyThreadMessage() += engine::EngineLog::Listener::Handler(this, &Log::HandleLog);
    // The console shows an error's stack and the report posts the stacks of the serious entries.
    engine::AddTraceReader(this, [](const void*, engine::LogType type) {
        return type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception;
    });
    SwitchLog();
}

void Log::OnEnable() {
    engine::Gui::Add(this, [this] { OnGUI(); });
}

void Log::OnDisable() { engine::Gui::Remove(this); }

void Log::OnGUI() {
    using engine::Gui;
    if (!ShowLog) return;
    const float w = postion.width, h = postion.height;
    Gui::BeginGroup({postion.x, postion.y, w, h});
    Gui::Box({0, -20, 80, 20});
    toggle_on = Gui::Toggle({2, -20, 78, 20}, toggle_on, "ShowLog");
    if (!toggle_on) return Gui::EndGroup();
    if (!textStyleBuilt) {
        textStyle = Gui::skin().box;
        textStyle.fontSize = 18;
        textStyle.wordWrap = true;
        textStyle.alignment = engine::TextAnchor::MiddleLeft;
        textStyleBuilt = true;
    }
    Gui::Box({0, 0, w, h});
    Gui::Box({5, 5, w - 10, 30});
    // The three keep their states; the list shows every entry whatever they say.
    toggle_info = Gui::Toggle({30, 10, 60, 30}, toggle_info, "Info");
    toggle_warn = Gui::Toggle({100, 10, 60, 30}, toggle_warn, "Warn");
    toggle_error = Gui::Toggle({170, 10, 60, 30}, toggle_error, "Error");
    const engine::Vector2 scrolled = Gui::BeginScrollView({5, 40, w - 10, h - 45}, {scrollPosition[0], scrollPosition[1]}, {0, 0, w - 28, contentHeight});
    scrollPosition[0] = scrolled.x;
    scrollPosition[1] = scrolled.y;
    contentHeight = 0;
    engine::GuiStyle red = textStyle, white = textStyle;
    red.textColor = {1, 0, 0, 1};
    white.textColor = engine::Color::white();
    // Measured and drawn outside the lock: setting a text may write to the engine's log, whose
    // entries come back here through HandleLog.
    struct Shown {
        ConsoleLine line;
        float height;
        std::uint64_t seq;
    };
    std::vector<Shown> shown;
    {
        std::lock_guard lock(messagesLock_);
        shown.reserve(messages.size());
        for (const LogInfo& m : messages) shown.push_back({lineOf(m), m.height, m.seq});
    }
    std::vector<const Shown*> measured;
    for (Shown& m : shown) {
        if (m.height == 0.0f) {
            m.height = Gui::CalcHeight(textStyle, m.line.text, w - 20);
            measured.push_back(&m);
        }
        Gui::Box({5, 45 + contentHeight, w - 10, m.height}, m.line.text, m.line.red ? &red : &white);
        contentHeight += m.height + 2;
    }
    if (!measured.empty()) {
        // Entries removed meanwhile take their heights with them; the rest stand in the order added.
        std::lock_guard lock(messagesLock_);
        for (const Shown* m : measured) {
            const auto at = std::lower_bound(messages.begin(), messages.end(), m->seq, [](const LogInfo& e, std::uint64_t seq) { return e.seq < seq; });
            if (at != messages.end() && at->seq == m->seq) at->height = m->height;
        }
    }
    Gui::EndScrollView();
    Gui::EndGroup();
}

void Log::OnDestroy() {
    engine::EngineLog::MainThreadMessage() -= engine::EngineLog::Listener::Handler(this, &Log::logCallback);
    engine::EngineLog::AnyThreadMessage() -= engine::EngineLog::Listener::Handler(this, &Log::HandleLog);
    engine::RemoveTraceReader(this);
}

void Log::SwitchLog() {
    if (!FileHelper::Exists(FileHelper::GetPersistentDataPath("log.txt"))) return;
    auto& config = GameConfigManager::Instance();
    config.TestPattern = true;
    config.CrashReportDebugMode = true;
    engine::EngineLog::SetEnabled(true);
}

void Log::logCallback(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    logQueue.push_back(LogPanam{message, stackTrace, type});
}

void Log::Update() {
    if (logQueue.empty()) return;
    LogPanam entry = std::move(logQueue.front());
    logQueue.pop_front();
    if (entry.type == engine::LogType::Warning || entry.type == engine::LogType::Log) return;
    Post(entry);
}

void Log::Post(const LogPanam& entry) {
    const std::string& base = GlobalConstants::ErrorReportUrl;
    if (base.empty()) return;  // no endpoint configured: reports stay on the device
    std::string url = base;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += "/SdkForward/client/errorlog";
    // Plain text, sent as the endpoint expects it, under a JSON content type.
    StartCoroutine(postReport(engine::WebRequest::Post(url, PinJieLog(entry), "application/json")));
}

std::string Log::PinJieLog(const LogPanam& entry) {
    const std::string time = engine::DateTime::Now().ToString();
    std::string s;
    s += "设备型号 : " + DeviceInfo::deviceModel() + "\n";
    s += "操作系统名称和版本 : " + DeviceInfo::operatingSystem() + "\n";
    s += "玩家设备的唯一标识 : " + DeviceInfo::GetMacAddress() + "\n";
    s += "ServerName : " + GlobalConstants::ServerName + "\n";
    s += "SdkUID : " + PlayerSdkId() + "\n";
    s += engine::Format("PlayerID : {0}", PlayerId()) + "\n";
    s += time + " [" + engine::LogTypeName(entry.type) + " ]" + Redact(entry.log) + "\n";
    s += Redact(entry.stackTrace) + "\n";
    return s;
}

std::string Log::Redact(std::string_view text) {
    static const std::regex credential(
        R"(((?:access_?|refresh_?|login_?|auth_?|session_?)?(?:token|password|passwd|pwd|secret|session_?id|sid|ticket|authorization)\s*["']?\s*[:=]\s*["']?)([^\s"'&,;|]+))",
        std::regex::icase);
    static const std::regex bearer(R"((bearer\s+)([^\s"',;|]+))", std::regex::icase);
    std::string out = std::regex_replace(std::string(text), credential, "$1***");
    return std::regex_replace(out, bearer, "$1***");
}

void Log::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (!ShowLog) return;
    std::lock_guard lock(messagesLock_);
    messages.push_back(LogInfo{message, stackTrace, type, 0.0f, ++appended});
    if (messages.size() > kMaxConsoleEntries) messages.pop_front();
    if (followNewLine) {
        scrollPosition[0] = 0.0f;
        scrollPosition[1] = contentHeight;
    }
}

Log::ConsoleLine Log::lineOf(const LogInfo& m) {
    const bool error = m.logType == engine::LogType::Error;
    return {error ? m.logString + "\n" + m.stackTrace : m.logString, error};
}

std::vector<Log::ConsoleLine> Log::ConsoleLines() const {
    std::lock_guard lock(messagesLock_);
    std::vector<ConsoleLine> lines;
    lines.reserve(messages.size());
    for (const auto& m : messages) lines.push_back(lineOf(m));
    return lines;
}

void Log::SaveLog() { save(false); }
void Log::SaveLogError() { save(true); }

void Log::save(bool errorsOnly) {
    std::deque<LogInfo> snapshot;
    {
        std::lock_guard lock(messagesLock_);
        snapshot = messages;
    }
    for (const auto& entry : snapshot) {
        if (errorsOnly && entry.logType != engine::LogType::Error) continue;
        FileHelper::WriteLinesText(outpath, {entry.logString}, FileMode::Append);
        std::lock_guard lock(messagesLock_);
        for (auto it = messages.begin(); it != messages.end(); ++it)
            if (it->logString == entry.logString && it->logType == entry.logType) {
                messages.erase(it);
                break;
            }
    }
}

}  // namespace Framework::Util
