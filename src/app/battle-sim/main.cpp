// The battle simulator: runs N headless battles of a sample level with a sample team in automatic
// play and prints wins, losses, the win rate as the test window shows it, battles and moves a second.
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "BattleSim.h"
#include "BattleSimCommandLine.h"
#include "battle/flow/LayerStack.h"
#include "engine/EngineLog.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFailed = 1;  // the tables did not load, a battle log could not be written, a battle did not end
constexpr int kUsage = 2;

std::atomic<bool> stopRequested{false};
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int signal) {
    stopSignal = signal;
    stopRequested.store(true, std::memory_order_relaxed);
}

// The run ends at the next frame, so that what it made is removed on the way out.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// A folder of this run only: the simulator keeps nothing of the player's.
std::string scratchDir() {
    std::error_code ec;
    auto dir = fs::temp_directory_path(ec) / ("battle-sim-" + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    return dir.string();
}

// Makes the folder the battle logs go to; on failure, why, with what it made on the way removed.
std::string makeLogFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::exists(folder, ec)) return fs::is_directory(folder, ec) ? std::string() : "not a folder";
    fs::path top = fs::absolute(folder, ec);
    while (top.has_parent_path() && top.parent_path() != top && !fs::exists(top.parent_path(), ec)) top = top.parent_path();
    if (fs::create_directories(folder, ec) || !ec) return {};
    const std::string why = "cannot make the folder: " + ec.message();
    fs::remove_all(top, ec);
    return why;
}

// The engine log of the layers' start and stop, held back from stderr: a data folder that does
// not load would otherwise print an error, with its stack, for every table it lacks, and the
// reason would be lost above them. What was held is shown, as stderr would have shown it, only
// when asked; after a start that failed only its first error stands before the reason.
class HeldLog {
public:
    HeldLog() : level_(engine::EngineLog::StderrLevel()) {
        engine::EngineLog::SetStderrLevel("none");
        engine::EngineLog::AnyThreadMessage().Add(listener_);
    }
    ~HeldLog() { Release(false); }
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;

    // Hands stderr back; `show` first writes what was held at or above its level.
    void Release(bool show) {
        if (released_) return;
        released_ = true;
        engine::EngineLog::AnyThreadMessage().Remove(listener_);
        engine::EngineLog::SetStderrLevel(level_);
        std::lock_guard lock(mutex_);
        if (show)
            for (const auto& [type, message] : held_)
                if (rank(type) >= rank(level_)) std::fprintf(stderr, "[%s] %s\n", engine::LogTypeName(type), message.c_str());
        held_.clear();
    }
    std::string FirstError() {
        std::lock_guard lock(mutex_);
        for (const auto& [type, message] : held_)
            if (rank(type) == kErrorRank) return message;
        return {};
    }

private:
    static constexpr int kErrorRank = 3;
    static int rank(engine::LogType type) {
        switch (type) {
            case engine::LogType::Log: return 1;
            case engine::LogType::Warning: return 2;
            default: return kErrorRank;
        }
    }
    static int rank(std::string_view level) {
        return level == "none" ? 4 : level == "error" ? 3 : level == "warning" ? 2 : 1;
    }
    void heard(const std::string& message, const std::string&, engine::LogType type) {
        std::lock_guard lock(mutex_);
        held_.emplace_back(type, message);
    }

    std::string level_;
    bool released_ = false;
    std::mutex mutex_;
    std::vector<std::pair<engine::LogType, std::string>> held_;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> listener_{this, &HeldLog::heard};
};

}  // namespace

int main(int argc, char** argv) {
    BattleSimCommandLine line;
    line.data = LayerStack::DefaultDataDir(argv[0]);
    const BattleSimCommandLine::Parsed parsed = line.Parse(argv[0], std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == BattleSimCommandLine::Outcome::Help) {
        std::printf("%s", parsed.text.c_str());
        return kOk;
    }
    if (parsed.outcome == BattleSimCommandLine::Outcome::Usage) {
        std::fprintf(stderr, "%s", parsed.text.c_str());
        return kUsage;
    }
    BattleSimOptions& options = line.options;
    const std::string& data = line.data;
    if (!options.logDir.empty()) {
        if (const std::string why = makeLogFolder(options.logDir); !why.empty()) {
            std::fprintf(stderr, "battle-sim: --log %s: %s\n", options.logDir.c_str(), why.c_str());
            return kUsage;
        }
    }

    catchStopSignals();
    options.stop = &stopRequested;
    const std::string scratch = scratchDir();
    int status = kOk;
    // The run's last line on stderr, written once the layers have stopped.
    std::string closing;
    auto held = std::make_unique<HeldLog>();
    const bool started = BattleSim::Start(data, scratch);
    if (!started) {
        if (const std::string first = held->FirstError(); !first.empty())
            std::fprintf(stderr, "battle-sim: the first error: %s\n", first.c_str());
        closing = "the config tables in " + data + " did not load";
        status = kFailed;
    } else {
        held->Release(true);
        held.reset();
        if (std::string reason; !BattleSim::Check(options, reason)) {
            closing = reason;
            status = kUsage;
        } else {
            const BattleSimSummary summary = BattleSim::Run(options, std::cout, [](std::int32_t done, std::int32_t asked) {
                std::fprintf(stderr, "battle-sim: %d of %d battles\n", done, asked);
            });
            if (!summary.stopped) std::cout << summary.Text() << std::flush;
            closing = summary.Failure(options);
            if (!closing.empty()) status = kFailed;
        }
        held = std::make_unique<HeldLog>();
    }
    BattleSim::Stop();
    // What the stop says after a good start is shown; after a failed one it only repeats the lack.
    held->Release(started);
    held.reset();
    std::error_code ec;
    fs::remove_all(scratch, ec);
    if (!closing.empty()) std::fprintf(stderr, "battle-sim: %s\n", closing.c_str());
    if (stopRequested.load()) {
        std::fprintf(stderr, "battle-sim: stopped by %s\n", stopSignal == SIGINT ? "SIGINT" : "SIGTERM");
        // As a shell reports a program its signal ended, and as the client ends on one.
        return 128 + stopSignal;
    }
    return status;
}
