// The client's main job: its real start-up against loopback servers on this machine (the start
// window, the update check, the tables, the login endpoint, the login window with the developer
// account, the login road), printing each start-up state as it passes and then the player the
// models were filled with; then the first campaign level's battle in auto play, with its summary;
// with --tables, first a report of every config table's load.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ClientClock.h"
#include "ClientCommandLine.h"
#include "ClientScreen.h"
#include "ClientStartup.h"
#include "ClientSweep.h"
#include "ClientRun.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"
#include "engine/WebRequest.h"
#include "foundation/GlobalConstants.h"

namespace {

// Exit statuses, as the README lists them.
constexpr int kOk = 0;
constexpr int kFailed = 1;  // a table did not load, or the login or the battle did not finish in time
constexpr int kUsage = 2;
constexpr int kFindings = 3;  // the screenshot tour's check found pictures with broken parts, or the sweep its faults

bool reloadTables() {
    std::printf("config tables from %s/%s\n", CPathManager::Instance().innerRootDir.c_str(),
                CPathManager::Instance().configSaveDir.c_str());
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    std::size_t rows = 0;
    Game::ConfFact::ReloadConfig([&](const Game::ConfFact::Entry& table) {
        const auto now = Clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        const std::size_t n = table.RowCount();
        rows += n;
        std::printf("%-28s %7zu rows %9.3f ms%s\n", std::string(table.name).c_str(), n, ms,
                    *table.resLoaded ? "" : "  NOT LOADED");
    });
    const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool loaded = Game::ConfFact::ResLoaded();
    std::printf("total: %zu tables, %zu rows, %.3f ms, all loaded: %s\n", Game::ConfFact::Tables().size(), rows, total,
                loaded ? "yes" : "no");
    return loaded;
}

// Why a folder named on the command line cannot serve, or empty when it can. A packaged data
// folder holds its game-version record; a player's folder is made when missing.
std::string packagedDataProblem(const std::string& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "no such folder";
    if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / "Version.txt", ec))
        return "not a packaged data folder (it has no Version.txt)";
    return {};
}

// Why nothing can be written into the folder, or empty when a file can be made there: a folder
// the player's data cannot go to ends the run before anything starts on it.
std::string writeProblem(const std::string& folder) {
    std::string probe = folder + "/.write-check-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::string("cannot be written: ") + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string playerFolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "not a folder";
    // Made as the client makes it: it will hold credentials and settings, its user's only.
    if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return "cannot make the folder: " + ec.message();
    return writeProblem(folder);
}

extern "C" void onStopSignal(int signal) { ClientRun::Interrupt(signal); }

// Headless, SIGINT and SIGTERM end the run at the next frame, which then saves what a clean exit
// saves. Installed even where the signal came ignored (a background job of a script): a signal
// sent on purpose is still meant. At the window, SDL's own handling of SIGINT closes the window.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

// One client per player's folder: two would rewrite each other's files (the loopback authority,
// the kept player, the settings). The lock is the system's, so it ends with the process however
// the process ends; the file keeps the holder's pid to name it. Empty when the lock is held now.
std::string lockPlayerFolder(const std::string& folder) {
    const std::string file = folder + "/client.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return "cannot be locked for the run (" + file + ": " + std::strerror(errno) + ")";
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &lock) == 0) {
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            // The pid only names the holder to a second client; the lock holds without it.
        }
        return {};  // held until the process ends: the descriptor stays open
    }
    const int why = errno;
    struct flock holder {};
    holder.l_type = F_WRLCK;
    holder.l_whence = SEEK_SET;
    const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK;
    ::close(fd);
    if (why != EACCES && why != EAGAIN) return "cannot be locked for the run (" + file + ": " + std::strerror(why) + ")";
    return "is in use by another client" + (known ? " (pid " + std::to_string(holder.l_pid) + ")" : std::string());
}

}  // namespace

