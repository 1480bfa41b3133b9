// The board's move search (the dead-board check) and one resolved move with its cascades and
// refill, against plain references that hold the same board as one bit mask per colour: the search
// finds every swap of the board at once with shifts and ANDs. The battle is a well-formed one (its
// start reply names its wave), and a benchmark whose battle logs a warning fails: a warning's line
// would be part of the figure.
#include "BenchMain.h"

#include <array>
#include <atomic>
#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/board/BoardHooks.h"
#include "battle/board/Calculate4.h"
#include "battle/board/Supporter.h"
#include "battle/board/SysModel.h"
#include "battle/flow/BattleHooks.h"
#include "battle/flow/BattleLayer.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/flow/RandomBattle.h"
#include "battle/flow/XRandom.h"
#include "battle/presentation/Match3Manager.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "engine/EngineLog.h"
#include "engine/FrameLoop.h"
#include "engine/Time.h"
#include "foundation/GameConfigManager.h"
#include "state/StateHooks.h"
#include "net/Net.h"
#include "net/NetServices.h"
#include "ui/GameButton.h"
#include "protocol/schema/battle.pb.h"

namespace {

constexpr int W = 7, H = 5;
// A board with moves and one swap, (2, 3) onto (2, 2), that makes a line of four.
const char* kRows[H] = {"1234512", "3451234", "4423451", "2345123", "4512345"};

// The warnings and errors the battle logged, counted by a listener that takes no stack.
std::atomic<int> warnings{0};
std::string firstWarning;
const engine::EngineLog::Listener::Handler warningCounter{
    &warnings, 0, [](const std::string& message, const std::string&, engine::LogType type) {
        if (type != engine::LogType::Warning && type != engine::LogType::Error) return;
        if (warnings++ == 0) firstWarning = message;
    }};

// A move pings the battle server: the figure counts the send, not an error that no connection exists.
std::atomic<int> sends{0};
const engine::Event<void(Utils::msg_base&, bool)>::Handler sendCounter{&sends, 0, [](Utils::msg_base&, bool) { ++sends; }};

// False (and the benchmark skipped with the line) when the battle logged a warning or an error.
bool noWarning(benchmark::State& state) {
    if (warnings == 0) return true;
    state.SkipWithError(("the battle logged a warning or an error: " + firstWarning).c_str());
    return false;
}

void installHooks() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::EngineLog::SetStderrLevel("error");
    engine::EngineLog::AnyThreadMessage().Add(warningCounter);
    Functions::Net::SendWait.Add(sendCounter);
    // The default flags: the start reply would otherwise look for a packaged document that is not here.
    GameConfigManager::ReadText(std::string("{}"));
    NetServices::BattleManagerIsInBattle.Install([] { return true; });
    StateHooks::SendBattleDataLocal.Install([](const std::string&) {});
    BattleLayer::Start();
    BattleHooks::IsLocalGuideBattle.Install([] { return false; });
    // The world map's answer for a first start of the level, as the battle tests give it.
    BattleHooks::IsPassLevel.Install([](std::int32_t) { return false; });
    // The board plays without the battle model, whose first wave the record's events belong to.
    BattleHooks::CurWave.Install([] { return 1; });
    BoardHooks::IsCanSpecialElement.Install([] { return true; });
    BoardHooks::isBattleEndQuickly.Install([] { return false; });
    BoardHooks::ComboBRtype.Install([] { return std::string("CombobonusRate"); });
    BoardHooks::isSkillCom.Install([] { return false; });
    // The enemies' columns into the board's kept lists, as the battle manager gives them.
    BoardHooks::AliveEnemyColumns.Install([](BoardHooks::EnemyColumns& columns) {
        columns.resize(2);
        columns[0].assign({3});
        columns[1].assign({4});
        return columns.size();
    });
    BoardHooks::HasBattleModel.Install([] { return true; });
    BoardHooks::ResetBossWeak.Install([] {});
    BoardHooks::IsUseMatchItem.Install([] { return false; });
    BoardHooks::IsFirstMatchAfterUse.Install([] { return false; });
    BoardHooks::SetIsUseMatchItem.Install([](bool) {});
    BoardHooks::SetIsFirstMatchAfterUse.Install([](bool) {});
    BoardHooks::IsMatchOperate.Install([] { return false; });
    GameButton::SoundManagerPlaySound.Install([](int) {});
    const auto none = std::filesystem::temp_directory_path() / "bench_board_no_downloads";
    CPathManager::Instance().InitPath(none.string(), GAME_DATA_DIR);
    Game::ConfFact::ReloadConfig();
}

void startBattle() {
    // A start is refused while a battle runs: every iteration starts afresh from the same seed.
    BattleManager::Instance().IsInBattle = false;
    msg::SCStageLevelBattle m;
    m.set_result(true);
    m.set_battletoken("bench");
    m.set_seed(12345);
    m.set_battlelogpush(true);
    m.mutable_info()->set_levelid(10101);
    // The level's first wave, as the server's reply names it: the battle record's events go there.
    msg::DBattleRoundInfo* round = m.mutable_info()->add_roundinfo();
    round->set_wave(1);
    round->set_arraysn(1);
    BattleServerModel::Instance().SCStageLevelBattle(m);
    BattleManager::Instance().IsInBattle = true;
}

