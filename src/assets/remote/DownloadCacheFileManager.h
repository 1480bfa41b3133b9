#pragma once
// A cache of files fetched by address: ReadyAssets fetches a set of addresses and calls back once
// all are ready; each address then has an object in memory. Files are stored under the persistent
// data folder in "DownloadFileFromServer/", named by a hash of the address (so no two addresses
// share a file and no server name becomes a path), with an index "CacheFileList.txt". A stored
// file is reused when the server confirms it (304 to its ETag or Last-Modified) or, without those,
// announces the stored size. Main thread only.

#include <any>
#include <optional>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DicList.h"

class CoolTimeInfo;

namespace DownloadFileFromServer {

enum class CacheAssetType : std::int32_t { Texture2D = 0 };

struct CacheFileInfo {
    std::string FileName;
    std::string ExtensionName;
    std::string FilePath;
    std::string DownloadHttp;
    std::int64_t Size = 0;
    bool IsDamage = false;
    // The server's validators of the stored body; empty when it gave none.
    std::string ETag;
    std::string LastModified;

    // The entry for an address: names from the last part of its path, the stored file by hash.
    static CacheFileInfo FromAddress(const std::string& httpPath);
    friend bool operator==(const CacheFileInfo&, const CacheFileInfo&) = default;
};

struct CacheFileItem {
    CacheFileInfo FileInfo;
    bool IsCheckedFile = false;
    bool IsFillAsset = false;
    std::any TargetObj;  // a std::shared_ptr of the produced object, or empty

    // Items are told apart by their entry (one per address).
    friend bool operator==(const CacheFileItem& a, const CacheFileItem& b) {
        return a.FileInfo == b.FileInfo && a.IsFillAsset == b.IsFillAsset && a.IsCheckedFile == b.IsCheckedFile;
    }
};

// A produced object of a type other than a picture.
struct CachePlaceholder {
    std::string name;
};

class DownloadCacheFileManager {
public:
    static constexpr const char* rootDirName = "DownloadFileFromServer/";
    static constexpr const char* cacheFileListFilePath = "DownloadFileFromServer/CacheFileList.txt";
    static constexpr float waitSaveTime = 5.0f;

    static DownloadCacheFileManager& Instance();
    // Forgets the instance, as a restart of the app would (tests).
    static void ResetRun();

    void ReadyAssets(const std::vector<std::string>& httpPaths, const std::vector<CacheAssetType>& cacheAssetType,
                     std::function<void()> onReadyAssetsFinished);
    bool IsCacheAssetInMemory(const std::string& httpPath) const;
    // Throws std::bad_any_cast when the object is of another type.
    template <typename T>
    std::shared_ptr<T> GetCacheAsset(const std::string& httpPath) const {
        const CacheFileItem* item = cacheFileItemDictionary.Find(httpPath);
        if (!item || !item->TargetObj.has_value()) return nullptr;
        return std::any_cast<std::shared_ptr<T>>(item->TargetObj);
    }
    void ClearCacheAssets();
    void ClearCacheFile();

    const DicList<std::string, CacheFileInfo>& Index() const { return cacheFileInfoDictionary; }

private:
    friend class ReadyAssetContent;
    DownloadCacheFileManager();
    void AddToIndex(const CacheFileInfo& info);
    void Produce(const std::string& httpPath, CacheAssetType type, const std::string& name,
                 const std::vector<std::uint8_t>* bytes);
    void SaveIndex();

    DicList<std::string, CacheFileInfo> cacheFileInfoDictionary;
    DicList<std::string, CacheFileItem> cacheFileItemDictionary;
    std::shared_ptr<CoolTimeInfo> cti;
};

}  // namespace DownloadFileFromServer
