#include "assets/update/HotUpdateManagerBase.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <unordered_set>

#include "assets/update/DownloadManager.h"
#include "assets/update/UpdateRoutineHost.h"
#include "assets/update/UpdateServices.h"
#include "config/CFileSytem.h"
#include "engine/EngineLog.h"
#include "foundation/EventHelper.h"
#include "foundation/GlobalConstants.h"
#include "foundation/Md5Util.h"

namespace {

// Drops the entries whose names could leave the folder, with a line for each.
// A name the system cannot resolve under the folder (a folder near the path limit) is the folder's
// fault, and says so with the system's reason: every name of the list would be blamed otherwise.
void keepSafeNames(Md5Map& files, const std::string& root, const char* what) {
    std::unordered_set<std::string> bad;
    std::string systemFault;
    for (const auto& [file, md5] : files.Entries()) {
        if (CFileSytem::SafeJoin(root, file)) continue;
        bad.insert(file);
        // The check refuses both alike; only the system can say which it was.
        std::error_code error;
        (void)std::filesystem::weakly_canonical(std::filesystem::path(root) / file, error);
        if (!error)
            engine::EngineLog::Warning(std::string("skipping the ") + what + " entry \"" + file +
                                       "\": the name leaves its folder");
        else if (systemFault.empty())
            systemFault = root + "/" + file + ": " + error.message();
    }
    if (!systemFault.empty())
        engine::EngineLog::Warning(std::string("skipping the ") + what + " entries the folder cannot hold: " + systemFault);
    files.RemoveAll(bad);
}

}  // namespace

std::optional<std::string> HotUpdateProcedure::GetPersistentPath(const std::string& fileName) const {
    return CFileSytem::SafeJoin(PersistentRoot(), fileName);
}

void HotUpdateProcedure::StartUpdate(std::function<void()> callback, bool isRes) {
    ++run_;
    ReportUpdateStep(19);
    updateCompleteCallback = std::move(callback);
    _downLoadServerAddr = GlobalConstants::GetAssetUrl();
    downloadedCount = 0;
    downloadSumCount = 0;
    passes_ = 0;
    downloadList.clear();
    downloadFailList.clear();
    record_.SetPath(UpdateToLocalFileListPath());
    ParseUpdateInnerFileList(isRes, false);
}

void HotUpdateProcedure::ResetRun() {
    ++run_;
    if (task_) DownloadManager::Instance().ResetRun();
    task_.reset();
    _serverABFileToMd5.Clear();
    _updateInnerABFileToMd5.Clear();
    xmlConnectErrorTimes = 0;
    downloadList.clear();
    downloadFailList.clear();
    downloadSumCount = downloadedCount = passes_ = 0;
    updateCompleteCallback = nullptr;
}

void HotUpdateProcedure::ForgetInstalled(const std::string& file) {
    _updateInnerABFileToMd5.RemoveAll({file});
    const UpdateRecordFile record(UpdateToLocalFileListPath());
    Md5Map onDisk = record.Read();
    if (!onDisk.Contains(file)) return;
    onDisk.RemoveAll({file});
    if (!record.WriteAll(onDisk)) engine::EngineLog::Error("cannot rewrite the update record " + record.Path());
}

