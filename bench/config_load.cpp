// The reload of every table against the least work the same bytes need (POSIX reads into one
// reused buffer, the descramble, one zlib inflater reset per file into a buffer allocated once),
// on the sample tables and on a set filled to realistic sizes; and the key look-up against
// std::unordered_map::find.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <unordered_map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "BenchMain.h"

#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "config/ConfSchema.h"
#include "config/tables/ConfAddTeam.h"
#include "config/tables/ConfSell.h"
#include "engine/EngineLog.h"
#include "foundation/OrbexUtil.h"
#include "tablepack/TableWriter.h"

namespace fs = std::filesystem;

namespace {

// Takes each directory entry without a filter and in no defined order, so the folder must hold
// nothing but table files. A missing folder throws.
std::vector<fs::path> tableFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(dir)) files.push_back(f.path());
    return files;
}

// The reference: what the same bytes need at the least. POSIX reads into one buffer reused for every
// file, the same descramble, and one inflater reset per file writing into one buffer that never
// grows.
class PlainReader {
public:
    PlainReader() {
        // Negative window bits select a raw deflate stream, with no zlib header or checksum around
        // it.
        if (inflateInit2(&zs_, -MAX_WBITS) != Z_OK) std::abort();
    }
    ~PlainReader() { inflateEnd(&zs_); }

    // Runs each file through read, descramble and inflate, and aborts on the first failure, so
    // that no time is reported for partial work.
    void ReadAll(const std::vector<std::string>& files) {
        for (const auto& path : files) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat info {};
            if (fd < 0 || ::fstat(fd, &info) != 0) std::abort();
            // The capacity stays at the largest file seen so far, so once every file has been
            // read, further passes allocate nothing here.
            in_.resize(static_cast<std::size_t>(info.st_size));
            // One read may return fewer bytes than asked for, hence the loop. A return of 0 before
            // the size from fstat is reached means the file got shorter, and aborts instead of
            // looping forever.
            for (std::size_t done = 0; done < in_.size();) {
                const ssize_t n = ::read(fd, in_.data() + done, in_.size() - done);
                if (n <= 0) std::abort();
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
            // Works in place on the bytes just read and has to come before inflating, which
            // expects the plain deflate stream.
            OrbexUtil::Encypt(in_);
            // Readies the inflater for a new stream while keeping its allocated state, which saves
            // an init and end for each file.
            inflateReset(&zs_);
            zs_.next_in = in_.data();
            zs_.avail_in = static_cast<uInt>(in_.size());
            zs_.next_out = out_.data();
            zs_.avail_out = static_cast<uInt>(out_.size());
            // The whole stream must inflate in this single call. A table larger than out_, 1 << 24
            // or 16,777,216 bytes, would not reach the stream's end and would abort.
            if (inflate(&zs_, Z_FINISH) != Z_STREAM_END) std::abort();
            benchmark::DoNotOptimize(zs_.total_out);
            benchmark::DoNotOptimize(out_.data());
        }
    }

private:
    z_stream zs_{};
    std::vector<std::uint8_t> in_;
    std::vector<std::uint8_t> out_ = std::vector<std::uint8_t>(1 << 24);
};

// The benchmarks call this ahead of their loops, so the directory walk is not timed.
std::vector<std::string> packedFiles(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& f : tableFiles(root / "excelbyte")) out.push_back(f.string());
    return out;
}

