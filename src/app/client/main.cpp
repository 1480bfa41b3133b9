// The headless client's main job: load every registered config table from the packaged data, as
// the login does, and report what each one cost; with --login, then log in to the loopback game
// server and print the player the models were filled with.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "ClientScreen.h"
#include "ClientStartup.h"
#include "LoopbackLogin.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "engine/Application.h"
#include "engine/FrameLoop.h"

namespace {

// Exit statuses, as the README lists them.
constexpr int kOk = 0;
constexpr int kFailed = 1;  // a table did not load, or the login did not finish in time
constexpr int kUsage = 2;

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

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The headless client: reloads every config table of a packaged data folder and, with --login, "
                 "logs in to a loopback game server it starts itself."};
    std::string data = ClientStartup::DefaultDataDir(argv[0]);
    std::string persistent;
    bool login = false;
    app.add_option("--data", data, "packaged data folder to read (default: the build's own <build>/data)")->type_name("FOLDER");
    app.add_option("--persistent", persistent,
                   "folder for the player's data: credentials, device id, settings (default: $GAME_PERSISTENT_DIR, "
                   "else $XDG_DATA_HOME/match-client, else ~/.local/share/match-client)")
        ->type_name("FOLDER");
    app.add_flag("--login", login, "after the tables, log in to the loopback server and print the player");
    ClientScreen::Options show;
    app.add_flag("--window", show.window, "run the login road in a window a person can click through");
    app.add_option("--screenshot", show.screenshotDir,
                   "save a PNG of every screen and window the login road passes through into FOLDER, named by id")
        ->type_name("FOLDER");
    app.footer("Exit status: 0 done; 1 a table did not load or the login did not finish within 10 s; 2 usage error.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return kOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "client: %s\nRun 'client --help' for the options.\n", e.what());
        return kUsage;
    }

    // Showing the run means showing the main job, which is the login road.
    if (show.any()) login = true;

    engine::FrameLoop loop;
    ClientStartup::Start(data, persistent);
    int status = kOk;
    if (!reloadTables()) {
        status = kFailed;
    } else if (login) {
        // The screens are shown (or saved) only when asked; the headless run stays the default.
        ClientScreen screen;
        if (!screen.Start(show, data)) {
            status = kFailed;
        } else {
            const bool finished = RunLoopbackLogin(
                loop,
                [&] {
                    screen.Frame();
                    std::this_thread::sleep_for(std::chrono::milliseconds(16));
                },
                [&] {
                    screen.Capture("login");
                    screen.HoldUntilClosed();
                });
            status = finished ? kOk : kFailed;
        }
    }
    ClientStartup::Stop();
    return status;
}
