// The battle screen's frame at 1080 x 1920, as the main job shows it at the first operate turn of
// the first campaign level: the scene renderer walking, sorting, laying out and drawing the whole
// screen, against the very draw calls that frame issues to SDL, recorded once and issued straight
// again (no walk, no sort, no layout, textures and text runs already made). Then the same frame in
// a window (SDL's dummy video driver where no display is). The client runs its start-up and login
// against its loopback servers; the benchmarks run while the battle waits on its first turn.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchMain.h"
#include "DirectSdl.h"
#include "app/client/ClientClock.h"
#include "app/client/ClientRun.h"
#include "app/client/ClientStartup.h"
#include "engine/Canvas.h"
#include "engine/DrawCalls.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "ui/NotificationManager.h"

using namespace engine;

namespace {

RenderTexture& Target() {
    static RenderTexture target(Screen::width(), Screen::height());
    return target;
}

// The frame's calls, recorded from one frame of the renderer into the same target.
const std::vector<DrawCall>& Calls() {
    static const std::vector<DrawCall> calls = bench::RecordFrame(Target());
    return calls;
}

void Frames(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BattleScreenFrame_SceneRenderer(benchmark::State& state) {
    RenderTexture& target = Target();
    Calls();
    for (auto _ : state) {
        Canvas::ForceUpdateCanvases();
        SceneRenderer::RenderScreen(target);
        benchmark::DoNotOptimize(target.renderer());
    }
    Frames(state);
    state.counters["pixel"] = target.GetPixel(540, 960).r;
}

void BM_BattleScreenFrame_DirectSdl(benchmark::State& state) {
    RenderTexture& target = Target();
    const std::vector<DrawCall>& calls = Calls();
    for (auto _ : state) {
        bench::Issue(target.renderer(), calls);
        benchmark::DoNotOptimize(target.renderer());
    }
    Frames(state);
    state.counters["pixel"] = target.GetPixel(540, 960).r;
    state.counters["calls"] = static_cast<double>(calls.size());
}

void BM_BattleScreenFrame_Window(benchmark::State& state) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::unique_ptr<GameWindow> window;
    try {
        window = std::make_unique<GameWindow>("bench", Screen::width(), Screen::height(), 0.45f);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state) {
        window->PumpEvents();
        Canvas::ForceUpdateCanvases();
        window->Present();
    }
    Frames(state);
}

BENCHMARK(BM_BattleScreenFrame_SceneRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleScreenFrame_DirectSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleScreenFrame_Window)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string binary = GAME_BENCH_BINARY_DIR;
    const std::string data = binary + "/data";
    const std::filesystem::path persistent = std::filesystem::temp_directory_path() / "bench_battle_screen";
    std::filesystem::create_directories(persistent);
    ClientClock clock;
    FrameLoop loop(clock);
    ClientStartup::Start(data, persistent.string());
    FontLibrary::Open();
    SpriteRegistry::Instance().LoadIconSets(data + "/art");
    bench::RatioReporter reporter("BM_BattleScreenFrame_SceneRenderer", "battle screen frame",
                                  "BM_BattleScreenFrame_DirectSdl", "its draw calls straight to SDL", false);
    int status = 1;
    bool ran = false;
    const MsgCallbackForVoid firstTurn([&] {
        if (ran) return;
        ran = true;
        status = bench::RunWithRatio(argc, argv, reporter);
    });
    NotificationManager::Instance().Add("ApplicationCMD_PLAYER_OPERATE_TURN", firstTurn);
    ClientRun::Options options;
    options.battleClock = &clock;
    options.contentDir = binary + "/content";
    ClientRun::Run(loop, options, [] { std::this_thread::yield(); });
    NotificationManager::Instance().Remove("ApplicationCMD_PLAYER_OPERATE_TURN", firstTurn);
    if (!ran) std::fprintf(stderr, "the battle never reached its first operate turn\n");
    ClientStartup::Stop();
    FontLibrary::Close();
    return ran ? status : 1;
}
