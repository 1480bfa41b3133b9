/*
 * Fetches files in two ways. The component runs a coroutine that polls a request frame by frame
 * and hands the whole body, held in memory, to a callback. The other way streams one task to disk
 * on a worker thread: the worker stores its verdict in an atomic as its last act, and the main
 * thread's update reads it, joins the thread and then finishes the task or marks it for another
 * attempt. Both threads reach the request in flight through a mutex, so that closing can abort it.
 */
#include "assets/update/Download.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "assets/update/DownloadManager.h"
#include "assets/update/VersionDocument.h"
#include "config/CFileSytem.h"
#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"

namespace {

// Counted on the steady clock, so setting the device's time neither triggers nor delays a
// time-out. One second is 10,000,000 ticks.
std::int64_t ticksNow() {
    // 100-nanosecond ticks of the wall clock, as the progress time-out counts them.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() /
           100;
}

}  // namespace

Download& Download::Instance() {
    if (!instance) instance = engine::SceneObject::Create("Download")->AddComponent<Download>();
    return *instance;
}

void Download::OnDestroy() {
    // The next Instance call then builds a new component instead of using a dead pointer. The
    // comparison keeps the destruction of another copy from clearing the live one.
    if (instance == this) instance = nullptr;
}

// Both parameters are taken by value: they live in the coroutine's frame across the waits, where a
// reference would dangle once DownFile had returned.
engine::Routine Download::Fetch(std::string path, std::function<void(const FinishedFetch&)> done) {
    auto request = engine::WebRequest::Get(path);
    request->Send();
    // Polled a frame at a time: an awaited object with captures is not torn down safely when the
    // routine dies with its object mid-wait.
    while (!request->isDone()) co_await engine::NextFrame{};
    FinishedFetch fetch;
    fetch.text = request->body();
    fetch.bytes.assign(fetch.text.begin(), fetch.text.end());
    // Text and bytes are filled even on failure, for example with a server's error page, so
    // callers must look at error before they use the body.
    if (request->result() != engine::WebResult::Success) fetch.error = request->error();
    done(fetch);
}

void Download::DownFile(const std::string& path, std::function<void(const FinishedFetch&)> onDownFileFinished,
                        std::function<void(const std::string&)> onError) {
    StartCoroutine(Fetch(path, [onDownFileFinished, onError](const FinishedFetch& fetch) {
        if (fetch.error)
            EventHelper::Instance.Do(onError, *fetch.error);
        else
            EventHelper::Instance.Do(onDownFileFinished, fetch);
    }));
}

void Download::DownFile(const std::string& path, std::function<void(const std::vector<std::uint8_t>&)> onDownFileFinished,
                        std::function<void(const std::string&)> onError) {
    StartCoroutine(Fetch(path, [path, onDownFileFinished, onError](const FinishedFetch& fetch) {
        if (!fetch.error) return EventHelper::Instance.Do(onDownFileFinished, fetch.bytes);
        // A host that can't be reached is a failure like any other, not an empty file.
        engine::EngineLog::Error(*fetch.error + " (" + path + ")");
        EventHelper::Instance.Do(onError, *fetch.error);
    }));
}

void Download::DownFile(const std::string& path, std::shared_ptr<void> finishedParam,
                        std::function<void(const FinishedFetch&, const std::shared_ptr<void>&)> onDownFileFinished,
                        std::function<void(const std::string&)> onError) {
    StartCoroutine(Fetch(path, [path, finishedParam, onDownFileFinished, onError](const FinishedFetch& fetch) {
        if (fetch.error) {
            if (*fetch.error == "couldn't connect to host") engine::EngineLog::Log(path);
            EventHelper::Instance.Do(onError, *fetch.error);
        } else {
            EventHelper::Instance.Do(onDownFileFinished, fetch, finishedParam);
        }
    }));
}

// Blocks its caller for up to the 5 s time-out, which is why Transfer calls it on the worker. The
// identity encoding asks for the length of the plain file, the number the written bytes are later
// compared with. A missing or unreadable header makes stoll throw and gives 0.
std::int64_t DownLoader::GetFileLength(const std::string& url) {
    auto head = engine::WebRequest::Head(url);
    head->SetRequestHeader("Accept-Encoding", "identity");
    head->SetConnectTimeout(2000);
    head->SetTimeout(5000);
    head->Send();
    head->Wait();
    if (head->result() != engine::WebResult::Success) return 0;
    try {
        return std::stoll(head->GetResponseHeader("Content-Length"));
    } catch (const std::exception&) {
        return 0;
    }
}

void DownLoader::SetConstant() {
    if (isSetConstants) return;
    const auto overtime = ConfConstants::GetText("Single_Download_Overtime");
    // The flag stays unset while the table has no such text, so a later Load tries again and the
    // defaults serve until then.
    if (!overtime) return;
    isSetConstants = true;
    std::string why;
    if (auto seconds = GlobalConstants::ParseTimeOut(*overtime, why); seconds && *seconds > 0.0f)
        onceTimeoutValue = *seconds;
    // The table counts attempts, the field counts repeats after the first: "3" gives a retryCount
    // of 2.
    if (auto attempts = ConfConstants::GetText("Single_Download_retrytime"))
        if (auto n = ParseVersionNumber(*attempts); n && *n >= 1) retryCount = *n - 1;
}

