/*
 * Works through a queue of downloads one at a time, each streamed to a temporary file that takes
 * its final name after the checks on status, length and MD5 pass. The manager's update hands the
 * front task to the downloader and then drives it until it is idle again. A transfer object,
 * shared with the request's callbacks, carries the file, the running hash and the counts from the
 * transfer thread to the end callback. That callback decides between success, a delayed retry and
 * a final failure, and callers follow the result in the task they were given.
 */
#include "assets/update/DownloadManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "assets/update/UpdateRecord.h"
#include "assets/update/VersionDocument.h"
#include "config/CFileSytem.h"
#include "config/tables/ConfConstants.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/Time.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"

namespace {

std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Two digits per byte, high half first: 175 is 10 and 15, so "AF". A 16-byte MD5 gives 32
// characters.
std::string hex(const std::vector<std::uint8_t>& digest) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::uint8_t b : digest) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

// What the transfer thread fills while the body arrives: the temporary file, its running MD5, and
// the counts the main thread reads for progress and the final checks.
struct NewDownloader::Transfer {
    std::string tempPath;
    std::size_t fragmentSize = 1048576;
    std::uint64_t maxBytes = 0;
    std::string kind;
    engine::WebRequest* request = nullptr;  // while the body arrives
    bool tooLarge = false;
    std::FILE* file = nullptr;
    // Gathers arriving blocks, so the file is written and hashed in pieces of fragmentSize rather
    // than once per network block.
    std::vector<std::uint8_t> fragment;
    Framework::Util::MD5 md5;
    // Counts all bytes that arrived and serves progress and the cap; written counts those handed
    // to the file and serves the length check.
    std::atomic<std::int64_t> received{0};
    // Stays -1 when the server announces no length or one that can't be read; progress is then 0
    // and the length check is skipped.
    std::atomic<std::int64_t> length{-1};
    std::int64_t written = 0;
    long status = 0;
    bool writeFailed = false;
    std::string writeError;
    int writeErrno = 0;

    // Closes the file but does not delete it: removing the part file is left to the end callback
    // and to the downloader's Close.
    ~Transfer() { CloseFile(); }

    void OnResponse(engine::WebRequest& request) {
        this->request = &request;
        status = request.responseCode();
        const std::string announced = request.GetResponseHeader("Content-Length");
        if (!announced.empty()) {
            try {
                length = std::stoll(announced);
            } catch (const std::exception&) {
            }
        }
        // Without a file OnData drops the body, so an error page never lands in the temporary
        // file.
        if (status != 200) return;
        // Checked before the file is created, so a body announced as too large leaves nothing on
        // disk.
        if (PastTheCap(length)) return;
        CFileSytem::CheckDirectory(tempPath);
        file = std::fopen(tempPath.c_str(), "wb");
        if (!file) {
            int error = errno;
            // A folder that could not be made shows here as a missing one: its own refusal is the cause.
            std::error_code made;
            if (error == ENOENT && !std::filesystem::create_directories(std::filesystem::path(tempPath).parent_path(), made) && made)
                error = made.value();
            Fail("cannot create " + tempPath + ": " + std::strerror(error), error);
        }
        fragment.reserve(fragmentSize);
    }

    void OnData(std::string_view block) {
        received += static_cast<std::int64_t>(block.size());
        if (!file || writeFailed || PastTheCap(received)) return;
        // An empty block marks the end of the body. The last, partly filled fragment is written
        // here; the end callback closes the file without flushing the fragment, so that data would
        // be lost without this step.
        if (block.empty()) {
            Flush();
            CloseFile();
            return;
        }
        while (!block.empty()) {
            const std::size_t take = std::min(block.size(), fragmentSize - fragment.size());
            fragment.insert(fragment.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(take));
            block.remove_prefix(take);
            if (fragment.size() == fragmentSize) Flush();
        }
    }

    void Flush() {
        if (fragment.empty() || !file || writeFailed) return;
        if (std::fwrite(fragment.data(), 1, fragment.size(), file) != fragment.size()) {
            Fail("cannot write " + tempPath + ": " + std::strerror(errno), errno);
            return;
        }
        // Hashed after the write succeeded, so the MD5 and the written count cover the same bytes.
        md5.TransformBlock(fragment, 0, static_cast<int>(fragment.size()), nullptr, 0);
        written += static_cast<std::int64_t>(fragment.size());
        fragment.clear();
    }

    void Fail(std::string why, int error = 0) {
        writeFailed = true;
        writeError = std::move(why);
        writeErrno = error;
        // Closed after writeFailed is set, so an error while closing can't replace the first
        // cause.
        CloseFile();
    }

