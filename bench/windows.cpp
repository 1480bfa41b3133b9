// Opening every view of the shell's registry on the sample player after the main job's battle, as
// the screenshot tour does (its stops, their parameters, their order, the frames each is given),
// without pictures: the time from the view's open call to the end of the first frame (update and
// draw, offscreen at 1080 x 1920) in which it is open. A stop that asks for its view later (after
// the camera's glide to a building, a timeout of its own, or the window it opens first) is timed
// from the frame whose update asks; the frames before are reported as the stop's wait. The first pass opens each view for the
// first time (its template not yet read, unless the login or the battle showed it); the later
// passes open them again, their templates cached. Reference: copying the built prototype of a
// 200-object template, as engine_ui measures it, so the ratio shows what a view's own code adds.
// Beside an opening's updates and draws stands the time the thread spent on the CPU in them, so a
// wait (a read from storage, another thread, a busy core) shows apart from the work.
// To look at a few views apart: GAME_BENCH_STOPS=2507,2518 runs only the stops of those ids (so
// few frames are drawn between two passes that copies asked for in one are still known in the
// next), and GAME_BENCH_DRAWN=n draws n more paced frames after each opening and prints each
// view's opening, its update and draw, the frame after's draw and those n draws (ms).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "AfterBattle.h"
#include "BenchMain.h"
#include "UiTemplate.h"
#include "engine/Canvas.h"
#include "engine/FrameLoop.h"
#include "engine/RenderTarget.h"
#include "engine/SceneObject.h"
#include "engine/SceneRenderer.h"
#include "engine/Screen.h"
#include "engine/ViewTemplate.h"
#include "shell/UIControllers.h"
#include "ui/UIOneManager.h"
#include "ui/UITwoManager.h"
#include "ui/WindowData.h"

using namespace engine;