// A scratch packaged folder holding every registered table filled to realistic sizes: the key
// table with 10,000 texts, the eight widest tables with 3,000 rows, the others with 100.
struct FilledData {
    // The process id keeps the folders of two runs at the same time apart, as each run deletes its
    // own at the end.
    fs::path root = fs::temp_directory_path() / ("bench_conf_" + std::to_string(::getpid()));
    static constexpr int kSellRows = 3000, kAddTeamRows = 10000;
    FilledData() {
        fs::create_directories(root / "excelbyte");
        std::vector<const TableSchema*> tables;
        for (const auto& t : ConfSchema::Tables())
            if (t.registered) tables.push_back(&t);
        std::vector<const TableSchema*> widest = tables;
        std::sort(widest.begin(), widest.end(),
                  [](const auto* a, const auto* b) { return a->columns.size() > b->columns.size(); });
        // The min matters with fewer than eight tables: a plain resize to 8 would append null
        // pointers.
        widest.resize(std::min<std::size_t>(8, widest.size()));
        for (const TableSchema* t : tables) {
            int rows = 100;
            if (std::find(widest.begin(), widest.end(), t) != widest.end()) rows = 3000;
            // These checks by name come after the width check and override it, so Key gets 10,000
            // rows even if it is among the widest.
            if (t->flag == "Sell") rows = kSellRows;
            if (t->flag == "Key") rows = 10000;
            if (t->flag == "AddTeam") rows = kAddTeamRows;
            write(*t, rows);
        }
    }
    ~FilledData() { fs::remove_all(root); }
    // Writes the header, then the cells row by row in column order. The row count in the header
    // must match the rows that follow.
    void write(const TableSchema& t, int rows) {
        tablepack::TableWriter table;
        table.WriteHeader(t.flag, static_cast<std::int16_t>(t.columns.size()), rows);
        for (int r = 0; r < rows; ++r)
            for (const auto& c : t.columns) {
                // The first column counts as the key. The test compares addresses, so c must stay
                // a reference; a copy would never match.
                const bool key = &c == &t.columns.front();
                switch (c.type) {
                    case ColumnType::String:
                        table.WriteCell(c.type, (key ? "Key_" : "text_key_") + std::to_string(r));
                        break;
                    case ColumnType::IntArray:
                    case ColumnType::FloatArray: table.WriteCell(c.type, "1|2|3|4"); break;
                    case ColumnType::StringArray: table.WriteCell(c.type, "icon_a|icon_b"); break;
                    case ColumnType::Bool: table.WriteCell(c.type, "1"); break;
                    // Integer keys run 1, 4, 7 and so on, unique but with gaps; 10,000 rows end at
                    // 9999 * 3 + 1 = 29998. lookupKeys relies on this same formula.
                    default: table.WriteCell(c.type, key ? std::to_string(r * 3 + 1) : "7");
                }
            }
        const auto packed = tablepack::Pack(table.Bytes());
        std::ofstream(root / "excelbyte" / t.fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    }
};

// Built on the first call, so a run filtered to the sample tables never pays for it. Callers reach
// it before their timed loops, and the folder is removed at program exit.
FilledData& filled() {
    static FilledData data;
    return data;
}

// The paths are shared by the whole process, so each benchmark sets its own folder before loading.
// The first argument names a folder that is not created here.
void usePackaged(const fs::path& root) { CPathManager::Instance().InitPath((root / "no_downloads").string(), root.string()); }

void reloadAll(benchmark::State& state, const fs::path& root) {
    usePackaged(root);
    for (auto _ : state) Game::ConfFact::ReloadConfig();
    std::size_t loaded = 0;
    // Counted after the loop, so the figure describes the state left by the last reload.
    for (const auto& t : Game::ConfFact::Tables()) loaded += *t.resLoaded ? 1 : 0;
    state.counters["tables_loaded"] = static_cast<double>(loaded);
}

void BM_ReloadAllSampleTables(benchmark::State& state) {
    reloadAll(state, GAME_DATA_DIR);
    if (!Game::ConfFact::ResLoaded()) state.SkipWithError("not every table loaded");
}
BENCHMARK(BM_ReloadAllSampleTables)->Unit(benchmark::kMicrosecond);

void BM_InflateAllSampleTablesPlainZlib(benchmark::State& state) {
    const auto files = packedFiles(GAME_DATA_DIR);
    PlainReader reader;
    for (auto _ : state) reader.ReadAll(files);
}
BENCHMARK(BM_InflateAllSampleTablesPlainZlib)->Unit(benchmark::kMicrosecond);

void BM_ReloadAllFilledTables(benchmark::State& state) { reloadAll(state, filled().root); }
BENCHMARK(BM_ReloadAllFilledTables)->Unit(benchmark::kMicrosecond);

// The reload and then the first use of every table, which builds its rows: what a client that
// went on to read every table would pay for them in all.
void BM_ReloadAndUseAllFilledTables(benchmark::State& state) {
    usePackaged(filled().root);
    for (auto _ : state) {
        Game::ConfFact::ReloadConfig();
        for (const auto& t : Game::ConfFact::Tables()) t.DecodeRows();
    }
}
BENCHMARK(BM_ReloadAndUseAllFilledTables)->Unit(benchmark::kMicrosecond);

void BM_InflateAllFilledTablesPlainZlib(benchmark::State& state) {
    const auto files = packedFiles(filled().root);
    PlainReader reader;
    for (auto _ : state) reader.ReadAll(files);
}
BENCHMARK(BM_InflateAllFilledTablesPlainZlib)->Unit(benchmark::kMicrosecond);

// Picks keys that exist in the filled AddTeam table: a draw of row 5 gives key 16. The fixed seed
// gives both look-up benchmarks the same sequence, and 4096 is a power of two so that they can
// wrap the index with a mask.
std::vector<int> lookupKeys() {
    std::vector<int> keys(4096);
    std::mt19937 rng(7);
    for (auto& k : keys) k = static_cast<int>(rng() % FilledData::kAddTeamRows) * 3 + 1;
    return keys;
}

void BM_GetByIntKey(benchmark::State& state) {
    usePackaged(filled().root);
    // An earlier benchmark may have loaded this table from another folder, so it is cleared and
    // loaded again once the path is set.
    ConfAddTeam::Clear();
    ConfAddTeam::Init();
    const auto keys = lookupKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division: 4096 & 4095 is 0, back to the first key.
        const auto& row = ConfAddTeam::Get(keys[i++ & 4095]);
        benchmark::DoNotOptimize(row->addPrice);
    }
}
BENCHMARK(BM_GetByIntKey);