    // A body larger than its kind may be is refused as soon as that shows (announced or counted),
    // so that no more of it reaches the disk.
    bool PastTheCap(std::int64_t bytes) {
        // A cap of 0 means no cap, and the limit itself is allowed: with maxBytes 1000, 1000 bytes
        // pass and 1001 end the transfer. An unknown length of -1 passes too, which leaves the cap
        // to the count of received bytes.
        if (maxBytes == 0 || bytes <= static_cast<std::int64_t>(maxBytes)) return false;
        // Reached again when more blocks come in before the abort takes effect; the message and
        // the abort happen once.
        if (!tooLarge) {
            tooLarge = true;
            Fail("the body passes the " + std::to_string(maxBytes) + " bytes a " + kind + " may have");
            if (request) request->Abort();
        }
        return true;
    }

    bool CloseFile() {
        if (!file) return true;
        const bool ok = std::fclose(file) == 0;
        file = nullptr;
        // Closing writes out what the C library still buffers, so a full disk may show up here for
        // the first time.
        if (!ok && !writeFailed) {
            writeFailed = true;
            writeError = "cannot close " + tempPath + ": " + std::strerror(errno);
        }
        return ok;
    }

    // Finishes the running hash, so it is called once per transfer, after the last fragment has
    // been flushed.
    std::string Md5() {
        md5.TransformFinalBlock({}, 0, 0);
        return hex(md5.Hash());
    }
};

bool CustomVerifier::IsValid(const engine::WebRequest& request) {
    // A request whose chain or host name failed never gets a reply status: the transfer ends as a
    // connection error before any byte of the body.
    return request.responseCode() != 0;
}

float NewDownloader::GetProgress(const std::string& fileName) const {
    // The name is looked for anywhere in the address. A file that is not the current one gives 0,
    // the same as one that has not begun, and GetDownloadProgress relies on that to skip it.
    if (!transfer_ || url.find(fileName) == std::string::npos) return 0.0f;
    const auto length = transfer_->length.load();
    if (length <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(transfer_->received.load()) / static_cast<double>(length));
}

// Doubles from 1 s: failures 1 to 5 give 1, 2, 4, 8 and 16 s, and the sixth would give 32 and is
// cut to 30.
double NewDownloader::RetryDelay(int failures) {
    double delay = 1.0;
    for (int i = 1; i < failures && delay < 30.0; ++i) delay *= 2.0;
    return std::min(delay, 30.0);
}

void NewDownloader::SetConstant() {
    if (isSetConstants) return;
    const auto overtime = ConfConstants::GetText("Single_Download_Overtime");
    // The table may not be loaded yet; the flag stays unset so that the next Load asks again. Once
    // this text exists both values are settled for good, and a bad one is logged once and leaves
    // the default in place.
    if (!overtime) return;
    isSetConstants = true;
    std::string why;
    if (auto seconds = GlobalConstants::ParseTimeOut(*overtime, why); seconds && *seconds > 0.0f)
        timeoutValue = *seconds;
    else
        engine::EngineLog::Error("Single_Download_Overtime " + (seconds ? "is no time" : why) + ": " + *overtime);
    const auto attempts = ConfConstants::GetText("Single_Download_retrytime");
    if (!attempts) return;
    if (auto n = ParseVersionNumber(*attempts); n && *n >= 1)
        retryCount = *n - 1;
    else
        engine::EngineLog::Error("Single_Download_retrytime is not a count of attempts: " + *attempts);
}

// Serves new tasks and retries alike. The fail count is left alone, since it is what limits the
// retries; the mismatch mark belongs to a single attempt and is cleared.
void NewDownloader::Load(const std::shared_ptr<DownloadTask>& next) {
    SetConstant();
    task = next;
    url = task->url;
    fileSavePath = task->savePath;
    task->state = DownloadState::Downloading;
    task->md5Mismatch = false;
    DownLoadRequest();
    isLoad = true;
}

void NewDownloader::DownLoadRequest() {
    // A new object for each attempt, held by the callbacks as well, so the transfer thread keeps
    // valid memory even after Close has let go of it.
    auto transfer = std::make_shared<Transfer>();
    transfer->tempPath = task->TempPath();
    // At least 1, because a fragment of size 0 could take no byte of a block.
    transfer->fragmentSize = static_cast<std::size_t>(std::max(1, streamFragmentSize));
    transfer->maxBytes = task->maxBytes;
    transfer->kind = task->kind;
    transfer_ = transfer;
    platformRequest = engine::WebRequest::Get(url);
    platformRequest->SetRequestHeader("Connection", "Keep-Alive: timeout = 55");
    platformRequest->SetRequestHeader("Cache-Control", "no-cache");
    platformRequest->SetConnectTimeout(static_cast<int>(timeoutValue * 1000.0f));
    // The body has no overall limit, but a body that stops moving ends the attempt: the queue has
    // only this one download in flight.
    platformRequest->SetInactivityTimeout(static_cast<int>(timeoutValue * 1000.0f));
    platformRequest->SetOnResponse([transfer](engine::WebRequest& r) { transfer->OnResponse(r); });
    platformRequest->SetOnData([transfer](std::string_view block) { transfer->OnData(block); });
    engine::EngineLog::Log("downloadRequest========begin==" + fileNameOf(fileSavePath));
    platformRequest->Send([this, transfer](engine::WebRequest& r) {
        // An end that belongs to an earlier attempt is ignored; otherwise it would complete the
        // task now in hand. Close clears transfer_, which has the same effect.
        if (transfer == transfer_) DownLoadCallBack(r, transfer);
    });
}