namespace {

// A view that is not open after this long is reported as such (its stop shows something else).
constexpr int kMostFrames = 180;
constexpr double kMostSeconds = 5.0;
constexpr int kSlowest = 10;

struct Opening {
    int id = 0;
    std::string className;
    double ms = 0;
    // Where the time went: the open call itself, the frames' updates and their draws.
    double openMs = 0, updateMs = 0, drawMs = 0;
    // Of the updates and draws, the time this thread ran: the rest it waited (for storage, another
    // thread or a core), and the blocks it read from storage in the updates.
    double updateCpuMs = 0, drawCpuMs = 0;
    long updateReads = 0;
    // The draw of the frame after, the view open: what the view costs once its first frame is past.
    double nextDrawMs = 0;
    int frames = 0;
    // The frames the stop ran before its view was asked for, and their time.
    int waitFrames = 0;
    double waitMs = 0;
    bool opened = false;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long ThreadReads() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_inblock;
}

FrameLoop* loop = nullptr;
std::vector<Opening> uncached, cached;  // the last pass of each

RenderTexture& Target() {
    static RenderTexture target(Screen::width(), Screen::height());
    return target;
}

// Whether the view of a registry id has been asked for: its run state is no longer closed.
bool ViewAsked(int id) {
    for (UIWinNavigator* navigator : {UITwoManager::Navigator.get(), UIOneManager::Navigator.get()})
        if (WindowData* data = navigator ? navigator->GetWindowData(id) : nullptr; data && data->State != WindowState::Closed)
            return true;
    return false;
}

// The ids of GAME_BENCH_STOPS (none: every stop) and the frames of GAME_BENCH_DRAWN.
std::set<int> StopsAsked() {
    std::set<int> ids;
    if (const char* env = std::getenv("GAME_BENCH_STOPS"))
        for (const char* p = env; *p;) {
            char* end = nullptr;
            ids.insert(static_cast<int>(std::strtol(p, &end, 10)));
            p = *end ? end + 1 : end;
        }
    return ids;
}

int FramesDrawnAfter() {
    const char* env = std::getenv("GAME_BENCH_DRAWN");
    return env ? std::max(std::atoi(env), 0) : 0;
}

void Draw() {
    Canvas::ForceUpdateCanvases();
    SceneRenderer::RenderScreen(Target());
}

// One pass of the tour. The first stop of each id is its view's opening; the stops after it that
// show the same view otherwise (a tab, a zoom) run as the tour runs them, unmeasured.
std::vector<Opening> Pass() {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
    std::vector<Opening> openings;
    std::set<int> seen;
    // Each pass starts where the tour starts: on the home screen the main job returned to, the
    // player offered the packs the tour's gift windows show.
    ClientRun::HoldLaterGiftPacks();
    ClientRun::ReturnHome(*loop, {});
    static const std::set<int> only = StopsAsked();
    static const int drawnAfter = FramesDrawnAfter();
    for (const ViewTour::Stop& stop : ViewTour::Stops()) {
        if (!only.empty() && !only.count(stop.id)) continue;
        const std::vector<int> before = ViewTour::OpenWindows();
        const bool measured = seen.insert(stop.id).second;
        auto start = Clock::now();
        if (stop.open) stop.open();
        Opening o{stop.id, stop.className};
        o.openMs = since(start);
        bool asked = ViewAsked(stop.id);
        const auto stopStart = start;
        do {
            const auto update = Clock::now();
            const double updateCpu = ThreadCpuMs();
            const long reads = ThreadReads();
            loop->RunFrame();
            const double updateMs = since(update);
            const double updateCpuMs = ThreadCpuMs() - updateCpu;
            if (!asked && ViewAsked(stop.id)) {
                asked = true;
                o.waitMs = std::chrono::duration<double, std::milli>(update - start).count();
                o.openMs = 0;
                start = update;
            }
            if (!asked) {
                Draw();
                ++o.waitFrames;
                continue;
            }
            o.updateMs += updateMs;
            o.updateCpuMs += updateCpuMs;
            o.updateReads += ThreadReads() - reads;
            const auto draw = Clock::now();
            const double drawCpu = ThreadCpuMs();
            Draw();
            o.drawMs += since(draw);
            o.drawCpuMs += ThreadCpuMs() - drawCpu;
            ++o.frames;
            o.opened = bench::ViewOpen(stop.id);
        } while (!o.opened && o.frames + o.waitFrames < kMostFrames &&
                 std::chrono::duration<double>(Clock::now() - stopStart).count() < kMostSeconds);
        o.ms = since(start);
        loop->RunFrame();
        const auto next = Clock::now();
        Draw();
        o.nextDrawMs = since(next);
        int left = std::max(stop.frames - o.waitFrames - o.frames - 1, 0);
        if (drawnAfter > 0 && o.opened) {
            std::printf("drawn %d: %.1f (%.1f + %.1f) %.1f |", stop.id, o.ms, o.updateMs, o.drawMs, o.nextDrawMs);
            for (int i = 0; i < drawnAfter; ++i) {
                const auto paced = Clock::now() + std::chrono::microseconds(16667);
                loop->RunFrame();
                const auto draw = Clock::now();
                Draw();
                std::printf(" %.1f", since(draw));
                std::this_thread::sleep_until(paced);
            }
            std::printf("\n");
            left = std::max(left - drawnAfter, 0);
        }
        if (measured) openings.push_back(std::move(o));
        bench::PacedFrames(*loop, left);
        ViewTour::Close(stop, before);
        ViewTour::Settle([] { bench::PacedFrames(*loop, 1); }, before);
        bench::PacedFrames(*loop, 2);
    }
    return openings;
}

std::vector<double> OpenedMs(const std::vector<Opening>& openings) {
    std::vector<double> ms;
    for (const Opening& o : openings)
        if (o.opened) ms.push_back(o.ms);
    std::sort(ms.begin(), ms.end());
    return ms;
}

// The nearest rank.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

void MeasurePass(benchmark::State& state, std::vector<Opening>& kept) {
    for (auto _ : state) {
        kept = Pass();
        state.SetIterationTime(bench::Median(OpenedMs(kept)) / 1000.0);
    }
    const std::vector<double> ms = OpenedMs(kept);
    state.counters["views"] = static_cast<double>(kept.size());
    state.counters["not_open"] = static_cast<double>(kept.size() - ms.size());
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
}

void BM_ViewOpening_Uncached(benchmark::State& state) { MeasurePass(state, uncached); }
void BM_ViewOpening_Cached(benchmark::State& state) { MeasurePass(state, cached); }

void BM_Instantiate200_PrototypeCopy(benchmark::State& state) { bench::CopyPrototype(state, 200); }

// The first pass must run before the others, so the benchmarks keep their order.
BENCHMARK(BM_ViewOpening_Uncached)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->UseManualTime();
BENCHMARK(BM_ViewOpening_Cached)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseManualTime();
BENCHMARK(BM_Instantiate200_PrototypeCopy)->Unit(benchmark::kMicrosecond)->Repetitions(3);

void Print(const char* what, const std::vector<Opening>& openings) {
    if (openings.empty()) return;
    const std::vector<double> ms = OpenedMs(openings);
    std::vector<double> frames, open, update, draw, next;
    for (const Opening& o : openings)
        if (o.opened) {
            frames.push_back(o.frames);
            open.push_back(o.openMs);
            update.push_back(o.updateMs);
            draw.push_back(o.drawMs);
            next.push_back(o.nextDrawMs);
        }
    std::printf("\n%s: %zu views, median %.2f ms, p99 %.2f ms, max %.2f ms; medians of the parts: %.0f frames, "
                "the open call %.2f ms, the updates %.2f ms, the draws %.2f ms (the draw of the frame after %.2f ms)\n",
                what, openings.size(), bench::Median(ms), Percentile(ms, 0.99), ms.empty() ? 0 : ms.back(),
                bench::Median(frames), bench::Median(open), bench::Median(update), bench::Median(draw), bench::Median(next));
    std::vector<Opening> slowest;
    for (const Opening& o : openings)
        if (o.opened) slowest.push_back(o);
    std::sort(slowest.begin(), slowest.end(), [](const Opening& a, const Opening& b) { return a.ms > b.ms; });
    slowest.resize(std::min<std::size_t>(slowest.size(), kSlowest));
    double waited = 0;
    long reads = 0, reading = 0;
    for (const Opening& o : openings) {
        waited += std::max(o.updateMs - o.updateCpuMs, 0.0);
        reads += o.updateReads;
        reading += o.updateReads > 0;
    }
    std::printf("  the updates waited %.0f ms off the CPU in all; %ld views read %ld blocks from storage in them\n", waited, reading,
                reads);
    std::printf("  the %zu slowest (in brackets, the time on the CPU):", slowest.size());
    for (const Opening& o : slowest) {
        std::printf("\n    %d %s %.1f ms: the open call %.1f, %d frames' updates %.1f (%.1f) and draws %.1f (%.1f) (the frame "
                    "after: %.1f)",
                    o.id, o.className.c_str(), o.ms, o.openMs, o.frames, o.updateMs, o.updateCpuMs, o.drawMs, o.drawCpuMs,
                    o.nextDrawMs);
        if (o.updateReads > 0) std::printf("; %ld blocks read in the updates", o.updateReads);
        if (o.waitFrames > 0) std::printf("; asked for after the stop's %d frames, %.1f ms", o.waitFrames, o.waitMs);
    }
    std::printf("\n");
    for (const Opening& o : openings)
        if (!o.opened)
            std::printf("  not open after %d frames, %.0f ms: %d %s\n", o.waitFrames + o.frames, o.ms, o.id, o.className.c_str());
}

int Measure(int argc, char** argv, FrameLoop& frames) {
    loop = &frames;
    if (!bench::Initialize(argc, argv, false)) return 1;
    bench::RatioReporter reporter("BM_ViewOpening_Cached/iterations:1/repeats:3/manual_time", "cached view opening (median view)",
                                  "BM_Instantiate200_PrototypeCopy/repeats:3", "200-object prototype copy", false);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::size_t registry = UIOneController::Screens().size() + UITwoController::Windows().size();
    std::printf("\nthe registry has %zu views; the tour's stops open %zu of them\n", registry,
                std::max(uncached.size(), cached.size()));
    Print("uncached (first opening)", uncached);
    Print("cached (last later opening)", cached);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::AfterBattle("bench_windows", [&](FrameLoop& frames, ClientClock&) { return Measure(argc, argv, frames); });
}
