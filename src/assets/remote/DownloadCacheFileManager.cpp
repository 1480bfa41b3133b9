/*
 * Keeps files fetched over HTTP on disk under an index keyed by address, and holds the objects
 * made from them in memory. ReadyAssets starts one worker for each address, which answers from
 * memory or asks the server, then uses the stored file or the new download. Each outcome passes
 * through Produce, which fills the memory item, and then counts towards the caller's callback. The
 * index is read when the manager is created and written back with a delay after changes. The two
 * dictionaries share their keys: one describes the stored files, the other the objects in memory.
 */
#include "assets/remote/DownloadCacheFileManager.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

#include "assets/remote/HttpRequestManager.h"
#include "engine/EngineLog.h"
#include "engine/ImageConversion.h"
#include "engine/JsonRead.h"
#include "engine/JsonWrite.h"
#include "engine/Sprite.h"
#include "foundation/CoolTimeManager.h"
#include "foundation/EventHelper.h"
#include "foundation/FileHelper.h"
#include "foundation/Md5Util.h"

namespace DownloadFileFromServer {
namespace {

// Holding a pointer lets ResetRun destroy the manager, after which the next Instance call builds
// one that reads the index again.
std::unique_ptr<DownloadCacheFileManager>& Slot() {
    static std::unique_ptr<DownloadCacheFileManager> instance;
    return instance;
}

// Folder and name are joined as they stand, so rootDirName has to bring its own separator.
std::string StoredPath(const CacheFileInfo& info) {
    return AppPersistentDataPathFileHelper::FullPath(std::string(DownloadCacheFileManager::rootDirName) + info.FilePath);
}

// Writes beside the target and renames, so a failed write never leaves half a file in use.
bool WriteStored(const CacheFileInfo& info, const std::vector<std::uint8_t>& bytes) {
    try {
        std::filesystem::path target = StoredPath(info);
        std::filesystem::create_directories(target.parent_path());
        // The temporary file lies in the target's own folder, which keeps the rename within one
        // file system.
        std::filesystem::path temporary = target;
        temporary += ".tmp";
        {
            // The inner block closes the stream before the rename, which some systems refuse for
            // an open file.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + temporary.string());
        }
        std::filesystem::rename(temporary, target);
        return true;
    } catch (...) {
        // A failure is reported and becomes false; Store records that as a damaged entry.
        EventHelper::DoException(std::current_exception());
        return false;
    }
}

// One entry of the index as SaveIndex writes it: every field of its type (a missing one takes its
// default), an address, and a size a file can have. Nothing for anything else.
std::optional<CacheFileInfo> ReadIndexEntry(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    CacheFileInfo info;
    const auto field = [&entry](const char* key, auto& out) {
        const auto it = entry.find(key);
        return it == entry.end() || engine::ReadJson(*it, out);
    };
    if (!field("FileName", info.FileName) || !field("ExtensionName", info.ExtensionName) ||
        !field("DownloadHttp", info.DownloadHttp) || !field("Size", info.Size) || !field("IsDamage", info.IsDamage) ||
        !field("ETag", info.ETag) || !field("LastModified", info.LastModified))
        return std::nullopt;
    if (info.DownloadHttp.empty() || info.Size < 0) return std::nullopt;
    // The stored name is always ours: one from an older or edited index is not trusted.
    info.FilePath = CacheFileInfo::FromAddress(info.DownloadHttp).FilePath;
    return info;
}

}  // namespace

// Splits an address into display name, extension and stored name. For a path
// "/img/icon.big.png?v=2" the query is cut off, the last part is "icon.big.png", FileName becomes
// "icon.big" and ExtensionName ".png"; the stored name is the MD5 of the whole address plus
// ".png".
CacheFileInfo CacheFileInfo::FromAddress(const std::string& httpPath) {
    std::string path = httpPath.substr(0, httpPath.find_first_of("?#"));
    auto scheme = path.find("://");
    if (scheme != std::string::npos) {
        // The host is skipped so that its dots are not taken for an extension; an address with no
        // path after the host gives empty names.
        auto slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    std::string last = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    CacheFileInfo info;
    auto dot = last.find_last_of('.');
    info.FileName = dot == std::string::npos ? last : last.substr(0, dot);
    info.ExtensionName = dot == std::string::npos ? std::string() : last.substr(dot);
    // Only a short plain extension is kept on the stored name.
    std::string extension = info.ExtensionName.size() <= 8 ? info.ExtensionName : std::string();
    // Starts after the dot, which counts towards the limit of 8, so at most seven characters
    // follow it. One character that is not alphanumeric clears the string, which also ends the
    // loop.
    for (std::size_t i = 1; i < extension.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(extension[i]))) extension.clear();
    // The hash covers the query too, so addresses that differ only there get separate files.
    info.FilePath = Framework::Util::MD5::GetMd5String(httpPath) + extension;
    info.DownloadHttp = httpPath;
    return info;
}

// The keys have to match those ReadIndexEntry looks up. FilePath is written but not read back,
// since it is worked out again from the address.
void to_json(nlohmann::ordered_json& j, const CacheFileInfo& info) {
    j = nlohmann::ordered_json{{"FileName", info.FileName},         {"ExtensionName", info.ExtensionName},
                               {"FilePath", info.FilePath},         {"DownloadHttp", info.DownloadHttp},
                               {"Size", info.Size},                 {"IsDamage", info.IsDamage},
                               {"ETag", info.ETag},                 {"LastModified", info.LastModified}};
}

// Fetches one address of a ReadyAssets call, with up to three attempts.
class ReadyAssetContent : public std::enable_shared_from_this<ReadyAssetContent> {
public:
    static constexpr int downloadErrorTryTimes = 3;