std::vector<std::string> HotUpdateProcedure::FilesToRepair() {
    namespace fs = std::filesystem;
    std::vector<std::string> gone;
    const UpdateRecordFile record(UpdateToLocalFileListPath());
    if (!record.Exists()) return gone;
    Md5Map recorded = record.Read();
    std::error_code error;
    // A record that starts from the packaged one names packaged files too: those are not gone. A
    // downloaded file that replaced its packaged namesake is: the packaged copy would serve for good
    // under the downloaded checksum.
    const std::string packagedRecord = PackagedRecordPath();
    const fs::path packaged = packagedRecord.empty() ? fs::path() : fs::path(packagedRecord).parent_path();
    const Md5Map packagedMd5 =
        packaged.empty() ? Md5Map() : UpdateRecordFile::ParseRecord(CFileSytem::ReadAStringFile(packagedRecord));
    const auto isGone = [&](const std::string& file, const std::string& md5) {
        const auto path = GetPersistentPath(file);
        if (!path || fs::is_regular_file(*path, error)) return false;
        const std::string* shipped = packagedMd5.Find(file);
        return !shipped || !SameMd5(*shipped, md5) || !fs::is_regular_file(packaged / file, error);
    };
    for (const auto& [file, md5] : recorded.Entries())
        if (isGone(file, md5) || (VerifiesInstalled() && setAsideIfChanged(file, md5))) gone.push_back(file);
    constexpr std::string_view aside = ".damaged";
    const fs::path root = PersistentRoot();
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const std::string name = it->path().string();
        if (!name.ends_with(aside) || !it->is_regular_file(error)) continue;
        const fs::path original = name.substr(0, name.size() - aside.size());
        if (fs::exists(original, error)) continue;
        const std::string file = original.lexically_relative(root).generic_string();
        if (std::find(gone.begin(), gone.end(), file) == gone.end()) gone.push_back(file);
    }
    // A file set aside where its reader found it (a table that does not decode) may still hold its
    // entry: the update would call it current and never fetch it.
    const std::size_t entries = recorded.Count();
    recorded.RemoveAll({gone.begin(), gone.end()});
    if (recorded.Count() != entries && !record.WriteAll(recorded))
        engine::EngineLog::Error("cannot rewrite the update record " + record.Path());
    return gone;
}

bool HotUpdateProcedure::setAsideIfChanged(const std::string& file, const std::string& md5) {
    namespace fs = std::filesystem;
    const auto path = GetPersistentPath(file);
    std::error_code error;
    if (!path || !CsUtil::Util::Md5Util::IsMd5Text(md5) || !fs::is_regular_file(*path, error)) return false;
    std::string held;
    try {
        held = CsUtil::Util::Md5Util::Md5SumFile(*path);
    } catch (const std::exception&) {
        // Unreadable now says nothing of what it holds; its reader reports it.
        return false;
    }
    if (held.empty() || SameMd5(held, md5)) return false;
    const std::string aside = *path + ".damaged";
    fs::rename(*path, aside, error);
    if (error) fs::remove(*path, error);
    engine::EngineLog::Warning("the installed " + Cap().kind + " " + *path + " differs from its file list (MD5 " + held +
                               ", listed " + md5 + "); " + (error ? "removed" : "set aside as " + aside));
    return true;
}

void HotUpdateProcedure::ParseUpdateInnerFileList(bool isRes, bool isDowned) {
    _updateInnerABFileToMd5.Clear();
    bool tidy = false;
    const bool present = record_.Exists();
    _updateInnerABFileToMd5 = record_.Read(&tidy);
    if (_updateInnerABFileToMd5.Count() == 0 && isRes && !PackagedRecordPath().empty()) {
        if (isDowned) {
            // The package lists nothing either: every archive counts as missing.
            engine::EngineLog::Log("已经下载过了 但是啥也没有");
        } else {
            engine::EngineLog::Log("the archive update record is empty; starting from the packaged one");
            return LoadStreamingUpdateInnerFileList(isRes);
        }
    }
    const std::size_t before = _updateInnerABFileToMd5.Count();
    keepSafeNames(_updateInnerABFileToMd5, PersistentRoot(), "update record");
    if (present && (tidy || before != _updateInnerABFileToMd5.Count())) SaveUpdateInnerXml();
    UpdateServerFileList();
}

void HotUpdateProcedure::LoadStreamingUpdateInnerFileList(bool isRes) {
    // The packaged folder is a plain folder here; a package without a record starts from nothing.
    const std::string packaged = CFileSytem::ReadAStringFile(PackagedRecordPath());
    const Md5Map record = UpdateRecordFile::ParseRecord(packaged);
    CFileSytem::CheckDirectory(record_.Path());
    record_.WriteAll(record);
    ParseUpdateInnerFileList(isRes, true);
}

