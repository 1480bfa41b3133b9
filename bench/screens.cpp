// The screens a player stays on, each at 1080 x 1920 as the screenshot tour opens it after the main
// job's battle: the home screen with the HUD, the world map, the quest map, the alliance war map
// and the maze with a run under way. For each: the scene renderer's frame offscreen against the
// very draw calls that frame issues, recorded once and issued straight to SDL; the whole frame as
// the client runs it (the frame loop's update, then the draw); and the same in a window (SDL's
// dummy video driver where no display is). Then 10,000 whole frames of the home screen, the player
// touching nothing: the last thousand's median beside the first thousand's. With
// GAME_BENCH_PICTURES set to a folder, a picture of each screen as measured is saved there. With
// GAME_BENCH_WINDOW_SECONDS set, each screen is instead shown in the window at 60 frames a second
// for that many seconds, as a player leaves it, and what the process spent meanwhile is printed
// (bench/window_cpu.sh runs it on a virtual display).
#include <sys/resource.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AfterBattle.h"
#include "BenchMain.h"
#include "DirectSdl.h"
#include "engine/Canvas.h"
#include "engine/DrawCalls.h"
#include "engine/FrameLoop.h"
#include "engine/GameWindow.h"
#include "engine/RenderTarget.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"

using namespace engine;

namespace {

struct ScreenCase {
    const char* name;   // of its benchmarks
    const char* label;  // of its ratio line
    std::vector<const char*> stops;  // the tour's stops that lead to it, in order
};

// The settled screen: the stops' own frames, then a second more for what grows in.
constexpr int kSettleFrames = 60;
constexpr int kFramesOfTheLongRun = 10000;

const std::vector<ScreenCase> kScreens = {
    {"Home", "home screen with the HUD", {"ScreenHome"}},
    {"HomePopUp", "home under a pop-up", {"ScreenHome", "Window_FirstRechargeGift"}},
    {"WorldMap", "world map", {"Screen_WorldMapScript"}},
    {"QuestMap", "quest map", {"Screen_QuestMapScript"}},
    {"AllianceWarMap", "alliance war map", {"Screen_AllianceWarMap"}},
    {"Maze", "maze with a run", {"Screen_MazeScript", "Screen_MazeScript_Run"}},
};

FrameLoop* loop = nullptr;
std::vector<DrawCall> calls;  // the current screen's

RenderTexture& Target() {
    static RenderTexture target(Screen::width(), Screen::height());
    return target;
}

GameWindow* Window() {
    static std::unique_ptr<GameWindow> window = [] {
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        try {
            return std::make_unique<GameWindow>("bench", Screen::width(), Screen::height(), 0.45f);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "no window: %s\n", e.what());
            return std::unique_ptr<GameWindow>();
        }
    }();
    return window.get();
}

void Frames(benchmark::State& state) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void Draw(RenderTexture& target) {
    Canvas::ForceUpdateCanvases();
    SceneRenderer::RenderScreen(target);
}

void BM_SceneRenderer(benchmark::State& state) {
    RenderTexture& target = Target();
    for (auto _ : state) {
        Draw(target);
        benchmark::DoNotOptimize(target.renderer());
    }
    Frames(state);
}

void BM_DirectSdl(benchmark::State& state) {
    RenderTexture& target = Target();
    for (auto _ : state) {
        bench::Issue(target.renderer(), calls);
        benchmark::DoNotOptimize(target.renderer());
    }
    Frames(state);
    state.counters["calls"] = static_cast<double>(calls.size());
}

// What a frame of the client costs on this screen: the update of everything that ticks, then the draw.
void BM_WholeFrame(benchmark::State& state) {
    RenderTexture& target = Target();
    for (auto _ : state) {
        loop->RunFrame();
        Draw(target);
        benchmark::DoNotOptimize(target.renderer());
    }
    Frames(state);
}

// Frames in the window, the share of them drawn beside their time. Ticking, as the main job's window
// shows a frame (update, events, present). Still, the picture's side of a frame in which nothing
// moved: the window walks and lists the screen and finds it as shown, so it draws nothing; with
// the update's own cost (`Update`), what a still screen costs a frame at 60 a second.
void WindowFrames(benchmark::State& state, bool ticking) {
    GameWindow* window = Window();
    if (!window) {
        state.SkipWithError("no window could be opened");
        return;
    }
    if (!ticking) {
        Canvas::ForceUpdateCanvases();
        window->Present();
    }
    const std::uint64_t drawnBefore = window->framesShown();
    for (auto _ : state) {
        if (ticking) loop->RunFrame();
        window->PumpEvents();
        Canvas::ForceUpdateCanvases();
        window->Present();
    }
    Frames(state);
    state.counters["drawn"] = static_cast<double>(window->framesShown() - drawnBefore) / static_cast<double>(state.iterations());
}

void BM_Window(benchmark::State& state) { WindowFrames(state, true); }
void BM_StillWindow(benchmark::State& state) { WindowFrames(state, false); }