int main(int argc, char** argv) {
    // Each state is printed as it passes: whoever follows the run through a pipe or a file (a
    // script waiting for the login) reads it then, not at the exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ClientCommandLine line;
    line.data = ClientStartup::DefaultDataDir(argv[0]);
    const ClientCommandLine::Parsed parsed = line.Parse(argv[0], std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == ClientCommandLine::Outcome::Help) {
        std::printf("%s", parsed.text.c_str());
        return kOk;
    }
    if (parsed.outcome == ClientCommandLine::Outcome::Usage) {
        std::fprintf(stderr, "%s", parsed.text.c_str());
        return kUsage;
    }
    const std::string& data = line.data;
    const std::string& persistent = line.persistent;
    ClientRun::Options& run = line.run;
    const ClientScreen::Options& show = line.show;
    // A bad folder ends the run here, with one line naming it, before anything starts on it.
    const auto refuse = [](const char* option, const std::string& folder, const std::string& why) {
        std::fprintf(stderr, "client: %s %s: %s\n", option, folder.c_str(), why.c_str());
    };
    if (const std::string why = packagedDataProblem(data); !why.empty()) {
        refuse("--data", data, why);
        return kUsage;
    }
    if (!persistent.empty()) {
        if (const std::string why = playerFolderProblem(persistent); !why.empty()) {
            refuse("--persistent", persistent, why);
            return kUsage;
        }
    } else {
        // Not an option's value but the environment's (made when missing; the log says why not).
        const std::string chosen = engine::Application::persistentDataPath();
        if (std::error_code ec; !std::filesystem::is_directory(chosen, ec)) {
            std::fprintf(stderr, "client: the player's data folder %s is not a folder and cannot be made\n",
                         chosen.c_str());
            return kFailed;
        }
        if (const std::string why = writeProblem(chosen); !why.empty()) {
            std::fprintf(stderr, "client: the player's data folder %s %s\n", chosen.c_str(), why.c_str());
            return kFailed;
        }
    }
    {
        const std::string folder = persistent.empty() ? engine::Application::persistentDataPath() : persistent;
        if (const std::string why = lockPlayerFolder(folder); !why.empty()) {
            std::fprintf(stderr, "client: the folder %s %s\n", folder.c_str(), why.c_str());
            return kFailed;
        }
    }
    if (std::error_code ec; !run.contentDir.empty() && !std::filesystem::is_directory(run.contentDir, ec)) {
        refuse("--content", run.contentDir, "no such folder");
        return kUsage;
    }
    if (run.contentDir.empty()) {
        // The build's own content, whichever --data is read: a data folder elsewhere has no
        // content beside it, and an empty one would stall the start-up at its version check.
        const std::string built =
            (std::filesystem::path(ClientStartup::DefaultDataDir(argv[0])).parent_path() / "content").string();
        if (std::error_code ec; !std::filesystem::is_directory(built, ec)) {
            refuse("--content", built, "not given, and the build's own content folder is missing");
            return kUsage;
        }
        run.contentDir = built;
    }
    // The developer password is a setting of this machine's run, never a stored one.
    if (const char* password = std::getenv("GAME_DEV_PASSWORD")) run.password = password;

    // The steady clock, turned virtual while the battle plays.
    ClientClock clock;
    engine::FrameLoop loop(clock);
    loop.timeState().maximumDeltaTime = 1.0f / 3.0f;
    run.battleClock = &clock;
    run.interactiveBattle = show.window;
    if (!show.window) catchStopSignals();
    ClientStartup::Start(data, persistent);
    int status = kOk;
    ClientScreen screen;
    ClientSweep sweep;
    if (line.sweep) sweep.Listen();
    if (line.tables && !reloadTables()) {
        std::fprintf(stderr, "client: tables that did not load: %s\n", ClientRun::UnloadedTables().c_str());
        status = kFailed;
    } else if (!screen.Start(show, data)) {
        status = kFailed;
    } else {
        const bool finished = ClientRun::Run(
            loop, run,
            [&] {
                screen.Frame();
                // About 60 frames a second. The update fetches its files one at a time, each a few
                // frames after the last one ended (the queue's tick, the completion, the update's
                // routine), so while it runs the frames follow each other closely, and a finished
                // transfer starts the next frame at once; at the window only its picture keeps the pace.
                const auto state = GlobalConstants::initializeState;
                const bool updating = state >= InitializeState::StartUpdateRes && state < InitializeState::UpdateComplete;
                if (screen.Paces()) screen.Pace(updating);
                if (!screen.Paces() || updating) engine::WebRequest::WaitForCompletions(updating ? 1 : 16);
            },
            [&] {
                screen.AwaitResult();
                ClientRun::ReturnHome(loop, [&] { screen.Frame(); });
                screen.Tour(&clock);
                if (line.sweep) sweep.Run(loop, clock);
                screen.AtEnd();
            });
        status = finished ? kOk : kFailed;
        if (status == kOk && screen.Findings() + sweep.Findings() > 0) status = kFindings;
    }
    ClientStartup::Stop();
    if (const int signal = ClientRun::Interruption()) {
        std::fprintf(stderr, "client: stopped by %s; what a clean exit keeps is saved\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
        return 128 + signal;
    }
    return status;
}