    ReadyAssetContent(DownloadCacheFileManager& manager, std::string httpPath, CacheAssetType assetType,
                      std::function<void()> done)
        : manager_(manager), httpPath(std::move(httpPath)), assetType(assetType), onReadAssetFinished(std::move(done)) {}

    // An address already in memory finishes at once, inside this call and without a request.
    // Otherwise the server is asked, even when a stored file exists, because only its answer tells
    // whether that file is still current.
    void ReadyAssets() {
        if (manager_.IsCacheAssetInMemory(httpPath)) return onReadAssetFinished();
        const CacheFileInfo* known = manager_.cacheFileInfoDictionary.Find(httpPath);
        // Copied, because the dictionary may change before the answer comes. An entry marked
        // damaged or whose file has gone is left out, so the request is then a plain download.
        if (known && !known->IsDamage && std::filesystem::exists(StoredPath(*known))) stored_ = *known;
        Attempt(0);
    }

private:
    void Attempt(int attempt) {
        auto context = std::make_shared<OrbexHttp::WebRequestContext>();
        context->RequestData.URL = httpPath;
        context->RequestData.Method = "GET";
        // Sends back the marks the server gave with the stored file, so it can answer 304 without
        // a body. An entry with neither mark goes out as a plain GET and is judged by its length
        // in StoredStillGood.
        if (stored_ && (!stored_->ETag.empty() || !stored_->LastModified.empty())) {
            std::vector<std::string> keys, values;
            // Name and value are pushed together, as the two lists are matched by position.
            if (!stored_->ETag.empty()) keys.push_back("If-None-Match"), values.push_back(stored_->ETag);
            if (!stored_->LastModified.empty())
                keys.push_back("If-Modified-Since"), values.push_back(stored_->LastModified);
            context->RequestData.HeaderKeys = keys;
            context->RequestData.HeaderValues = values;
        }
        auto self = shared_from_this();
        // The action holds this object, which keeps it alive while the request runs; ReadyAssets
        // itself keeps no pointer to it.
        context->OnStatusChange = [self, attempt](OrbexHttp::WebRequestContext& c) { self->OnStatus(c, attempt); };
        // Set before the request starts, so that OnStatus can find the context however early it is
        // called.
        context_ = context;
        OrbexHttp::HttpRequestManager::Instance().Request(context);
    }

    void OnStatus(OrbexHttp::WebRequestContext& context, int attempt) {
        using Status = OrbexHttp::WebRequestContextStatus;
        // Decided once the response headers are in, so an unchanged file need not be transferred
        // again. If the stored file is out of date nothing happens yet, and the body is taken at
        // Finished.
        if (context.Status() == Status::Response && stored_ && StoredStillGood(context)) {
            if (auto keep = context_.lock()) OrbexHttp::HttpRequestManager::Instance().StopResponse(keep);
            ServeStored();
        } else if (context.Status() == Status::Error) {
            // Attempts count from 0: errors in 0 and 1 start the next one, an error in 2 records
            // the failure, which makes three requests in all.
            if (attempt + 1 < downloadErrorTryTimes)
                Attempt(attempt + 1);
            else
                RecordFailure();
        } else if (context.Status() == Status::Finished) {
            Store(context);
        }
    }

    // Reads the response without a null check, so it may be called only once a response has come,
    // as OnStatus does.
    bool StoredStillGood(const OrbexHttp::WebRequestContext& context) const {
        const auto& response = *context.Response;
        if (response.responseCode() == 304) return true;
        if (!stored_->ETag.empty() || !stored_->LastModified.empty()) return false;  // the server said 200: changed
        // With no marks to compare, the length decides: a stored Size of 2048 matches only the
        // header text "2048". Without that header the file is downloaded again.
        std::string length = response.GetResponseHeader("Content-Length");
        return !length.empty() && length == std::to_string(stored_->Size);
    }

