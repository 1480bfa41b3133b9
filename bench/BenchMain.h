#pragma once
// What the benchmarks share: a count of heap allocations (the global allocator replaced for the
// program that includes this, which must be done by one source file only) and a main that prints
// a figure and its reference side by side with their ratio.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace bench {

inline std::atomic<long> g_allocations{0};

inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// Prints "per frame: <figure label> X us, <reference label> Y us, ratio R" after the runs, R being
// the reference's time over the figure's when referenceOverFigure is set, else the other way.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string figure, std::string figureLabel, std::string reference, std::string referenceLabel,
                  bool referenceOverFigure)
        : figure_(std::move(figure)), figureLabel_(std::move(figureLabel)), reference_(std::move(reference)),
          referenceLabel_(std::move(referenceLabel)), referenceOverFigure_(referenceOverFigure) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto figure = times_.find(figure_);
        auto reference = times_.find(reference_);
        if (figure == times_.end() || reference == times_.end() || figure->second <= 0.0 || reference->second <= 0.0)
            return;
        double ratio = referenceOverFigure_ ? reference->second / figure->second : figure->second / reference->second;
        std::printf("\nper frame: %s %.2f us, %s %.2f us, ratio %.2f\n", figureLabel_.c_str(), figure->second,
                    referenceLabel_.c_str(), reference->second, ratio);
    }

private:
    std::string figure_, figureLabel_, reference_, referenceLabel_;
    bool referenceOverFigure_;
    std::map<std::string, double> times_;
};

inline int RunWithRatio(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

// Counting replacements of the global allocator. GCC cannot see that these
// malloc/free pairs match and warns at inlined call sites.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