namespace {
// A folder that refuses writes as such: read-only, or not the user's to write.
bool RefusesWrites(int error) { return error == EACCES || error == EROFS || error == EPERM; }
}  // namespace

void NewDownloader::DownLoadCallBack(engine::WebRequest& request, const std::shared_ptr<Transfer>& transfer) {
    // Comes first, so that an error while closing is known before writeFailed is tested and the
    // file is closed before it is renamed or deleted.
    transfer->CloseFile();
    const std::string name = fileNameOf(fileSavePath);
    auto failed = [&] {
        CFileSytem::DeleteFile(transfer->tempPath);
        LoadComplete(DownloadState::Fail);
    };
    const auto refuseWrites = [&] {
        task->writeRefused = true;
        // Uses up the remaining retries: with retryCount 2 the count rises to 2, and LoadComplete
        // then takes the failure as final. A folder that refuses writes would refuse the next
        // attempt as well.
        task->downloadFailCount = std::max(task->downloadFailCount, retryCount);
    };
    // Looked at before the result, because passing the cap aborts the request and the Aborted case
    // below would return without completing the task.
    if (transfer->tooLarge) {
        engine::EngineLog::Error("download of " + fileSavePath + " refused: " + transfer->writeError);
        LastFailure = "the download of " + name + " was refused: " + transfer->writeError;
        // The server would send the same body again: the caller's next pass decides.
        task->downloadFailCount = std::max(task->downloadFailCount, retryCount);
        return failed();
    }
    switch (request.result()) {
        // An abort by Close needs no completion here: Close deletes the part file itself, and the
        // task's state is up to whoever called it.
        case engine::WebResult::Aborted: return;
        case engine::WebResult::ConnectionError:
            engine::EngineLog::Log(std::string("DownLoadCallBack----------originalRequest.State----") +
                                   (request.timedOut() ? (request.responseCode() == 0 ? "ConnectionTimedOut" : "TimedOut")
                                                       : "Error") +
                                   " " + request.error());
            LastFailure = "the download of " + name +
                          (request.timedOut() ? engine::Format(" timed out (nothing came for {0} s)", timeoutValue)
                                              : " failed: " + request.error());
            return failed();
        case engine::WebResult::ProtocolError:
        case engine::WebResult::Success:
        case engine::WebResult::InProgress: break;
    }
    // Just 200 counts. Another status, even one for a partial body, never opened the file, so
    // there is nothing to check or rename.
    if (request.responseCode() != 200 || !CustomVerifier::IsValid(request)) {
        engine::EngineLog::Log("DownLoadCallBack------!200----response.StatusCode----" +
                               std::to_string(request.responseCode()));
        LastFailure = "the download of " + name + " was answered with status " + std::to_string(request.responseCode());
        return failed();
    }
    ++downLoadCallBackTimes;
    if (transfer->writeFailed) {
        engine::EngineLog::Error("savetofile " + fileSavePath + " error " + transfer->writeError);
        LastFailure = "the download of " + name + " could not be saved: " + transfer->writeError;
        if (RefusesWrites(transfer->writeErrno)) refuseWrites();
        return failed();
    }
    const auto length = transfer->length.load();
    // Without an announced length a body cut short can't be noticed here, and the MD5 below is the
    // remaining check.
    if (length >= 0 && transfer->written != length) {
        engine::EngineLog::Log("DownLoadCallBack----------short body----" + std::to_string(transfer->written) + " of " +
                               std::to_string(length) + " " + name);
        LastFailure = "the download of " + name + " ended short, " + std::to_string(transfer->written) + " of " +
                      std::to_string(length) + " bytes";
        return failed();
    }
    // A task with an empty md5 skips the content check. Otherwise a mismatch is reported to the
    // caller through md5Mismatch.
    if (!task->md5.empty()) {
        const std::string actual = transfer->Md5();
        if (!SameMd5(actual, task->md5)) {
            CFileSytem::DeleteFile(transfer->tempPath);
            task->md5Mismatch = true;
            // A whole body with the wrong content is the server's fault, not the line's: another
            // attempt now would fetch the same bytes, so the caller's next pass decides.
            task->downloadFailCount = std::max(task->downloadFailCount, retryCount);
            return LoadComplete(DownloadState::Fail);
        }
    }
    std::error_code ec;
    // Done after the checks, so a failed download leaves an earlier file of that name untouched;
    // on success the rename replaces it.
    std::filesystem::rename(transfer->tempPath, fileSavePath, ec);
    if (ec) {
        engine::EngineLog::Error("savetofile " + fileSavePath + " error " + ec.message());
        LastFailure = "the download of " + name + " could not be saved: " + ec.message();
        if (RefusesWrites(ec.value())) refuseWrites();
        return failed();
    }
    engine::EngineLog::Log("download finished=====" + name);
    LastFailure.clear();
    LoadComplete(DownloadState::Succeed);
}

