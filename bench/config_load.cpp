// Table loading against the least work the same bytes need (read, descramble, inflate with plain
// zlib into a buffer allocated once), and the key lookup against std::unordered_map::find.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <unordered_map>

#include <unistd.h>

#include "config/CFileSytem.h"
#include "config/CPathManager.h"
#include "config/ConfFact.h"
#include "config/tables/ConfAddTeam.h"
#include "config/tables/ConfSell.h"
#include "engine/EngineLog.h"
#include "foundation/OrbexUtil.h"
#include "tablepack/TableWriter.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> tableFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(dir)) files.push_back(f.path());
    return files;
}

// Reads, descrambles and inflates each file into one buffer that never grows.
void inflateAll(const std::vector<fs::path>& files, std::vector<std::uint8_t>& out) {
    for (const auto& path : files) {
        auto bytes = CFileSytem::ReadAllBytes(path.string());
        OrbexUtil::Encypt(bytes);
        z_stream zs{};
        inflateInit2(&zs, -MAX_WBITS);
        zs.next_in = bytes.data();
        zs.avail_in = static_cast<uInt>(bytes.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        if (inflate(&zs, Z_FINISH) != Z_STREAM_END) std::abort();
        benchmark::DoNotOptimize(zs.total_out);
        inflateEnd(&zs);
    }
}

// A scratch packaged folder holding a filled ConfSell and ConfAddTeam, for figures beyond the
// (still header-only) sample tables.
struct FilledData {
    fs::path root = fs::temp_directory_path() / ("bench_conf_" + std::to_string(::getpid()));
    static constexpr int kSellRows = 2000, kAddTeamRows = 10000;
    FilledData() {
        fs::create_directories(root / "excelbyte");
        tablepack::TableWriter sell;
        sell.WriteHeader("Sell", ConfSell::ColumnCount, kSellRows);
        const auto* schema = ConfSchema::Find("Sell");
        for (int r = 0; r < kSellRows; ++r)
            for (const auto& c : schema->columns) {
                switch (c.type) {
                case ColumnType::String: sell.WriteCell(c.type, "text_key_" + std::to_string(r)); break;
                case ColumnType::IntArray:
                case ColumnType::FloatArray: sell.WriteCell(c.type, "1|2|3|4"); break;
                case ColumnType::StringArray: sell.WriteCell(c.type, "icon_a|icon_b"); break;
                default: sell.WriteCell(c.type, c.name == "sn" ? std::to_string(r + 1) : "7");
                }
            }
        write("Sell.bytes", sell.Bytes());
        tablepack::TableWriter team;
        team.WriteHeader("AddTeam", 2, kAddTeamRows);
        for (int r = 0; r < kAddTeamRows; ++r) {
            team.WriteInt(r * 3 + 1);
            team.WriteInt(r);
        }
        write("AddTeam.bytes", team.Bytes());
    }
    ~FilledData() { fs::remove_all(root); }
    void write(const std::string& name, const std::vector<std::uint8_t>& decoded) {
        const auto packed = tablepack::Pack(decoded);
        std::ofstream(root / "excelbyte" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    }
};

FilledData& filled() {
    static FilledData data;
    return data;
}

void usePackaged(const fs::path& root) { CPathManager::Instance().InitPath((root / "no_downloads").string(), root.string()); }

void BM_ReloadAllSampleTables(benchmark::State& state) {
    usePackaged(GAME_DATA_DIR);
    for (auto _ : state) Game::ConfFact::ReloadConfig();
    if (!Game::ConfFact::ResLoaded()) state.SkipWithError("not every table loaded");
}
BENCHMARK(BM_ReloadAllSampleTables)->Unit(benchmark::kMicrosecond);

void BM_InflateAllSampleTablesPlainZlib(benchmark::State& state) {
    const auto files = tableFiles(fs::path(GAME_DATA_DIR) / "excelbyte");
    std::vector<std::uint8_t> out(1 << 22);
    for (auto _ : state) inflateAll(files, out);
}
BENCHMARK(BM_InflateAllSampleTablesPlainZlib)->Unit(benchmark::kMicrosecond);

void BM_LoadFilledSellTable(benchmark::State& state) {
    usePackaged(filled().root);
    for (auto _ : state) {
        ConfSell::Clear();
        ConfSell::Init();
    }
    if (ConfSell::array.size() != FilledData::kSellRows) state.SkipWithError("rows missing");
}
BENCHMARK(BM_LoadFilledSellTable)->Unit(benchmark::kMicrosecond);

void BM_InflateFilledSellTablePlainZlib(benchmark::State& state) {
    const std::vector<fs::path> files{filled().root / "excelbyte" / "Sell.bytes"};
    std::vector<std::uint8_t> out(1 << 24);
    for (auto _ : state) inflateAll(files, out);
}
BENCHMARK(BM_InflateFilledSellTablePlainZlib)->Unit(benchmark::kMicrosecond);

std::vector<int> lookupKeys() {
    std::vector<int> keys(4096);
    std::mt19937 rng(7);
    for (auto& k : keys) k = static_cast<int>(rng() % FilledData::kAddTeamRows) * 3 + 1;
    return keys;
}

void BM_GetByIntKey(benchmark::State& state) {
    usePackaged(filled().root);
    ConfAddTeam::Clear();
    ConfAddTeam::Init();
    const auto keys = lookupKeys();
    std::size_t i = 0;
    for (auto _ : state) {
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
    engine::EngineLog::SetStderrLevel("none");  // the loader's log is not part of the figures
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
