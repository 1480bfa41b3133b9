#pragma once
// The on-demand archives: assets that live in archives on the asset server until a caller needs
// them. The list "files_other.xml" names each remote asset, the archives it needs and each
// archive's MD5; the record "local_files.xml" names the archives already on the device (each
// counted present only after its MD5 matched the list). Missing archives are fetched one at a time
// by the download routine: first those a caller asked for (newest request first), then, when
// background downloads are allowed, the others in the list's group order, at most one per idle
// frame. Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assets/loading/LoadTypes.h"
#include "assets/remote/DownloadState.h"
#include "engine/Asset.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "foundation/DicList.h"

namespace engine {
class WebRequest;
}
namespace pugi {
class xml_document;
}

// One transfer of the download queue as the on-demand layer sees it.
class RemoteDownload {
public:
    virtual ~RemoteDownload() = default;
    // Succeed or Fail once the transfer has ended.
    virtual DownloadState State() const = 0;
    // Blocks until the transfer has ended, for a caller off the frame loop (tests).
    virtual void Wait() const {}
};

class RemoteResourcesManager {
public:
    // One remote asset being fetched. The manager completes it; callers poll it.
    struct DownLoadRequest {
        std::string m_assetName;
        std::string m_relativeFile;
        std::string m_remoteFile;
        std::string m_atlas;  // set by the archive loader for sprites
        std::set<std::string> m_fileToDownLoad;
        engine::AssetKind m_assetType = engine::AssetKind::None;
        DownloadState m_state = DownloadState::None;
        AssetLoadedEvents m_msg = AssetLoadedEvents::none;

        bool isDone() const { return m_state == DownloadState::Succeed || m_state == DownloadState::Fail; }
    };
    using DownLoadRequestPtr = std::shared_ptr<DownLoadRequest>;

    // Starts the transfer of `url` to the file `saveFile`.
    using DownloadStarter = std::function<std::shared_ptr<RemoteDownload>(const std::string& url, const std::string& saveFile)>;

    static constexpr int maxRetryCnt = 3;
    static constexpr const char* addFileList = "files_other.xml";
    static constexpr const char* localFileListName = "local_files.xml";
    // The largest list or record read; far above any real one.
    static constexpr std::size_t MaxListBytes = 16u << 20;

    static RemoteResourcesManager& Instance();
    ~RemoteResourcesManager();
    // Raised after every list read, whichever copy was read.
    inline static engine::Event<void()> OnClientStartDownLoad;

    // `outerRoot` keeps the lists and the record, `outerResourcesPath` the downloaded archives (the
    // resources manager's outer archive root); the packaged list copy lies in
    // `innerResourcesPath`/assets.
    void SetPaths(std::string outerRoot, std::string outerResourcesPath, std::string innerResourcesPath);
    // The download queue the archives go through; by default a fetch to a file beside the target,
    // renamed into place when complete.
    void SetDownloadQueue(DownloadStarter starter) { startDownload = std::move(starter); }
    // Saves the game-version record after a new list version was taken.
    std::function<void()> SaveGameVersionConfig;

    // Fetches the list from the server, then reads it (the stored copy when the fetch fails).
    void InitFileList(const std::string& downloadServerAddr, const std::string& onLineVersion);
    // Reads the stored list without fetching.
    void ReadLocalFileList(const std::string& downloadServerAddr);
    // The download loop; only one runs at a time (a second one ends at once).
    engine::Routine DownLoadWork();
    bool enableAutoDownLoad() const { return _autoDownload; }
    void set_enableAutoDownLoad(bool on) { _autoDownload = on; }
    void Release() { exit = true; }
    // Reads a list's text into the maps and queues the background archives; a text that is no
    // list (not XML, too large, not starting with its root element) names no remote asset.
    void ReadFileListAdd(const std::string& text);
    // Empties the list maps and the record's map; queues, requests and the record document stay.
    void ClearData();

