// The headless client's main job: load every registered config table from the packaged sample
// data, as the login does, and report what each one cost; with --login, then log in to the
// loopback game server and print the player the models were filled with.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "assets/AssetLayer.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "engine/Application.h"
#include "ClientScreen.h"
#include "LoopbackLogin.h"

namespace {

std::string defaultDataDir(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    // The executable sits in <build>/src/app/, the packed data in <build>/data/.
    return (exe.parent_path().parent_path().parent_path() / "data").lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string data = defaultDataDir(argv[0]);
    std::string persistent;
    bool login = false;
    ClientScreen::Options show;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--login") == 0) login = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--data") == 0) data = argv[++i];
        else if (i + 1 < argc && std::strcmp(argv[i], "--persistent") == 0) persistent = argv[++i];
        else if (std::strcmp(argv[i], "--window") == 0) show.window = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--screenshot") == 0) show.screenshotDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: client [--data <packaged data folder>] [--persistent <folder>] [--login] [--window]"
                                 " [--screenshot <folder>]\n");
            return 2;
        }
    }
    // Showing the run means showing the main job, which is the login road.
    if (show.any()) login = true;
    if (persistent.empty()) persistent = data + "/../persistent";
    CPathManager::Instance().InitPath(persistent, data);
    // Views, sprites, sounds and effects load from the packed archives of the data folder.
    AssetLayer::Start();
    std::printf("config tables from %s/%s\n", data.c_str(), CPathManager::Instance().configSaveDir.c_str());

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
    if (!loaded) return 1;
    if (!login) return 0;
    std::filesystem::create_directories(persistent);
    engine::Application::SetPersistentDataPath(persistent);
    // The screens are shown (or saved) only when asked; the headless run stays the default.
    ClientScreen screen;
    if (!screen.Start(show, data)) return 1;
    return RunLoopbackLogin([&] { screen.Frame(); }, [&] {
        screen.Capture("login");
        screen.HoldUntilClosed();
    });
}
