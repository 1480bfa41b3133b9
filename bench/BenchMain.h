#pragma once
// What the benchmarks share: a count of heap allocations (the global allocator replaced for the
// program that includes this, which must be done by one source file only) and a main that runs
// every benchmark in interleaved repetitions and prints each figure beside its reference as the
// median ratio over the repetitions with its spread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace bench {

inline std::atomic<long> g_allocations{0};

inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

// One figure and the reference it is measured against. The ratio is the figure's time over the
// reference's, or the other way when referenceOverFigure is set (for goals stated as a rate).
struct Ratio {
    std::string figure, figureLabel, reference, referenceLabel;
    bool referenceOverFigure = false;
    // The reference's time is multiplied by this first: the figure does this many times its work
    // (a scene ten times as large against the small one, for a cost per item).
    double referenceScale = 1.0;
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2.0;
}

// Shows the aggregates of every benchmark (the single runs of each repetition are kept, not shown)
// and, at the end, one line per ratio: both medians and the median of the per-repetition ratios
// with their lowest and highest. Repetition i of a figure is paired with repetition i of its
// reference; with interleaving the two ran close together, so a load that comes and goes on a
// shared machine falls on both sides of a pair.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
    RatioReporter(std::string figure, std::string figureLabel, std::string reference, std::string referenceLabel,
                  bool referenceOverFigure)
        : RatioReporter({Ratio{std::move(figure), std::move(figureLabel), std::move(reference),
                               std::move(referenceLabel), referenceOverFigure}}) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) {
                if (!r.error_occurred)
                    times_[r.benchmark_name()].push_back(r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e6);
                if (r.repetitions > 1 && !r.error_occurred) continue;
            }
            shown.push_back(r);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) print(ratio);
    }

private:
    void print(const Ratio& r) {
        const auto figure = times_.find(r.figure);
        const auto reference = times_.find(r.reference);
        if (figure == times_.end() || reference == times_.end()) return;
        const std::size_t n = std::min(figure->second.size(), reference->second.size());
        std::vector<double> ratios;
        for (std::size_t i = 0; i < n; ++i) {
            const double f = figure->second[i], ref = reference->second[i] * r.referenceScale;
            if (f > 0.0 && ref > 0.0) ratios.push_back(r.referenceOverFigure ? ref / f : f / ref);
        }
        if (ratios.empty()) return;
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("\n%s %.3f us, %s %.3f us (medians): ratio %.2f median, spread %.2f-%.2f over %zu repetitions\n",
                    r.figureLabel.c_str(), Median(figure->second), r.referenceLabel.c_str(),
                    Median(reference->second) * r.referenceScale, Median(ratios), *lo, *hi, ratios.size());
    }

    std::vector<Ratio> ratios_;
    std::map<std::string, std::vector<double>> times_;  // per repetition, in microseconds
};

// Reads the command line. Unless it says otherwise, every benchmark runs in 9 repetitions,
// interleaved at random with the others (in the order of registration when `interleaved` is off,
// for figures that must come before others). False when it has arguments nobody reads.
inline bool Initialize(int argc, char** argv, bool interleaved = true) {
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, repetitions);
    if (interleaved) args.insert(args.begin() + 2, interleave);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// Runs the benchmarks with the reporter, as Initialize sets them.
inline int RunWithRatio(int argc, char** argv, RatioReporter& reporter) {
    if (!Initialize(argc, argv)) return 1;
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
