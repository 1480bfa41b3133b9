#pragma once
// Two small downloaders beside the queue: `Download` fetches an address with the engine's web fetch
// in a routine of its own scene object; `DownLoader` downloads one queue task on a worker thread with
// a progress time-out, driven once a frame by its owner.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class DownloadTask;
enum class DownloadState : std::int32_t;
namespace engine {
class WebRequest;
}

// A finished fetch: its body as bytes and as text, and its error (none when it succeeded).
struct FinishedFetch {
    std::vector<std::uint8_t> bytes;
    std::string text;
    std::optional<std::string> error;
};

class Download : public engine::Component {
public:
    // The component; made on a new scene object "Download" when there is none.
    static Download& Instance();

    void DownFile(const std::string& path, std::function<void(const FinishedFetch&)> onDownFileFinished,
                  std::function<void(const std::string&)> onError);
    // The bytes; a failure is logged and, when given, handed to onError: never an empty success.
    void DownFile(const std::string& path, std::function<void(const std::vector<std::uint8_t>&)> onDownFileFinished,
                  std::function<void(const std::string&)> onError = nullptr);
    void DownFile(const std::string& path, std::shared_ptr<void> finishedParam,
                  std::function<void(const FinishedFetch&, const std::shared_ptr<void>&)> onDownFileFinished,
                  std::function<void(const std::string&)> onError);

protected:
    void OnDestroy() override;

private:
    static engine::Routine Fetch(std::string path, std::function<void(const FinishedFetch&)> done);
    inline static Download* instance = nullptr;
};

class DownLoader {
public:
    float onceTimeoutValue = 5.0f;
    int retryCount = 2;
    bool isSetConstants = false;

    DownLoader() = default;
    DownLoader(const DownLoader&) = delete;
    DownLoader& operator=(const DownLoader&) = delete;
    ~DownLoader() { Close(); }

    void Load(const std::shared_ptr<DownloadTask>& task);
    // Once a frame while IsLoad: takes the worker's result, applies the progress time-out and
    // starts a retried attempt.
    void OnUpdate();
    // Asks the worker to stop and waits for it.
    void Close();
    bool IsLoad() const { return isLoad; }
    void ReadSize(int bytes) { readSize = bytes; }

    // The length the server announces (a HEAD request); 0 when it can't be had.
    static std::int64_t GetFileLength(const std::string& url);

private:
    void SetConstant();
    void Transfer();
    void LoadComplete(DownloadState state);

    int readSize = 1048576;
    std::thread thread;
    bool isLoad = false;
    std::string url;
    std::int64_t totalSize = 0;
    std::string fileSavePath;
    std::shared_ptr<DownloadTask> task;
    // Written by the worker, read by the main thread, which alone ends an attempt.
    std::atomic<std::int64_t> time{0};
    std::atomic<int> outcome{0};  // 0 running, 1 succeeded, 2 failed
    std::atomic<bool> cancel{false};
    std::mutex requestMutex;
    std::shared_ptr<engine::WebRequest> request;  // the worker's request in flight
};