void layout() {
    Match3Manager::OnBattleEnd();
    SysModel& board = SysModel::Instance();
    board.curLv(1);
    board.ClearPlaces(W, H);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            MatchItem* cell = board.NewCell(x, y);
            board.saveItem(cell);
            board.cellArr.push_back(cell);
            cell->initBit(kRows[y][x] - '0');
        }
    Calculate4::Instance().updateLv();
    Match3Manager::isLocked = false;
}

// The reference: bit x * H + y of masks[c] is set when (x, y) holds colour c.
struct Masks {
    std::array<std::uint64_t, 6> m{};
    static constexpr std::uint64_t bit(int x, int y) { return std::uint64_t{1} << (x * H + y); }
    int colour(int x, int y) const {
        for (int c = 1; c <= 5; ++c)
            if (m[c] & bit(x, y)) return c;
        return 0;
    }
    static Masks FromRows() {
        Masks k;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) k.m[kRows[y][x] - '0'] |= bit(x, y);
        return k;
    }
    // The last move in board order ((x * H + y) * 4 + direction: below, above, right, left), or -1:
    // the masks laid out afresh as the shift search takes them (8 bits a column, so that a shift
    // along a column never reaches the next one), then that search.
    int search() const;
    // The cells in a line of three of their colour.
    std::uint64_t lines() const {
        std::uint64_t out = 0;
        for (int c = 1; c <= 5; ++c) {
            const std::uint64_t k = m[c];
            // Rows step H bits, columns one bit (not across a column's end).
            const std::uint64_t rowRun = k & (k >> H) & (k >> (2 * H));
            out |= rowRun | (rowRun << H) | (rowRun << (2 * H));
            std::uint64_t colRun = 0;
            for (int x = 0; x < W; ++x)
                for (int y = 0; y + 2 < H; ++y)
                    if ((k & bit(x, y)) && (k & bit(x, y + 1)) && (k & bit(x, y + 2))) colRun |= bit(x, y);
            out |= colRun | (colRun << 1) | (colRun << 2);
        }
        return out;
    }
    // Clears the cells, lets the column rise towards row 0 and refills at the bottom.
    void clearAndRefill(std::uint64_t cleared, XRandom& r) {
        for (int x = 0; x < W; ++x) {
            int column[H], n = 0;
            for (int y = 0; y < H; ++y)
                if (!(cleared & bit(x, y))) column[n++] = colour(x, y);
            while (n < H) column[n++] = 1 + r.nextInt(50) / 10;
            for (int y = 0; y < H; ++y) {
                for (int c = 1; c <= 5; ++c) m[c] &= ~bit(x, y);
                m[column[y]] |= bit(x, y);
            }
        }
    }
};

// The whole-board shift search: each colour's places as one bitboard in the board's own layout (8
// bits a column, so a step along a column is a shift by 1 and along a row a shift by 8), kept as
// such; every pair with a gap and every two in a row is found at once with shifts, and a swap
// that brings a jewel of the colour into that place from beside it completes a line.
struct ShiftBoard {
    static constexpr int kStride = 8;
    std::array<std::uint64_t, 6> m{};
    static ShiftBoard FromRows() {
        ShiftBoard k;
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) k.m[kRows[y][x] - '0'] |= std::uint64_t{1} << (x * kStride + y);
        return k;
    }
    // The last move in board order ((x * H + y) * 4 + direction: below, above, right, left), or -1.
    int search() const {
        std::uint64_t down = 0, up = 0, right = 0, left = 0, board = 0;
        for (int c = 1; c <= 5; ++c) {
            const std::uint64_t t = m[c];
            board |= t;
            const std::uint64_t columnGap = (t >> 1) & (t << 1), rowGap = (t >> kStride) & (t << kStride);
            const std::uint64_t below = (t >> 1) & (t >> 2), above = (t << 1) & (t << 2);
            const std::uint64_t after = (t >> kStride) & (t >> 2 * kStride), before = (t << kStride) & (t << 2 * kStride);
            // The mover leaves its own side of the place it takes: moved down, nothing above counts.
            const std::uint64_t row = after | before | rowGap, column = below | above | columnGap;
            down |= t & ((below | row) >> 1);
            up |= t & ((above | row) << 1);
            right |= t & ((after | column) >> kStride);
            left |= t & ((before | column) << kStride);
        }
        down &= board >> 1;
        up &= board << 1;
        right &= board >> kStride;
        left &= board << kStride;
        const std::uint64_t any = down | up | right | left;
        if (!any) return -1;
        const int at = 63 - std::countl_zero(any);
        const std::uint64_t b = std::uint64_t{1} << at;
        const int d = (down & b) ? 0 : (up & b) ? 1 : (right & b) ? 2 : 3;
        return ((at / kStride) * H + at % kStride) * 4 + d;
    }
};

