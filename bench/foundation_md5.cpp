// The file digest of the downloaders against the system's md5sum over the same 64 MiB file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "foundation/Md5Util.h"

namespace {

const std::string& bigFile() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / ("bench_md5_" + std::to_string(::getpid()) + ".bin");
        std::ofstream out(p, std::ios::binary);
        std::string block(1 << 20, '\0');
        unsigned x = 12345;
        for (int i = 0; i < 64; ++i) {
            for (auto& c : block) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        return p.string();
    }();
    return path;
}

void BM_Md5SumFile(benchmark::State& state) {
    const std::string& path = bigFile();
    for (auto _ : state) benchmark::DoNotOptimize(CsUtil::Util::Md5Util::Md5SumFile(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_Md5SumFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the coreutils tool as a child process, output discarded.
void BM_md5sum(benchmark::State& state) {
    const std::string command = "md5sum '" + bigFile() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("md5sum failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_md5sum)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(bigFile());
    return 0;
}