    // The index entry stays as it is, since the file and its marks have not changed. If the file
    // cannot be read, Produce gets no bytes, and the address still counts as finished.
    void ServeStored() {
        auto bytes = AppPersistentDataPathFileHelper::GetLocalFile(std::string(DownloadCacheFileManager::rootDirName) +
                                                                   stored_->FilePath);
        manager_.Produce(httpPath, assetType, stored_->FileName, bytes ? &*bytes : nullptr);
        onReadAssetFinished();
    }

    void Store(const OrbexHttp::WebRequestContext& context) {
        const auto& bytes = context.ResponseData().Bytes;
        CacheFileInfo info = CacheFileInfo::FromAddress(httpPath);
        info.Size = static_cast<std::int64_t>(bytes.size());
        info.ETag = context.Response ? context.Response->GetResponseHeader("ETag") : "";
        info.LastModified = context.Response ? context.Response->GetResponseHeader("Last-Modified") : "";
        // A failed write does not lose the download: the bytes are still used for this run, while
        // the damage mark keeps the file from being used as a stored copy.
        info.IsDamage = !WriteStored(info, bytes);
        // Has to come before Produce: AddToIndex puts an empty memory item in place, which would
        // wipe out an object already produced.
        manager_.AddToIndex(info);
        manager_.Produce(httpPath, assetType, info.FileName, &bytes);
        onReadAssetFinished();
    }

    // Replaces any earlier entry by one marked damaged and without marks, so the next request is
    // unconditional. The address still counts as finished, so one failure does not hold up the
    // rest of the call.
    void RecordFailure() {
        CacheFileInfo info = CacheFileInfo::FromAddress(httpPath);
        info.IsDamage = true;
        manager_.AddToIndex(info);
        manager_.Produce(httpPath, assetType, info.FileName, nullptr);
        onReadAssetFinished();
    }

