#pragma once
// The hot update of one kind of downloaded content (asset archives, config tables): the server's
// file list against the local update record, rollback of what the server no longer lists as it is,
// and passes of verified downloads through the download queue until every file is in place.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/update/DocumentFetch.h"
#include "assets/update/UpdateRecord.h"
#include "engine/Routine.h"

class DownloadTask;

class HotUpdateProcedure {
public:
    virtual ~HotUpdateProcedure() = default;

    // Called by the version check only, never while an update of the same kind runs.
    void StartUpdate(std::function<void()> updateCompleteCallback, bool isRes);

    int DownloadedCount() const { return downloadedCount; }
    int DownloadSumCount() const { return downloadSumCount; }
    float DownloadProgress() const {
        return downloadSumCount < 1 ? 0.0f : static_cast<float>(downloadedCount) / static_cast<float>(downloadSumCount);
    }
    // Drops a running update and its state (tests, tools).
    void ResetRun();
    // A recorded file that turned out not to be usable once installed: its entry leaves the update
    // record, so that the next update finds it missing and fetches it again. The record keeps its
    // form, and a file it does not name changes nothing.
    void ForgetInstalled(const std::string& file);
    // Installed files the update record names that are gone (and not packaged either), files set
    // aside as damaged since, and, for a kind that verifies them, installed files whose content is
    // not what the record names (set aside now): what a start whose content version is unchanged
    // must fetch again, as no update would run for it. Their entries leave the record, so that the
    // next update fetches them.
    std::vector<std::string> FilesToRepair();

    // Passes over the failed files before the failure dialog asks the player; the pause before
    // each further pass grows as the download queue's does.
    static constexpr int MaxPasses = 5;
    static constexpr std::size_t MaxFileListBytes = 16u << 20;

    // The last state of the update, for the tests and the start window's logs.
    const Md5Map& ServerFiles() const { return _serverABFileToMd5; }
    const Md5Map& LocalRecord() const { return _updateInnerABFileToMd5; }
    int XmlConnectErrorTimes() const { return xmlConnectErrorTimes; }

protected:
    virtual std::string DownloadUrl(const std::string& fileName) const = 0;
    virtual std::string UpdateToLocalFileListPath() const = 0;
    virtual std::string RemoteFileListUrl() const = 0;
    // The folder the file names are relative to.
    virtual std::string PersistentRoot() const = 0;
    virtual void CheckRollbackRes();
    virtual void UpdateFile();
    // The packaged record that a first update starts from (archives); empty: none.
    virtual std::string PackagedRecordPath() const { return {}; }
    // The most bytes a file of this kind may have (0: no cap), and what the kind is called.
    struct FileCap {
        std::uint64_t maxBytes = 0;
        std::string kind = "file";
    };
    virtual FileCap Cap() const { return {}; }
    // Files the server's list must name, or the list is refused.
    virtual std::vector<std::string> RequiredFiles() const { return {}; }
    // Whether the repair pass checks each installed file against its recorded MD5 (cheap for the
    // kind's few small files, not for the archives).
    virtual bool VerifiesInstalled() const { return false; }

    // The full local path of a listed file, or nothing when its name could leave the folder.
    std::optional<std::string> GetPersistentPath(const std::string& fileName) const;
    // An installed file whose content is not what the record names is set aside (said once): true.
    bool setAsideIfChanged(const std::string& file, const std::string& md5);

    Md5Map _serverABFileToMd5;
    Md5Map _updateInnerABFileToMd5;
    std::string _downLoadServerAddr;
    int xmlConnectErrorTimes = 0;
    std::vector<std::string> downloadList;
    int downloadSumCount = 0;
    int downloadedCount = 0;
    std::vector<std::string> downloadFailList;
    std::function<void()> updateCompleteCallback;

private:
    void ParseUpdateInnerFileList(bool isRes, bool isDowned);
    void LoadStreamingUpdateInnerFileList(bool isRes);
    void UpdateServerFileList();
    void UpdateCallBack(const DocumentFetch::Outcome& outcome);
    void XmlConnectTimePlus();
    void ShowXmlConnectError();
    void ParseServerFileList(Md5Map list);
    void SaveUpdateInnerXml();
    void StartDownloads();
    engine::Routine DownLoadWork();
    void Complete();
    bool Current(int run) const { return run == run_; }

    UpdateRecordFile record_;
    int passes_ = 0;
    int run_ = 0;  // a new update or a reset makes the callbacks of an older one stale
    std::shared_ptr<DownloadTask> task_;
};

template <class T>
class HotUpdateManagerBase : public HotUpdateProcedure {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};