// The screen in the window at 60 frames a second of the real clock for `seconds`: the process's
// CPU time (every thread, the display driver's own included) over the wall time, and the window's
// counters. One line per screen, read by bench/window_cpu.sh.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void ShowFor(const ScreenCase& screen, double seconds) {
    GameWindow* window = Window();
    if (!window) return;
    const std::uint64_t shownBefore = window->framesShown();
    const std::uint64_t unchangedBefore = window->framesUnchanged();
    const std::uint64_t pixelsBefore = window->pixelsDrawn();
    const std::uint64_t presentedBefore = window->pixelsPresented();
    const double cpuBefore = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    int frames = 0;
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        next += std::chrono::microseconds(16667);
        loop->RunFrame();
        window->PumpEvents();
        Canvas::ForceUpdateCanvases();
        window->Present();
        ++frames;
        std::this_thread::sleep_until(next);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const std::uint64_t shown = window->framesShown() - shownBefore;
    const double screenPixels = static_cast<double>(window->width()) * static_cast<double>(window->height());
    const double windowPixels = static_cast<double>(window->shownWidth()) * static_cast<double>(window->shownHeight());
    std::printf("window %s: %.1f s, %d frames, %llu shown, %llu unchanged, %.1f%% of the screen drawn a shown frame, "
                "%.1f%% of the window presented a shown frame, process CPU %.1f%% of a core\n",
                screen.name, wall, frames, static_cast<unsigned long long>(shown),
                static_cast<unsigned long long>(window->framesUnchanged() - unchangedBefore),
                shown ? 100.0 * static_cast<double>(window->pixelsDrawn() - pixelsBefore) / (screenPixels * static_cast<double>(shown)) : 0.0,
                shown ? 100.0 * static_cast<double>(window->pixelsPresented() - presentedBefore) / (windowPixels * static_cast<double>(shown)) : 0.0,
                100.0 * cpu / wall);
    std::fflush(stdout);
}

// The frame's update alone: everything that ticks, the timers and the network.
void BM_Update(benchmark::State& state) {
    for (auto _ : state) loop->RunFrame();
    Frames(state);
}

// The long run, one repetition: its time is the last thousand frames' median.
void BM_TenThousandFrames(benchmark::State& state) {
    RenderTexture& target = Target();
    std::vector<double> ms(kFramesOfTheLongRun);
    for (auto _ : state) {
        for (double& m : ms) {
            const auto start = std::chrono::steady_clock::now();
            loop->RunFrame();
            Draw(target);
            m = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        }
        const double last = bench::Median({ms.end() - 1000, ms.end()});
        state.SetIterationTime(last / 1000.0);
    }
    const double first = bench::Median({ms.begin(), ms.begin() + 1000});
    const double last = bench::Median({ms.end() - 1000, ms.end()});
    state.counters["first_ms"] = first;
    state.counters["last_ms"] = last;
    state.counters["last_over_first"] = last / first;
    std::printf("\n%d whole frames of the home screen: first thousand %.3f ms, last thousand %.3f ms (medians), "
                "%.2fx\n",
                kFramesOfTheLongRun, first, last, last / first);
}

bool Open(FrameLoop& frames, const ScreenCase& screen, const ViewTour::Stop*& last, std::vector<int>& before) {
    for (const char* name : screen.stops) {
        const ViewTour::Stop* stop = bench::FindStop(name);
        if (!stop) {
            std::fprintf(stderr, "no tour stop %s: the %s is not measured\n", name, screen.label);
            return false;
        }
        if (last) ViewTour::Close(*last, before);
        before = ViewTour::OpenWindows();
        if (stop->open) stop->open();
        bench::PacedFrames(frames, stop->frames);
        last = stop;
    }
    bench::PacedFrames(frames, kSettleFrames);
    return bench::ViewOpen(last->id);
}

int Measure(int argc, char** argv, FrameLoop& frames) {
    loop = &frames;
    if (!bench::Initialize(argc, argv)) return 1;
    const ViewTour::Stop* last = nullptr;
    std::vector<int> before;
    int status = 0;
    for (const ScreenCase& screen : kScreens) {
        if (!Open(frames, screen, last, before)) {
            std::fprintf(stderr, "the %s did not open\n", screen.label);
            status = 1;
            continue;
        }
        if (const char* shown = std::getenv("GAME_BENCH_WINDOW_SECONDS")) {
            ShowFor(screen, std::atof(shown));
            continue;
        }
        calls = bench::RecordFrame(Target());
        // To see that each screen is the one measured.
        if (const char* pictures = std::getenv("GAME_BENCH_PICTURES"))
            Target().SavePNG(std::string(pictures) + "/" + screen.name + ".png");
        const std::string prefix = std::string("BM_") + screen.name + "Frame_";
        benchmark::RegisterBenchmark((prefix + "SceneRenderer").c_str(), BM_SceneRenderer)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "DirectSdl").c_str(), BM_DirectSdl)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "Whole").c_str(), BM_WholeFrame)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "Window").c_str(), BM_Window)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "StillWindow").c_str(), BM_StillWindow)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((prefix + "Update").c_str(), BM_Update)->Unit(benchmark::kMillisecond);
        if (&screen == &kScreens.front())
            benchmark::RegisterBenchmark((prefix + "TenThousand").c_str(), BM_TenThousandFrames)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(1)
                ->UseManualTime();
        bench::RatioReporter reporter({
            {prefix + "SceneRenderer", std::string(screen.label) + " frame", prefix + "DirectSdl",
             "its draw calls straight to SDL", false},
            {prefix + "Whole", std::string(screen.label) + " whole frame", prefix + "DirectSdl",
             "its draw calls straight to SDL", false},
        });
        benchmark::RunSpecifiedBenchmarks(&reporter, prefix + ".*");
        benchmark::ClearRegisteredBenchmarks();
    }
    benchmark::Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::AfterBattle("bench_screens", [&](FrameLoop& frames, ClientClock&) { return Measure(argc, argv, frames); });
}
