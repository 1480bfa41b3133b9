#pragma once
// The one download queue of the update layer: files fetched one after the other, each streamed to a
// temporary file beside its target in fragments, retried with a growing pause, and renamed over the
// target only once the body is whole (and, when the caller names one, its MD5 matches).

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "assets/remote/DownloadState.h"
#include "engine/WebRequest.h"

// Made by the queue and shared with the caller, who only reads it.
class DownloadTask {
public:
    std::string url;
    std::string savePath;
    DownloadState state = DownloadState::None;
    int downloadFailCount = 0;
    // The MD5 the file must have (either case), or empty: the caller checks it itself.
    std::string md5;
    // Set with Fail when the whole body arrived but its MD5 differed; the old file was kept.
    bool md5Mismatch = false;
    // Set with Fail when the folder refused the write as read-only or forbidden: no later attempt
    // can do better, so no attempt follows.
    bool writeRefused = false;
    // The most bytes a file of its kind may have (0: no cap), and what that kind is called: a body
    // that passes it is refused as it arrives and its part removed.
    std::uint64_t maxBytes = 0;
    std::string kind = "file";

    bool IsDone() const { return state == DownloadState::Succeed || state == DownloadState::Fail; }
    // Where the body is written until it is accepted.
    std::string TempPath() const { return savePath + ".download"; }
};

// The server certificate check of every request of the update layer: the platform's chain and
// host-name validation, which the engine's requests always run. Kept as the one place that says so.
class CustomVerifier {
public:
    static bool IsValid(const engine::WebRequest& request);
};

class NewDownloader {
public:
    float timeoutValue = 10.0f;
    int retryCount = 2;
    bool isSetConstants = false;
    int streamFragmentSize = 1048576;

    bool IsLoad() const { return isLoad; }
    float GetProgress(const std::string& fileName) const;

    void Load(const std::shared_ptr<DownloadTask>& task);
    void OnUpdate();
    // Seconds of the pause before the next attempt of a task that has failed `failures` times.
    static double RetryDelay(int failures);
    // Why the last download failed, for a start-up that ends waiting on one ("" after a success).
    inline static std::string LastFailure;
    // Aborts the attempt in flight; its late completion is ignored.
    void Close();

private:
    struct Transfer;

    void SetConstant();
    void DownLoadRequest();
    void DownLoadCallBack(engine::WebRequest& request, const std::shared_ptr<Transfer>& transfer);
    void LoadComplete(DownloadState state);

    bool isLoad = false;
    std::string url;
    std::string fileSavePath;
    std::shared_ptr<DownloadTask> task;
    int downLoadCallBackTimes = 0;
    std::shared_ptr<engine::WebRequest> platformRequest;
    std::shared_ptr<Transfer> transfer_;
    double retryAt_ = 0.0;
};

class DownloadManager {
public:
    static DownloadManager& Instance();

    std::shared_ptr<DownloadTask> Download(const std::string& url, const std::string& savePath,
                                           const std::string& md5 = {}, std::uint64_t maxBytes = 0,
                                           const std::string& kind = "file");
    // Once a frame, from the frame engine.
    void Update();
    float GetDownloadProgress(const std::set<std::string>& fileList) const;

    NewDownloader& downLoader() { return downLoader_; }
    std::size_t Waiting() const { return waitTaskQueue.size(); }
    // Drops the queue and the task in hand and restores the downloader's start values (tests, tools).
    void ResetRun();

private:
    std::deque<std::shared_ptr<DownloadTask>> waitTaskQueue;
    NewDownloader downLoader_;
};