void NewDownloader::LoadComplete(DownloadState state) {
    if (state == DownloadState::Succeed || state == DownloadState::Fail) downLoadCallBackTimes = 0;
    if (task) {
        // With retryCount 2 the first failure waits 1 s, the second 2 s, and the third is final.
        // During the wait isLoad stays true, so the manager starts no other task and the queue
        // stands behind this one.
        if (state == DownloadState::Fail && task->downloadFailCount < retryCount) {
            ++task->downloadFailCount;
            task->state = DownloadState::Retry;
            retryAt_ = engine::Time::unscaledTimeAsDouble() + RetryDelay(task->downloadFailCount);
            Close();
            return;
        }
        task->state = state;
        // Lets go of the downloader's own reference; the caller's pointer still shows the final
        // state.
        task.reset();
    }
    isLoad = false;
    Close();
}

void NewDownloader::OnUpdate() {
    // Acts only while a retry is due; a running transfer is completed by its callback instead.
    // Unscaled time keeps the delay independent of the game's time scale.
    if (task && task->state == DownloadState::Retry && engine::Time::unscaledTimeAsDouble() >= retryAt_) Load(task);
}

// Ends the attempt but does not touch the task or isLoad, which lets LoadComplete use it for a
// retry as well as for the final state. When the request has already ended, the end callback has
// dealt with the part file and just the pointers are dropped.
void NewDownloader::Close() {
    if (platformRequest && !platformRequest->isDone()) {
        platformRequest->Abort();
        // The transfer thread writes the part file until the abort lands; once it has, a transfer
        // cut short (a retry, a reset, the end of the run) leaves no part file behind.
        platformRequest->Wait();
        if (transfer_) {
            transfer_->CloseFile();
            CFileSytem::DeleteFile(transfer_->tempPath);
        }
    }
    platformRequest.reset();
    transfer_.reset();
    downLoadCallBackTimes = 0;
}

DownloadManager& DownloadManager::Instance() {
    static DownloadManager instance;
    return instance;
}

// Only queues the task; the transfer begins in a later Update, in order of arrival. An empty md5
// turns off the content check and a maxBytes of 0 the cap, while kind just names the file in the
// refusal message. Equal addresses are not merged: two calls make two tasks.
std::shared_ptr<DownloadTask> DownloadManager::Download(const std::string& url, const std::string& savePath,
                                                        const std::string& md5, std::uint64_t maxBytes,
                                                        const std::string& kind) {
    auto task = std::make_shared<DownloadTask>();
    task->url = url;
    task->savePath = savePath;
    task->md5 = md5;
    task->maxBytes = maxBytes;
    task->kind = kind;
    waitTaskQueue.push_back(task);
    return task;
}

void DownloadManager::Update() {
    // True during a retry's delay too, so this branch is also what brings the retry about.
    if (downLoader_.IsLoad()) {
        downLoader_.OnUpdate();
        return;
    }
    if (waitTaskQueue.empty()) return;
    auto task = waitTaskQueue.front();
    waitTaskQueue.pop_front();
    downLoader_.Load(task);
}

float DownloadManager::GetDownloadProgress(const std::set<std::string>& fileList) const {
    if (!downLoader_.IsLoad()) return 0.0f;
    // One download is in flight at a time, so the first value above 0 belongs to it and the other
    // names need no look.
    for (const auto& name : fileList)
        if (float p = downLoader_.GetProgress(name); p > 0.0f) return p;
    return 0.0f;
}

void DownloadManager::ResetRun() {
    // Tasks dropped here, waiting or in flight, are not given a final state, so a caller must not
    // go on polling them after the reset.
    waitTaskQueue.clear();
    // Must come before the assignment: it waits for the transfer to end and deletes its part file,
    // while the downloader still knows both.
    downLoader_.Close();
    downLoader_ = NewDownloader();
}
