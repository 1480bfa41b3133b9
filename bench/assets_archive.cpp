// Loading every sample view template through the archive path (read, descramble, open, decode)
// against reading and decoding the same JSON files unpacked from their folder; and the XOR
// descramble of a 16 MiB archive against memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/loading/AssetBundleLoader.h"
#include "engine/ViewTemplate.h"
#include "foundation/OrbexUtil.h"

namespace {
namespace fs = std::filesystem;

// One template under its three names: the archive and the asset inside it, both lower-cased, for
// the loader, and the path of the unpacked JSON file, left in its own case so that it still opens
// on a case-sensitive file system.
struct Sample {
    std::string archive;
    std::string asset;
    std::string json;
};

// A GAME_BINARY_DIR set in the environment wins over the compiled-in folder. It is read on the
// first call only, so a later change has no effect.
const std::string& dataDir() {
    static const std::string dir = [] {
        const char* env = std::getenv("GAME_BINARY_DIR");
        return std::string(env ? env : GAME_BENCH_BINARY_DIR) + "/data";
    }();
    return dir;
}

// Built on the first call and then kept, so both template benchmarks go through the same files in
// the same order. A missing root folder makes the directory iterator throw.
const std::vector<Sample>& samples() {
    static const std::vector<Sample> list = [] {
        std::vector<Sample> out;
        const fs::path root = fs::path(GAME_BENCH_SOURCE_DIR) / "data/packaged/ViewTemplates";
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            // A file Shop/Main.json under the root gives rel "Shop/Main", then lower
            // "assets/tavoskassets/gameuiprefab/shop/main", to which .pkz and .prefab are added.
            std::string rel = fs::relative(e.path(), root).replace_extension("").generic_string();
            std::string lower = "assets/tavoskassets/gameuiprefab/" + rel;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            out.push_back({lower + ".pkz", lower + ".prefab", e.path().string()});
        }
        return out;
    }();
    return list;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_TemplatesThroughArchives(benchmark::State& state) {
    for (auto _ : state) {
        // Constructed inside the loop, so the cost of setting up a loader is part of each
        // iteration.
        AssetBundleSystem::AssetBundleLoader loader;
        loader.Init(dataDir() + "/none", dataDir(), 30);
        std::size_t objects = 0;
        for (const auto& s : samples()) {
            auto asset = loader.LoadAsset(s.archive, s.asset, engine::AssetKind::Object);
            if (auto t = engine::AssetAs<engine::ViewTemplate>(asset)) objects += t->objectCount();
        }
        benchmark::DoNotOptimize(objects);
    }
    state.counters["templates"] = static_cast<double>(samples().size());
}
BENCHMARK(BM_TemplatesThroughArchives)->Unit(benchmark::kMillisecond);

void BM_TemplatesFromFolder(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t objects = 0;
        for (const auto& s : samples()) {
            const auto bytes = readFile(s.json);
            // The view does not own its text: bytes is declared before t and so outlives it.
            auto t = engine::ViewTemplate::FromText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), s.asset);
            if (t) objects += t->objectCount();
        }
        benchmark::DoNotOptimize(objects);
    }
}
BENCHMARK(BM_TemplatesFromFolder)->Unit(benchmark::kMillisecond);

constexpr std::size_t kArchiveBytes = 16u << 20;

void BM_Descramble16MiB(benchmark::State& state) {
    std::vector<std::uint8_t> bytes(kArchiveBytes);
    // The product is cut to its low byte: i = 9 gives 279, stored as 23. As 31 is odd, each run of
    // 256 bytes holds every value once.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31u);
    for (auto _ : state) {
        OrbexUtil::Encypt(bytes);
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }
    // Widened before multiplying: 128 iterations already make 2147483648 bytes, one more than a
    // 32-bit int holds.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kArchiveBytes));
}
BENCHMARK(BM_Descramble16MiB)->Unit(benchmark::kMillisecond);

void BM_Memcpy16MiB(benchmark::State& state) {
    // Both vectors are written here, so their pages are touched before timing starts.
    std::vector<std::uint8_t> from(kArchiveBytes, 7), to(kArchiveBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kArchiveBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kArchiveBytes));
}
BENCHMARK(BM_Memcpy16MiB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