void DownLoader::Load(const std::shared_ptr<DownloadTask>& next) {
    SetConstant();
    // Joins the previous attempt's thread. Assigning to a std::thread that is still joinable ends
    // the program, and the old worker also reads the fields set below.
    Close();
    task = next;
    url = task->url;
    engine::EngineLog::Log((task->downloadFailCount < 1 ? "[Downloader] start download,  url===" : "[Downloader] restart download,  url===") + url);
    fileSavePath = task->savePath;
    task->state = DownloadState::Downloading;
    isLoad = true;
    outcome = 0;
    cancel = false;
    // Set before the worker starts, so the progress time-out also covers the wait for the length
    // request and never measures from the previous attempt.
    time = ticksNow();
    thread = std::thread([this] { Transfer(); });
}

void DownLoader::Transfer() {
    // Nothing may leave the worker: every failure ends the attempt as failed.
    bool ok = false;
    try {
        totalSize = GetFileLength(url);
        if (totalSize < 1) {
            engine::EngineLog::Error("download Fail,totalSize = " + std::to_string(totalSize) + ",url ==" + url);
        } else {
            const std::string temp = fileSavePath + ".download";
            CFileSytem::DeleteFile(temp);
            CFileSytem::CheckDirectory(temp);
            std::FILE* file = std::fopen(temp.c_str(), "wb");
            std::int64_t written = 0;
            bool writeFailed = !file;
            auto get = engine::WebRequest::Get(url);
            get->SetOnData([&](std::string_view block) {
                // Each block restarts the progress time-out, so a slow download that keeps moving
                // may take as long as it needs.
                time = ticksNow();
                if (writeFailed || block.empty()) return;
                writeFailed = std::fwrite(block.data(), 1, block.size(), file) != block.size();
                written += static_cast<std::int64_t>(block.size());
            });
            // A body that stops moving ends the transfer too, so the worker never outlives a stall.
            get->SetInactivityTimeout(static_cast<int>(onceTimeoutValue * 1000.0f));
            {
                // Sent under the lock, so a Close either sees the request and aborts it or stops it
                // from being sent.
                std::lock_guard lock(requestMutex);
                request = get;
                if (!cancel) get->Send();
            }
            // Waits outside the lock; holding it here would block Close from reaching the request
            // to abort it.
            get->Wait();
            {
                std::lock_guard lock(requestMutex);
                request.reset();
            }
            if (file && std::fclose(file) != 0) writeFailed = true;
            // The body must match the length announced beforehand: 900 bytes written of 1000 is a
            // failure even if the request itself reports success.
            ok = !cancel && get->result() == engine::WebResult::Success && get->responseCode() == 200 && !writeFailed &&
                 written == totalSize;
            std::error_code ec;
            if (ok) std::filesystem::rename(temp, fileSavePath, ec);
            if (!ok || ec) std::filesystem::remove(temp, ec);
            ok = ok && !ec;
        }
    } catch (const std::exception& e) {
        engine::EngineLog::Error(std::string("download Exception = ") + e.what());
        ok = false;
    }
    // Stored last, because the main thread answers a value other than 0 by joining this thread.
    outcome = ok ? 1 : 2;
}

void DownLoader::OnUpdate() {
    if (!task) return;
    // A failed attempt is started again on the next update. The fail count stays in the task, so
    // it carries over from attempt to attempt.
    if (task->state == DownloadState::Retry) return Load(task);
    if (const int result = outcome.load(); result != 0) {
        // The worker has nothing left to do at this point, so this just joins it before the task
        // is finished or started anew.
        Close();
        return LoadComplete(result == 1 ? DownloadState::Succeed : DownloadState::Fail);
    }
    // With the default of 5 s the limit is 50,000,000 ticks since the last block.
    if (ticksNow() - time.load() > static_cast<std::int64_t>(onceTimeoutValue * 10000000.0f)) {
        engine::EngineLog::Error("download  TimeOut, uri =" + url + " ");
        Close();
        LoadComplete(DownloadState::Fail);
    }
}

void DownLoader::LoadComplete(DownloadState state) {
    if (task) {
        // With retryCount 2, failures at counts 0 and 1 lead to a retry and the one at count 2 is
        // final, three attempts in all. On a retry the task and isLoad are kept, so the owner goes
        // on calling OnUpdate.
        if (state == DownloadState::Fail && task->downloadFailCount < retryCount) {
            ++task->downloadFailCount;
            task->state = DownloadState::Retry;
            return;
        }
        task->state = state;
        task.reset();
    }
    isLoad = false;
}

void DownLoader::Close() {
    if (!thread.joinable()) return;
    // Set before the lock is taken: a worker that has not sent its request yet sees the flag under
    // the same lock and does not send it.
    cancel = true;
    {
        std::lock_guard lock(requestMutex);
        if (request) request->Abort();
    }
    // While the worker is still asking for the length there is no request to abort, so this waits
    // until that call returns.
    thread.join();
}
