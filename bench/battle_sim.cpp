// Whole headless battles of the sample level in automatic play, against the bare match-and-refill
// loop on a plain array making the same number of moves on a board of its own, filled afresh for
// each battle as the simulator's is: find a swap that lines up three, clear every line, let the
// columns fall, refill from the seeded stream and cascade until the board is still. A move is a
// move the board accepted, on both sides.
#include "BenchMain.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>

#include "app/battle-sim/BattleSim.h"
#include "battle/flow/XRandom.h"
#include "engine/EngineLog.h"

namespace {

constexpr int W = 7, H = 5;

struct Sim {
    Sim() {
        engine::EngineLog::SetStderrLevel("error");
        std::filesystem::create_directories(scratch);
        BattleSim::Start(GAME_DATA_DIR, scratch.string());
        // The reference makes as many moves a battle as the simulator does on average.
        BattleSimOptions o;
        o.battles = 20;
        o.seed = 1000;
        std::ostringstream none;
        const BattleSimSummary s = BattleSim::Run(o, none);
        movesPerBattle = static_cast<int>((s.moves + o.battles / 2) / o.battles);
    }
    ~Sim() {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "bench_battle_sim";
    int movesPerBattle = 1;
};

Sim& sim() {
    static Sim s;
    return s;
}

void SimulatedBattle(benchmark::State& state) {
    Sim& s = sim();
    std::ostringstream none;
    BattleSimOptions o;
    o.battles = 1;
    std::int64_t moves = 0;
    std::int32_t seed = 1;
    // Counted around each battle only: the loop's own start and end and the counters' map below
    // allocate, some three a run, which a long run would show as the battles'.
    long allocations = 0;
    for (auto _ : state) {
        o.seed = seed++;
        const long before = bench::Allocations();
        const BattleSimSummary summary = BattleSim::Run(o, none);
        allocations += bench::Allocations() - before;
        moves += summary.moves;
        benchmark::DoNotOptimize(summary.wins);
    }
    (void)s;
    state.counters["battles/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["allocs/battle"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// The plain board: one colour a cell, 0 for a cleared cell.
struct Plain {
    std::array<std::array<int, H>, W> c{};
    XRandom stream{12345};

    int draw() { return 1 + stream.nextInt(5); }
    void fill() {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                int v;
                do {
                    v = draw();
                } while ((x >= 2 && c[x - 1][y] == v && c[x - 2][y] == v) || (y >= 2 && c[x][y - 1] == v && c[x][y - 2] == v));
                c[x][y] = v;
            }
    }
    bool lineAt(int x, int y) const {
        const int v = c[x][y];
        int run = 1;
        for (int i = x - 1; i >= 0 && c[i][y] == v; --i) ++run;
        for (int i = x + 1; i < W && c[i][y] == v; ++i) ++run;
        if (run >= 3) return true;
        run = 1;
        for (int j = y - 1; j >= 0 && c[x][j] == v; --j) ++run;
        for (int j = y + 1; j < H && c[x][j] == v; ++j) ++run;
        return run >= 3;
    }
    // Clears every line, drops and refills; false when nothing lined up. The lines are found in one
    // pass along each column and each row, marking every run of three or more.
    bool resolve() {
        std::array<std::array<bool, H>, W> clear{};
        bool any = false;
        for (int x = 0; x < W; ++x)
            for (int y = 1, start = 0; y <= H; ++y)
                if (y == H || c[x][y] != c[x][start]) {
                    if (y - start >= 3)
                        for (int k = start; k < y; ++k) clear[x][k] = any = true;
                    start = y;
                }
        for (int y = 0; y < H; ++y)
            for (int x = 1, start = 0; x <= W; ++x)
                if (x == W || c[x][y] != c[start][y]) {
                    if (x - start >= 3)
                        for (int k = start; k < x; ++k) clear[k][y] = any = true;
                    start = x;
                }
        if (!any) return false;
        for (int x = 0; x < W; ++x) {
            int to = 0;
            for (int y = 0; y < H; ++y)
                if (!clear[x][y]) c[x][to++] = c[x][y];
            while (to < H) c[x][to++] = draw();
        }
        return true;
    }
    bool move() {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) {
                const int dx[] = {1, 0}, dy[] = {0, 1};
                for (int d = 0; d < 2; ++d) {
                    const int nx = x + dx[d], ny = y + dy[d];
                    if (nx >= W || ny >= H) continue;
                    std::swap(c[x][y], c[nx][ny]);
                    if (lineAt(x, y) || lineAt(nx, ny)) {
                        while (resolve()) {
                        }
                        return true;
                    }
                    std::swap(c[x][y], c[nx][ny]);
                }
            }
        fill();  // a dead board starts afresh
        return false;
    }
};

void PlainMoves(benchmark::State& state) {
    const int moves = sim().movesPerBattle;
    Plain board;
    for (auto _ : state) {
        board.fill();
        for (int i = 0; i < moves; ++i) benchmark::DoNotOptimize(board.move());
        benchmark::DoNotOptimize(board.c);
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * moves, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(SimulatedBattle)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMoves)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    bench::RatioReporter reporter("SimulatedBattle", "simulated battle", "PlainMoves", "plain moves of a battle", false);
    const int status = bench::RunWithRatio(argc, argv, reporter);
    std::printf("moves a battle: %d\n", sim().movesPerBattle);
    BattleSim::Stop();
    return status;
}
