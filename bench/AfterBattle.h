#pragma once
// What the benchmarks of the screens and windows share: the client's main job up to its home
// screen after the battle (start-up, login and the first campaign level against the loopback
// servers, then the way home with the HUD), with the benchmarks run there while the servers still
// stand; and the screenshot tour's stops, opened and closed as the tour does, without pictures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/client/ClientClock.h"
#include "app/client/ClientRun.h"
#include "app/client/ClientStartup.h"
#include "engine/FrameLoop.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "features/ViewTour.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"

namespace bench {

// Runs `body` on the home screen the main job shows after its battle; its status is the program's.
// `adjust` may change the run's options first (a loopback server's road of the benchmark's own).
inline int AfterBattle(const std::string& name, const std::function<int(engine::FrameLoop&, ClientClock&)>& body,
                       const std::function<void(ClientRun::Options&)>& adjust = {}) {
    const std::string binary = GAME_BENCH_BINARY_DIR;
    const std::string data = binary + "/data";
    const std::filesystem::path persistent = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(persistent);
    ClientClock clock;
    engine::FrameLoop loop(clock);
    loop.timeState().maximumDeltaTime = 1.0f / 3.0f;
    ClientStartup::Start(data, persistent.string());
    engine::FontLibrary::Open();
    engine::SpriteRegistry::Instance().LoadIconSets(data + "/art");
    int status = 1;
    bool ran = false;
    ClientRun::Options options;
    options.battleClock = &clock;
    options.contentDir = binary + "/content";
    options.timeoutSeconds = 3600.0;
    if (adjust) adjust(options);
    const auto yield = [] { std::this_thread::yield(); };
    ClientRun::Run(loop, options, yield, [&] {
        ran = true;
        ClientRun::ReturnHome(loop, yield);
        status = body(loop, clock);
    });
    if (!ran) std::fprintf(stderr, "the main job's battle did not end with its answer\n");
    ClientStartup::Stop();
    engine::FontLibrary::Close();
    return ran ? status : 1;
}

// Frames at 60 a second of the real clock, as the tour gives a stop: the timeouts and tweens a
// view waits for are in seconds.
inline void PacedFrames(engine::FrameLoop& loop, int n) {
    for (int i = 0; i < n; ++i) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        loop.RunFrame();
        std::this_thread::sleep_until(next);
    }
}

inline const ViewTour::Stop* FindStop(const std::string& className) {
    for (const ViewTour::Stop& stop : ViewTour::Stops())
        if (stop.className == className) return &stop;
    return nullptr;
}

// Whether the view of a registry id (a window or a screen) is open.
inline bool ViewOpen(int id) {
    return (UITwoManager::Navigator && UITwoManager::HasWindow(id) && UITwoManager::IsOpen(id)) ||
           (UIOneManager::Navigator && UIOneManager::HasWindow(id) && UIOneManager::IsOpen(id));
}

}  // namespace bench