    std::optional<std::string> AssetNameToRemoteFile(const std::string& assetName) const;
    bool IsInLocal(const std::string& remoteFile) const;
    bool NeedDownLoad(const std::string& relativeAssetName) const;
    bool SingleRemoteAbFileIsInLocal(const std::string& archive) const;
    // The asset's own archive: its remote file with ".pkz" in place of the last extension.
    std::optional<std::string> AssetFileToRemoteFileAB(const std::string& assetFile) const;
    // The remote file without its last extension: the archive loader's cache key.
    std::optional<std::string> AssetFileToRemoteRelativeFile(const std::string& assetFile) const;
    bool IsHDResource(const std::string& relativeFile) const;
    bool IsAddResource(const std::string& relativeFile) const;

    // For an asset whose remote file is not all on the device; the open request of that remote
    // file when there is one; null when the asset is not remote.
    DownLoadRequestPtr DownLoadFile(const std::string& relativeFile, const std::string& assetName,
                                    engine::AssetKind assetType, AssetLoadedEvents msg);
    // The asset name from the relative file (lower-cased) and the extension; null when the asset
    // is not remote or already present.
    DownLoadRequestPtr DownLoadFile(const std::string& relativeFile, const std::string& ext, engine::AssetKind assetType);

    // The folder the archives are fetched from; each list read sets it too.
    void set_downLoadServerAddr(std::string address) { _downLoadServerAddr = std::move(address); }
    std::string getUrl(const std::string& archive) const { return _downLoadServerAddr + archive; }
    std::string getSaveFile(const std::string& archive) const { return outerResourcesPath + "/" + archive; }
    std::string localFileList() const { return outerRoot + "/" + localFileListName; }

    // What tests look at: the front queue, the background queue, the transfer in hand and the list fetch.
    const std::deque<std::string>& FilesToDownLoad() const { return _filesToDownLoad; }
    const std::deque<std::string>& FilesNeedDownLoad() const { return _filesNeedDownLoad; }
    const std::shared_ptr<RemoteDownload>& CurrentDownload() const { return currentDownload; }
    const std::shared_ptr<engine::WebRequest>& FileListRequest() const { return fileListRequest; }
    bool IsWorking() const { return working; }

    // Forgets everything, for a new engine run (tests).
    static void ResetRun();

private:
    RemoteResourcesManager();
    void saveRecord();

    struct ListBody {
        std::string text;
        bool tooLarge = false;
    };
    void FileListCallBack(engine::WebRequest& request, const ListBody& body);
    std::string ReadStoredList() const;
    void LoadLocalFileList();
    void UpdateLocalFileList(const std::string& archive, const std::string& md5);
    void FlushLocalFileList();
    void DeleteLocalABFile(const std::string& abFile);
    bool addEntry(const std::string& relativeFile, const std::string& remoteFile, std::vector<std::string> abs, bool hd);
    void finishArchive(const std::string& archive, bool succeeded);
    void startList();
    // Clears `working` when the download loop ends, however it ends. Declared with the class, not
    // inside the loop: the loop's coroutine frame holds it, and that frame may not hold a local type.
    struct WorkingFlag;

    std::unordered_map<std::string, std::string> _relativeFileToRemoteFile;
    std::unordered_map<std::string, std::string> _remoteFileToRelativeFile;
    std::unordered_map<std::string, std::vector<std::string>> _remoteFileToDepABs;
    std::unordered_map<std::string, std::string> _remoteABFileToMd5;
    // In the order of first recording, which a rewrite of the record keeps.
    DicList<std::string, std::string> _localRemoteABFileToMd5;
    std::unordered_set<std::string> _hdResRemoteFile;
    std::string _downLoadServerAddr;
    std::string _OnLineFileListVersion = "1";
    bool exit = false;
    bool _autoDownload = false;
    std::unordered_map<std::string, DownLoadRequestPtr> _downloadRequest;
    std::unordered_map<std::string, std::vector<DownLoadRequestPtr>> _abFileToRequset;
    std::deque<std::string> _filesToDownLoad;
    std::deque<std::string> _filesNeedDownLoad;

    std::unique_ptr<pugi::xml_document> _localFilelist_xml;
    std::string outerRoot;
    std::string outerResourcesPath;
    std::string innerResourcesPath;
    DownloadStarter startDownload;
    std::shared_ptr<RemoteDownload> currentDownload;
    std::shared_ptr<engine::WebRequest> fileListRequest;
    bool working = false;
};