int Masks::search() const {
    ShiftBoard k;
    for (int c = 1; c <= 5; ++c)
        for (int x = 0; x < W; ++x) k.m[c] |= ((m[c] >> (x * H)) & ((1u << H) - 1)) << (ShiftBoard::kStride * x);
    return k.search();
}

// The search index of the reference for the move the board found: both must do the same work.
int boardMoveIndex(const Supporter& s) {
    static constexpr int dx[4] = {0, 0, 1, -1}, dy[4] = {1, -1, 0, 0};
    const MatchItem* from = s.AvaiableObj[0];
    const MatchItem* onto = s.AvaiableObj[1];
    if (!from || !onto) return -1;
    for (int d = 0; d < 4; ++d)
        if (from->OrderX + dx[d] == onto->OrderX && from->OrderY + dy[d] == onto->OrderY)
            return (from->OrderX * H + from->OrderY) * 4 + d;
    return -1;
}

void BoardMoveSearch(benchmark::State& state) {
    installHooks();
    startBattle();
    layout();
    Supporter& s = Supporter::ForBoard();
    // No enemy column: the search walks every cell and keeps the last move, as the reference does.
    if (!s.enemyPosXArr.empty() || !s.isNoMoreMove() || boardMoveIndex(s) != Masks::FromRows().search() ||
        boardMoveIndex(s) != ShiftBoard::FromRows().search()) {
        state.SkipWithError("the board and the reference find different moves");
        return;
    }
    const long before = bench::Allocations();
    for (auto _ : state) benchmark::DoNotOptimize(s.isNoMoreMove());
    state.counters["allocs"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    Match3Manager::OnBattleEnd();
    noWarning(state);
}

void MaskMoveSearch(benchmark::State& state) {
    Masks k = Masks::FromRows();
    for (auto _ : state) {
        // The board is read afresh each time, as the board's own search reads its cells.
        benchmark::DoNotOptimize(k.m);
        benchmark::DoNotOptimize(k.search());
    }
}

void ShiftMoveSearch(benchmark::State& state) {
    ShiftBoard k = ShiftBoard::FromRows();
    for (auto _ : state) {
        benchmark::DoNotOptimize(k.m);
        benchmark::DoNotOptimize(k.search());
    }
}

// Timed by hand around the move alone: the benchmark timer's pause and resume read the CPU clock
// by a system call, which would be a good part of the figure.
void BoardResolvedMove(benchmark::State& state) {
    installHooks();
    // One loop for every repetition: the board's waits stay with the loop that ran first.
    static engine::VirtualClock clock;
    static engine::FrameLoop loop{clock};
    long allocations = 0, frames = 0, moves = 0;
    for (auto _ : state) {
        startBattle();
        layout();
        SysModel& board = SysModel::Instance();
        const long before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        board.checkOperate(board.getItem(2, 3), false);
        board.checkOperate(board.getItem(2, 2), false);
        // The move's waits run on the loop's delayed calls: the figure holds the frames they span.
        int spanned = 0;
        for (; spanned < 400 && board.isMoving; ++spanned) loop.Step(0.05, 1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The first move of a run fills the lists that later moves reuse.
        if (moves++ > 0) allocations += bench::Allocations() - before;
        frames += spanned;
        if (board.isMoving) {
            state.SkipWithError("the move did not settle");
            break;
        }
    }
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(std::max<long>(moves - 1, 1));
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    Match3Manager::OnBattleEnd();
    noWarning(state);
}

void MaskResolvedMove(benchmark::State& state) {
    for (auto _ : state) {
        Masks k = Masks::FromRows();
        XRandom r(12345);
        // The swap: (2, 3) onto (2, 2).
        const int a = k.colour(2, 3), b = k.colour(2, 2);
        k.m[a] = (k.m[a] & ~Masks::bit(2, 3)) | Masks::bit(2, 2);
        k.m[b] = (k.m[b] & ~Masks::bit(2, 2)) | Masks::bit(2, 3);
        int steps = 0;
        for (std::uint64_t cleared = k.lines(); cleared; cleared = k.lines(), ++steps) k.clearAndRefill(cleared, r);
        benchmark::DoNotOptimize(steps);
        benchmark::DoNotOptimize(k.m);
    }
}

}  // namespace

BENCHMARK(BoardMoveSearch);
BENCHMARK(MaskMoveSearch);
BENCHMARK(ShiftMoveSearch);
BENCHMARK(BoardResolvedMove)->Iterations(200)->UseManualTime();
BENCHMARK(MaskResolvedMove);

int main(int argc, char** argv) {
    bench::RatioReporter reporter({
        {"BoardMoveSearch", "board move search", "ShiftMoveSearch", "shift search", false},
        {"BoardMoveSearch", "board move search", "MaskMoveSearch", "bitboard search", false},
        {"BoardResolvedMove/iterations:200/manual_time", "board resolved move", "MaskResolvedMove", "bit-mask resolved move", false},
    });
    return bench::RunWithRatio(argc, argv, reporter);
}