void HotUpdateProcedure::UpdateServerFileList() {
    engine::EngineLog::Log(" [ResourcesUpdateManager] CheckUpdate===========begin=");
    const int run = run_;
    DocumentFetch::Start(RemoteFileListUrl(), MaxFileListBytes, [this, run](const DocumentFetch::Outcome& outcome) {
        if (Current(run)) UpdateCallBack(outcome);
    });
}

void HotUpdateProcedure::UpdateCallBack(const DocumentFetch::Outcome& outcome) {
    using State = DocumentFetch::State;
    // A start-up that ends waiting on the list gives this as its reason.
    const auto failed = [this](const std::string& why) {
        NewDownloader::LastFailure = "the file list " + RemoteFileListUrl() + ": " + why;
        XmlConnectTimePlus();
    };
    if (outcome.state == State::Error || outcome.state == State::ConnectionTimedOut || outcome.state == State::TimedOut) {
        engine::EngineLog::Log(std::string("[ResourcesUpdateManager] UpdateCallBack=========") +
                               DocumentFetch::StateName(outcome.state) + " " + outcome.error);
        return failed(outcome.state == State::Error ? (outcome.error.empty() ? "the request failed" : outcome.error)
                                                    : "no answer within the time allowed");
    }
    if (outcome.state != State::Finished) return;
    engine::EngineLog::Log(" [ResourcesUpdateManager] UpdateCallBack----------response.StatusCode----" +
                           std::to_string(outcome.statusCode));
    if (outcome.statusCode != 200) return failed("the server answered with status " + std::to_string(outcome.statusCode));
    std::string error;
    auto list = ::ParseServerFileList(outcome.body, error);
    if (list) {
        for (const auto& required : RequiredFiles()) {
            if (!list->Contains(required)) {
                error = "the file list does not name " + required;
                list.reset();
                break;
            }
        }
    }
    if (!list) {
        // A list that can't be read says nothing about the files: nothing is rolled back.
        engine::EngineLog::Error("ParseServerFileList error: " + error);
        return XmlConnectTimePlus();
    }
    ParseServerFileList(std::move(*list));
}

void HotUpdateProcedure::XmlConnectTimePlus() {
    ++xmlConnectErrorTimes;
    if (xmlConnectErrorTimes < 3) return UpdateServerFileList();
    ShowXmlConnectError();
}

void HotUpdateProcedure::ShowXmlConnectError() {
    xmlConnectErrorTimes = 0;
    const int run = run_;
    UpdateServices::Dialog(UpdateText("reconnect_message_sign_error"), UpdateText("reconnect_message_sign_error_desc"),
                           UpdateText("UI_Window_HeroLevelUpResult_04"), [this, run] {
                               if (!Current(run)) return;
                               xmlConnectErrorTimes = 0;
                               UpdateServices::HideDialog();
                               UpdateServerFileList();
                           });
}

void HotUpdateProcedure::ParseServerFileList(Md5Map list) {
    keepSafeNames(list, PersistentRoot(), "server file list");
    _serverABFileToMd5 = std::move(list);
    CheckRollbackRes();
    UpdateFile();
}

void HotUpdateProcedure::CheckRollbackRes() {
    std::unordered_set<std::string> gone;
    for (const auto& [file, md5] : _updateInnerABFileToMd5.Entries()) {
        const std::string* listed = _serverABFileToMd5.Find(file);
        const bool verified = CsUtil::Util::Md5Util::IsMd5Text(md5);
        if (listed && verified && SameMd5(*listed, md5)) continue;
        gone.insert(file);
        // A file the server still lists, with new content, stays in use until its verified
        // replacement is renamed over it: a failed download must not leave a hole. One that was
        // never verified is no file to keep.
        if (!listed || !verified)
            if (auto path = GetPersistentPath(file)) CFileSytem::DeleteFile(*path);
    }
    if (gone.empty()) return;
    _updateInnerABFileToMd5.RemoveAll(gone);
    SaveUpdateInnerXml();
}

