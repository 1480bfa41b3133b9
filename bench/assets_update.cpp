// The archive hot update against the loopback HTTPS content server: 200 archives downloaded through
// the download queue, each checked against its MD5 and recorded, against a plain libcurl loop over
// one reused connection (one easy handle, each body streamed to its file through one MD5 context).
// Both sides trust the same authorities and check the certificate and the host. Each side also
// counts the server's TLS handshakes and the process's CPU time a run (the server's threads, the
// same for both, included).

#include <curl/curl.h>
#include <openssl/evp.h>
#include <sys/resource.h>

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

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The counters of a side: handshakes and CPU milliseconds a run.
struct RunCounters {
    int handshakes = 0;
    double cpuMs = 0;
    int runs = 0;
    void Report(benchmark::State& state) const {
        if (runs == 0) return;
        state.counters["handshakes"] = static_cast<double>(handshakes) / runs;
        state.counters["cpu_ms"] = cpuMs / runs;
    }
};

void BM_HotUpdateOf200Archives(benchmark::State& state) {
    Bench& b = bench();
    engine::VirtualClock clock;
    engine::FrameLoop loop{clock};
    RunCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path persistent = b.work / "persistent";
        fs::remove_all(persistent);
        CPathManager::Instance().InitPath(persistent.string(), (b.work / "packaged").string());
        ResourcesUpdateManager::Instance().ResetRun();
        const int handshakes = b.server->Handshakes();
        const double cpu = ProcessCpuMs();
        state.ResumeTiming();
        bool done = false;
        ResourcesUpdateManager::Instance().StartUpdate([&] { done = true; }, true);
        // The frames as fast as they come: the queue starts the next file on the frame after one ends.
        while (!done) {
            loop.Step(0.0, 1);
            DownloadManager::Instance().Update();
        }
        counters.cpuMs += ProcessCpuMs() - cpu;
        counters.handshakes += b.server->Handshakes() - handshakes;
        ++counters.runs;
        if (ResourcesUpdateManager::Instance().DownloadedCount() != kArchives + 1) state.SkipWithError("files missing");
    }
    counters.Report(state);
    loop.DestroyAll();
}
BENCHMARK(BM_HotUpdateOf200Archives)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One body streamed to its file through an MD5 context.
struct Sink {
    std::FILE* file = nullptr;
    EVP_MD_CTX* md5 = EVP_MD_CTX_new();
    ~Sink() { EVP_MD_CTX_free(md5); }
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* sink = static_cast<Sink*>(user);
        const std::size_t length = size * count;
        EVP_DigestUpdate(sink->md5, data, length);
        return std::fwrite(data, 1, length, sink->file);
    }
};

std::string Hex(const unsigned char* digest, unsigned length) {
    static const char* hex = "0123456789ABCDEF";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

void BM_CurlLoopOf200Archives(benchmark::State& state) {
    Bench& b = bench();
    const fs::path out = b.work / "curl";
    // The client trusts the system's authorities and the test authority, so the loop is given both.
    const fs::path bundle = b.work / "bundle.pem";
    {
        std::ofstream file(bundle, std::ios::binary);
        for (const fs::path& part : {fs::path("/etc/ssl/certs/ca-certificates.crt"), b.work / "authority.pem"}) {
            std::ifstream in(part, std::ios::binary);
            file << in.rdbuf() << "\n";
        }
    }
    const std::string base = b.server->base() + "/" + contentpack::ArchiveFolder(kVersion) + "/";
    RunCounters counters;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(out);
        const int handshakes = b.server->Handshakes();
        const double cpu = ProcessCpuMs();
        state.ResumeTiming();
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_CAINFO, bundle.c_str());
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Sink::Write);
        Sink sink;
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        int good = 0;
        for (const auto& f : b.files) {
            const fs::path target = out / f.name;
            fs::create_directories(target.parent_path());
            sink.file = std::fopen(target.c_str(), "wb");
            EVP_DigestInit_ex(sink.md5, EVP_md5(), nullptr);
            curl_easy_setopt(easy, CURLOPT_URL, (base + f.name).c_str());
            long status = 0;
            const bool fetched = curl_easy_perform(easy) == CURLE_OK &&
                                 curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
            std::fclose(sink.file);
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned length = 0;
            EVP_DigestFinal_ex(sink.md5, digest, &length);
            good += fetched && Hex(digest, length) == f.md5;
        }
        curl_easy_cleanup(easy);
        counters.cpuMs += ProcessCpuMs() - cpu;
        counters.handshakes += b.server->Handshakes() - handshakes;
        ++counters.runs;
        if (good != kArchives + 1) state.SkipWithError("files missing or wrong");
        benchmark::DoNotOptimize(good);
    }
    counters.Report(state);
}
BENCHMARK(BM_CurlLoopOf200Archives)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter("BM_HotUpdateOf200Archives/iterations:1/real_time", "hot update",
                                  "BM_CurlLoopOf200Archives/iterations:1/real_time", "libcurl loop", false);
    const int status = bench::RunWithRatio(argc, argv, reporter);
    engine::WebRequest::SetTrustedAuthorityFile("");
    return status;
}