void BM_UnorderedMapFind(benchmark::State& state) {
    usePackaged(filled().root);
    ConfAddTeam::Clear();
    ConfAddTeam::Init();
    std::unordered_map<int, std::shared_ptr<const ConfAddTeam>> map;
    // The map shares the table's own row objects, so both benchmarks read the same rows and differ
    // in the look-up alone.
    for (const auto& row : ConfAddTeam::array) map.emplace(row->sn, row);
    const auto keys = lookupKeys();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto it = map.find(keys[i++ & 4095]);
        benchmark::DoNotOptimize(it->second->addPrice);
    }
}
BENCHMARK(BM_UnorderedMapFind);

}  // namespace

int main(int argc, char** argv) {
    // Set before any benchmark runs, since the reloads happen inside the timed loops.
    engine::EngineLog::SetStderrLevel("none");  // the loader's log is not part of the figures
    // Pairs are matched by benchmark name, so renaming a benchmark function means changing its
    // string here as well. The plain zlib run on the filled tables serves as the reference for two
    // pairs.
    bench::RatioReporter reporter(
        {{"BM_ReloadAllSampleTables", "reload of the sample tables", "BM_InflateAllSampleTablesPlainZlib", "plain zlib",
          false},
         {"BM_ReloadAllFilledTables", "reload of the filled tables", "BM_InflateAllFilledTablesPlainZlib", "plain zlib",
          false},
         {"BM_ReloadAndUseAllFilledTables", "reload and first use of the filled tables",
          "BM_InflateAllFilledTablesPlainZlib", "plain zlib", false},
         {"BM_GetByIntKey", "key look-up", "BM_UnorderedMapFind", "unordered_map::find", false}});
    return bench::RunWithRatio(argc, argv, reporter);
}