void HotUpdateProcedure::UpdateFile() {
    for (const auto& [file, md5] : _serverABFileToMd5.Entries()) {
        const std::string* recorded = _updateInnerABFileToMd5.Find(file);
        if ((!recorded || !SameMd5(*recorded, md5) || !CsUtil::Util::Md5Util::IsMd5Text(md5)) &&
            std::find(downloadList.begin(), downloadList.end(), file) == downloadList.end())
            downloadList.push_back(file);
    }
    if (downloadList.empty()) return Complete();
    downloadSumCount = static_cast<int>(downloadList.size());
    StartDownloads();
}

void HotUpdateProcedure::StartDownloads() { UpdateRoutineHost::Run(DownLoadWork()); }

engine::Routine HotUpdateProcedure::DownLoadWork() {
    const int run = run_;
    for (;;) {
        while (!downloadList.empty()) {
            const std::string file = downloadList.front();
            downloadList.erase(downloadList.begin());
            const std::string* md5 = _serverABFileToMd5.Find(file);
            const auto path = GetPersistentPath(file);
            if (!md5 || !path) continue;
            const std::string expected = *md5;
            // Without a checksum nothing can be verified: refused as a wrong one is, never fetched.
            if (!CsUtil::Util::Md5Util::IsMd5Text(expected)) {
                engine::EngineLog::Error("the file list gives " + file + " the MD5 \"" + expected +
                                         "\", which is no MD5; it is not downloaded");
                downloadFailList.push_back(file);
                continue;
            }
            const FileCap cap = Cap();
            task_ = DownloadManager::Instance().Download(DownloadUrl(file), *path, expected, cap.maxBytes, cap.kind);
            auto task = task_;
            while (!task->IsDone()) co_await engine::NextFrame{};
            if (!Current(run)) co_return;
            task_.reset();
            if (task->state == DownloadState::Succeed) {
                ++downloadedCount;
                const std::string upper = UpperMd5(expected);
                _updateInnerABFileToMd5.Set(file, upper);
                // One line appended per file, so a record of thousands costs no more per file.
                record_.Append(file, upper);
            } else {
                if (task->md5Mismatch) engine::EngineLog::Error("Download File MD5 not match,fileName ==" + file);
                downloadFailList.push_back(file);
                // A folder that refuses writes refuses the next pass too: the player hears of it now.
                if (task->writeRefused) {
                    for (auto& rest : downloadList) downloadFailList.push_back(std::move(rest));
                    downloadList.clear();
                    passes_ = MaxPasses - 1;
                }
            }
        }
        if (downloadFailList.empty()) break;
        if (++passes_ >= MaxPasses) {
            // Out of passes: the old files stay in use, and the player decides when to go on.
            passes_ = 0;
            UpdateServices::Dialog(UpdateText("reconnect_message_sign_error"), UpdateText("reconnect_message_sign_error_desc"),
                                   UpdateText("UI_Window_HeroLevelUpResult_04"), [this, run] {
                                       if (!Current(run)) return;
                                       UpdateServices::HideDialog();
                                       downloadList = std::move(downloadFailList);
                                       downloadFailList.clear();
                                       StartDownloads();
                                   });
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{static_cast<float>(NewDownloader::RetryDelay(passes_))};
        if (!Current(run)) co_return;
        ReportUpdateStep(21);
        downloadList = std::move(downloadFailList);
        downloadFailList.clear();
    }
    Complete();
}

void HotUpdateProcedure::SaveUpdateInnerXml() { record_.WriteAll(_updateInnerABFileToMd5); }

void HotUpdateProcedure::Complete() {
    auto callback = updateCompleteCallback;
    EventHelper::Instance.Do(callback);
}