    DownloadCacheFileManager& manager_;
    std::string httpPath;
    CacheAssetType assetType;
    std::function<void()> onReadAssetFinished;
    std::optional<CacheFileInfo> stored_;
    // Weak: the context's status action holds this object.
    std::weak_ptr<OrbexHttp::WebRequestContext> context_;
};

DownloadCacheFileManager& DownloadCacheFileManager::Instance() {
    if (!Slot()) Slot().reset(new DownloadCacheFileManager());
    return *Slot();
}

void DownloadCacheFileManager::ResetRun() {
    // The pending save refers to the manager, so it is cancelled before the manager is destroyed.
    // Index changes not yet written are dropped with it.
    if (Slot() && Slot()->cti) CoolTimeManager::Instance().RemoveCoolTimeEvent(Slot()->cti);
    Slot().reset();
}

// Without an index file the cache starts empty. Entries read here only describe files; no object
// is made until an address is asked for.
DownloadCacheFileManager::DownloadCacheFileManager() {
    auto text = AppPersistentDataPathFileHelper::GetLocalFile(cacheFileListFilePath);
    if (!text) return;
    // Parsing without exceptions turns broken text into a value that is no array, so the check
    // below catches both cases.
    auto list = nlohmann::json::parse(text->begin(), text->end(), nullptr, false);
    if (!list.is_array()) {
        engine::EngineLog::Warning(std::string("ignoring a damaged ") + cacheFileListFilePath);
        return;
    }
    int refused = 0;
    for (const auto& entry : list) {
        std::optional<CacheFileInfo> info = ReadIndexEntry(entry);
        if (!info) {
            ++refused;
            continue;
        }
        // When an address appears twice, the first entry counts.
        if (cacheFileInfoDictionary.ContainsKey(info->DownloadHttp)) continue;
        cacheFileInfoDictionary.Add(info->DownloadHttp, *info);
        cacheFileItemDictionary.Add(info->DownloadHttp, CacheFileItem{*info, false, false, {}});
    }
    if (refused > 0)
        engine::EngineLog::Warning(std::string(cacheFileListFilePath) + ": " + std::to_string(refused) +
                                   " entries that are not cache entries are ignored");
}

void DownloadCacheFileManager::ReadyAssets(const std::vector<std::string>& httpPaths,
                                           const std::vector<CacheAssetType>& cacheAssetType,
                                           std::function<void()> onReadyAssetsFinished) {
    // Shared by the copies of the action in the workers, because requests can finish after this
    // function has returned. With three addresses the callback runs at the third finish, whatever
    // the order. An empty list starts nothing and does not call back.
    auto ready = std::make_shared<std::size_t>(0);
    const std::size_t total = httpPaths.size();
    auto finished = std::make_shared<std::function<void()>>(std::move(onReadyAssetsFinished));
    auto done = [ready, total, finished] {
        if (++*ready == total && *finished) (*finished)();
    };
    for (std::size_t i = 0; i < total; ++i) {
        // A type list shorter than the addresses is allowed; the remaining addresses are treated
        // as Texture2D.
        CacheAssetType type = i < cacheAssetType.size() ? cacheAssetType[i] : CacheAssetType::Texture2D;
        std::make_shared<ReadyAssetContent>(*this, httpPaths[i], type, done)->ReadyAssets();
    }
}

bool DownloadCacheFileManager::IsCacheAssetInMemory(const std::string& httpPath) const {
    const CacheFileItem* item = cacheFileItemDictionary.Find(httpPath);
    // True also for an address whose fetch failed, as Produce marks it filled without an object.
    return item && item->IsFillAsset;
}

// Releases only the objects in memory. Index and files stay, so the next request for an address
// asks the server again and can reuse the stored file.
void DownloadCacheFileManager::ClearCacheAssets() {
    for (int i = 0; i < cacheFileItemDictionary.Count(); ++i) {
        CacheFileItem item = cacheFileItemDictionary.At(i);
        item.IsFillAsset = false;
        item.TargetObj.reset();
        cacheFileItemDictionary.SetAt(i, item);
    }
}

void DownloadCacheFileManager::ClearCacheFile() {
    cacheFileInfoDictionary.Clear();
    cacheFileItemDictionary.Clear();
    std::error_code error;
    // The error code form does not throw when the folder is missing or cannot be removed.
    std::filesystem::remove_all(AppPersistentDataPathFileHelper::FullPath(rootDirName), error);
}

void DownloadCacheFileManager::AddToIndex(const CacheFileInfo& info) {
    // TrySet replaces an existing entry and returns false when there is none, which is when Add is
    // needed.
    if (!cacheFileInfoDictionary.TrySet(info.DownloadHttp, info)) cacheFileInfoDictionary.Add(info.DownloadHttp, info);
    CacheFileItem item{info, false, false, {}};
    if (!cacheFileItemDictionary.TrySet(info.DownloadHttp, item)) cacheFileItemDictionary.Add(info.DownloadHttp, item);
    // One save is pending at a time. Changes made while it waits are written with it, because
    // SaveIndex reads the dictionary only when it runs.
    if (cti) return;
    cti = CoolTimeManager::Instance().AddCoolTimeEvent(waitSaveTime, [this] {
        // Cleared so that the next change can schedule a new save.
        cti.reset();
        SaveIndex();
    });
}

void DownloadCacheFileManager::SaveIndex() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CacheFileInfo& info : cacheFileInfoDictionary.Values()) list.push_back(info);
    // An address with invalid UTF-8 in it would stop every later write, the good entries' too.
    std::string dumped = engine::WriteJson(list);
    // Borrows WriteStored for its replace-by-rename; only the FilePath field matters here. The
    // name has to lead to the file cacheFileListFilePath stands for, as the constructor reads that
    // one back.
    WriteStored(CacheFileInfo{"", "", "CacheFileList.txt", "", 0, false, "", ""},
                std::vector<std::uint8_t>(dumped.begin(), dumped.end()));
}

// Fills the memory item for an address and keeps the description already there. Null bytes mean
// that nothing could be had: the item still counts as filled, but has no object.
void DownloadCacheFileManager::Produce(const std::string& httpPath, CacheAssetType type, const std::string& name,
                                       const std::vector<std::uint8_t>* bytes) {
    CacheFileItem item;
    if (const CacheFileItem* known = cacheFileItemDictionary.Find(httpPath)) item = *known;
    item.IsFillAsset = true;
    item.TargetObj.reset();
    if (bytes) {
        // Only pictures are decoded. A decoding error is logged and the texture object is kept all
        // the same; other types get a placeholder with just the name, their content staying on
        // disk.
        if (type == CacheAssetType::Texture2D) {
            auto picture = std::make_shared<engine::Texture2D>(0, 0, name);
            std::string error;
            if (!engine::ImageConversion::LoadImage(*picture, *bytes, &error))
                engine::EngineLog::Warning("DownloadFileFromServer: " + httpPath + " is no picture (" + error + ")");
            item.TargetObj = std::move(picture);
        } else
            item.TargetObj = std::make_shared<CachePlaceholder>(CachePlaceholder{name});
    }
    if (!cacheFileItemDictionary.TrySet(httpPath, item)) cacheFileItemDictionary.Add(httpPath, item);
}

}  // namespace DownloadFileFromServer
