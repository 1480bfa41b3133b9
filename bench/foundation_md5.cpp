// The file digest of the downloaders against the tightest in-process form of the same work over the
// same 64 MiB file: POSIX reads into one 1 MiB buffer fed straight to OpenSSL's MD5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "BenchMain.h"
#include "foundation/Md5Util.h"

namespace {

// The file is written on the first call, ahead of the timed loops, and both benchmarks then read
// the same one. The process id in the name keeps runs side by side from sharing a file. The stream
// closes as the lambda returns, so the data is written out before anyone opens the path.
const std::string& bigFile() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / ("bench_md5_" + std::to_string(::getpid()) + ".bin");
        std::ofstream out(p, std::ios::binary);
        std::string block(1 << 20, '\0');
        unsigned x = 12345;
        for (int i = 0; i < 64; ++i) {
            // The fixed seed gives the same bytes in every run, and x carries on from block to
            // block. The top byte is taken because the low bits of such a generator repeat after
            // short periods.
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
    // Counted in 64 bits: 32 passes of 67,108,864 bytes already reach 2^31, too much for a 32-bit
    // int.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_Md5SumFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainReadAndOpenSslMd5(benchmark::State& state) {
    const std::string& path = bigFile();
    std::vector<unsigned char> buffer(1 << 20);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            state.SkipWithError("cannot open the file");
            break;
        }
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
        // A read may return less than a full buffer, so only the n bytes received are hashed; 0
        // marks the end of the file.
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            EVP_DigestUpdate(ctx, buffer.data(), static_cast<std::size_t>(n));
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, digest, &length);
        EVP_MD_CTX_free(ctx);
        ::close(fd);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (64 << 20));
}
BENCHMARK(BM_PlainReadAndOpenSslMd5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter({{"BM_Md5SumFile/real_time", "Md5SumFile", "BM_PlainReadAndOpenSslMd5/real_time",
                                    "read and OpenSSL MD5", false}});
    // The status is kept so that the file can be removed after the last benchmark has used it.
    const int rc = bench::RunWithRatio(argc, argv, reporter);
    std::filesystem::remove(bigFile());
    return rc;
}
