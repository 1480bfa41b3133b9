// The archive hot update against the loopback HTTPS content server: 200 archives downloaded through
// the download queue, each checked against its MD5 and recorded, against curl fetching the same 200
// files to disk over one connection followed by an MD5 of each file. One run of each.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "assets/update/DownloadManager.h"
#include "assets/update/ResourcesUpdateManager.h"
#include "config/CPathManager.h"
#include "contentpack/ContentPacker.h"
#include "contentserver/ContentServer.h"
#include "contentserver/TestAuthority.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/WebRequest.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArchives = 200;
constexpr std::size_t kArchiveBytes = 256u << 10;
const char* kVersion = "1.0.9.1";

// The served folder, the server and the list, made once for both sides.
struct Bench {
    fs::path work = fs::path(GAME_BENCH_BINARY_DIR) / "bench_assets_update";
    contentserver::TestAuthority authority;
    std::unique_ptr<contentserver::ContentServer> server;
    std::vector<contentpack::ListedFile> files;

    Bench() {
        fs::remove_all(work);
        const fs::path folder = work / "content" / contentpack::ArchiveFolder(kVersion);
        std::mt19937 random(7);
        std::string bytes(kArchiveBytes, '\0');
        std::vector<std::string> names{"assetbundles"};
        for (int i = 0; i < kArchives; ++i) names.push_back("assets/tavoskassets/bench/a" + std::to_string(i) + ".pkz");
        for (const auto& name : names) {
            for (char& c : bytes) c = static_cast<char>(random());
            contentpack::WriteFile(folder / name, bytes);
        }
        files = contentpack::ListFolder(folder, names);
        contentpack::WriteFile(folder / "assets" / "files_inner.xml", contentpack::FileListXml(files));
        authority.WriteAuthority(work / "authority.pem");
        engine::WebRequest::SetTrustedAuthorityFile((work / "authority.pem").string());
        server = std::make_unique<contentserver::ContentServer>(work / "content", authority);
        GlobalConstants::ClientVersion = kVersion;
        GlobalConstants::AssetTestUrl = server->base() + "/";
    }
    ~Bench() {
        server.reset();
        fs::remove_all(work);
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_HotUpdateOf200Archives(benchmark::State& state) {
    Bench& b = bench();
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path persistent = b.work / "persistent";
        fs::remove_all(persistent);
        CPathManager::Instance().InitPath(persistent.string(), (b.work / "packaged").string());
        ResourcesUpdateManager::Instance().ResetRun();
        state.ResumeTiming();
        bool done = false;
        ResourcesUpdateManager::Instance().StartUpdate([&] { done = true; }, true);
        // The frames as fast as they come: the queue starts the next file on the frame after one ends.
        while (!done) {
            loop.Step(0.0, 1);
            DownloadManager::Instance().Update();
        }
        if (ResourcesUpdateManager::Instance().DownloadedCount() != kArchives + 1) state.SkipWithError("files missing");
    }
    loop.DestroyAll();
}
BENCHMARK(BM_HotUpdateOf200Archives)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CurlThenMd5Of200Archives(benchmark::State& state) {
    Bench& b = bench();
    const fs::path out = b.work / "curl";
    const fs::path config = b.work / "curl.conf";
    // The client trusts the system's authorities and the test authority, so curl is given both.
    const fs::path bundle = b.work / "bundle.pem";
    {
        std::ofstream out(bundle, std::ios::binary);
        for (const fs::path& part : {fs::path("/etc/ssl/certs/ca-certificates.crt"), b.work / "authority.pem"}) {
            std::ifstream in(part, std::ios::binary);
            out << in.rdbuf() << "\n";
        }
    }
    {
        std::ofstream conf(config);
        conf << "cacert = \"" << bundle.string() << "\"\nsilent\nfail\ncreate-dirs\n";
        for (const auto& f : b.files)
            conf << "url = \"" << b.server->base() << "/" << contentpack::ArchiveFolder(kVersion) << "/" << f.name
                 << "\"\noutput = \"" << (out / f.name).string() << "\"\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        state.ResumeTiming();
        const std::string command = "curl -K '" + config.string() + "'";
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
        int good = 0;
        for (const auto& f : b.files) good += CsUtil::Util::Md5Util::Md5SumFile((out / f.name).string()) == f.md5;
        if (good != kArchives + 1) state.SkipWithError("files missing");
        benchmark::DoNotOptimize(good);
    }
}
BENCHMARK(BM_CurlThenMd5Of200Archives)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_HotUpdateOf200Archives/iterations:1/real_time", "hot update",
                                  "BM_CurlThenMd5Of200Archives/iterations:1/real_time", "curl then md5", false);
    // One run of each side; a command line may ask for more.
    std::vector<char*> args{argv[0]};
    static char once[] = "--benchmark_repetitions=1";
    args.push_back(once);
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    const int status = bench::RunWithRatio(static_cast<int>(args.size()), args.data(), reporter);
    engine::WebRequest::SetTrustedAuthorityFile("");
    return status;
}
