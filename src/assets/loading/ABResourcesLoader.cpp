/*
 * Loads assets from packaged and on-demand archives, at once or over several frames, and caches
 * them by relative path. Both kinds of load first resolve the path to an archive, an asset name
 * and a cache key, or find that a download must come first. Asynchronous results wait in
 * m_loadingResult, or under their request in m_downLoadReqToLoadRet until the download ends.
 * OnUpdate drives all of this: it must be called regularly for results to finish, downloads to
 * turn into loads and results to be recycled. Three maps tie each cached object to its name and
 * key.
 */
#include "assets/loading/ABResourcesLoader.h"

#include <algorithm>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "engine/EngineLog.h"

using engine::AssetKind;
using engine::AssetPtr;
using engine::EngineLog;
using Util = AssetBundleLoadUtility;

void ASyncLoadFromABResult::reset() {
    // The archive loader's own result goes back first, while m_abLoader is still set. A result
    // served from the cache or still awaiting its download has no m_result, so there is nothing to
    // return.
    if (m_abLoader && m_result) m_abLoader->recycleLoadRet(m_result);
    m_result.reset();
    m_abLoader = nullptr;
    m_assetName.clear();
    m_abRelativeFile.clear();
    AsyncResourcesLoadResult::reset();
}

void ABResourcesLoader::Init(const std::string& innerPath, const std::string& outerPath, int maxLoadingCnt) {
    // The archive loader takes the outer path first, the reverse of this method's order; both are
    // strings, so the compiler would not notice a swap.
    m_abLoader.Init(outerPath, innerPath, maxLoadingCnt);
}

void ABResourcesLoader::record(const AssetPtr& asset, const std::string& assetName, const std::string& key) {
    // An object keeps the first name and key it was recorded under. Unloading finds the cache
    // entry through the object, so a second key for the same object would be left behind in the
    // cache.
    if (m_objToAssetName.count(asset.get())) return;
    m_objToAssetName[asset.get()] = assetName;
    m_relativeFileToAsset[key] = asset;
    m_objToRelativeFile[asset.get()] = key;
}

// Has three outcomes. A path outside the on-demand list gets its packaged archive and is keyed by
// the path itself. A listed file that is not local yet gets needsDownload, with empty archive and
// key and only the list's name filled in. A listed file that is local gets the remote archive,
// name and key.
ABResourcesLoader::Resolved ABResourcesLoader::resolve(const std::string& r, const std::string& ext,
                                                       const std::string* atlas) const {
    const std::string a = Util::RelativeFileToAssetName(r, ext);
    const RemoteResourcesManager& m = remote();
    const auto remoteFile = m.AssetNameToRemoteFile(a);
    if (!remoteFile)
        return {atlas ? Util::GetAtlasAssetBundleName(*atlas) : Util::ResourcesRelativeFileToAssetBundleName(r), a, r};
    if (!m.IsInLocal(*remoteFile)) return {{}, a, {}, true};
    return {atlas ? Util::GetRemoteAtlasAssetBundleName(*atlas) : m.AssetFileToRemoteFileAB(a).value_or(""), *remoteFile,
            m.AssetFileToRemoteRelativeFile(a).value_or("")};
}

ABResourcesLoader::DownLoadRequestPtr ABResourcesLoader::requestDownload(const std::string& r, const std::string& ext,
                                                                         AssetKind kind, const std::string* atlas,
                                                                         AssetLoadedEvents evt) {
    auto request = remote().DownLoadFile(r, Util::RelativeFileToAssetName(r, ext), kind, evt);
    // The atlas is kept on the request because, after a synchronous load, the request is all
    // downloadEnded has to choose the archive by.
    if (request && atlas) request->m_atlas = *atlas;
    return request;
}

void ABResourcesLoader::watch(const DownLoadRequestPtr& request) {
    // A request may be asked for again on every synchronous try while it downloads. Listed twice,
    // it would reach downloadEnded twice and start a needless second load.
    if (std::find(m_downLoadReq.begin(), m_downLoadReq.end(), request) == m_downLoadReq.end())
        m_downLoadReq.push_back(request);
}

// The archive path and asset name must be set on the result before this call. From here OnUpdate
// polls it until it is done.
void ABResourcesLoader::startLoad(const ResultPtr& l, AssetKind kind, LoadPriority priority) {
    l->m_result = m_abLoader.LoadAssetAsync(l->m_abRelativeFile, l->m_assetName, kind, priority);
    l->m_state = LoadState::e_waiting;
    m_loadingResult.push_back(l);
}

AssetPtr ABResourcesLoader::loadSync(const std::string& relativeFile, const std::string& ext, AssetKind kind,
                                     const std::string* atlas, AssetLoadedEvents evt) {
    // Lower case makes different spellings of one path share a cache key: "UI/Icon" and "ui/icon"
    // are the same asset.
    const std::string r = Util::ToLower(relativeFile);
    const Resolved where = resolve(r, ext, atlas);
    if (where.needsDownload) {
        // The asset comes later: the step loads it into the cache and announces it once downloaded.
        if (auto request = requestDownload(r, ext, kind, atlas, evt)) watch(request);
        return nullptr;
    }
    if (const auto cached = m_relativeFileToAsset.find(where.key); cached != m_relativeFileToAsset.end()) {
        // The cache does not separate kinds, so a path cached as something other than a sprite
        // gives null to a caller who asked for a sprite.
        if (atlas && !cached->second->Is<engine::Sprite>()) return nullptr;
        return cached->second;
    }
    AssetPtr asset = m_abLoader.LoadAsset(where.archive, where.assetName, kind);
    if (!asset) return nullptr;
    if (atlas && !asset->Is<engine::Sprite>()) return nullptr;
    // Done before the asset is recorded, so a later cache hit can return it as it is.
    Util::FixShaders(asset, kind);
    record(asset, where.assetName, where.key);
    return asset;
}

AssetPtr ABResourcesLoader::LoadResources(const std::string& relativeFile, const std::string& ext, AssetKind assetType,
                                          AssetLoadedEvents evt) {
    if (relativeFile.empty()) {
        EngineLog::Error("sync load res by null path");
        return nullptr;
    }
    return loadSync(relativeFile, ext, assetType, nullptr, evt);
}

AssetPtr ABResourcesLoader::LoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext,
                                                const std::string& atlas, AssetLoadedEvents evt) {
    if (relativeFile.empty()) {
        EngineLog::Error("sync load sprite by null path");
        return nullptr;
    }
    if (atlas.empty()) {
        EngineLog::Error("sync load sprite by null atlas");
        return nullptr;
    }
    return loadSync(relativeFile, ext, AssetKind::Sprite, &atlas, evt);
}

AsyncResourcesLoadResultPtr ABResourcesLoader::loadAsync(const std::string& relativeFile, const std::string& ext,
                                                         AssetKind kind, const std::string* atlas, LoadPriority priority,
                                                         AssetLoadedEvents evt) {
    auto l = s_pool.TakeOrMake();
    l->m_abLoader = &m_abLoader;
    l->m_assetType = kind;
    l->m_loadPriority = priority;
    const std::string r = Util::ToLower(relativeFile);
    l->m_relativeFile = r;
    const Resolved where = resolve(r, ext, atlas);
    if (where.needsDownload) {
        auto request = requestDownload(r, ext, kind, atlas, evt);
        if (!request) {
            // With no request there is nothing to wait for: the result is handed out already
            // failed, and RecycleLoader can take it back at once.
            l->m_state = LoadState::e_invalid;
            l->m_relativeFile.clear();
            return l;
        }
        // Results wanting the same file share one request. The first to wait has it watched, and
        // the later ones only join the list.
        auto& waiting = m_downLoadReqToLoadRet[request];
        if (waiting.empty()) watch(request);
        waiting.push_back(l);
        const RemoteResourcesManager& m = remote();
        // resolve left the archive and key empty, so they are filled in now from the on-demand
        // list; downloadEnded starts the load with them as they stand.
        l->m_abRelativeFile =
            atlas ? Util::GetRemoteAtlasAssetBundleName(*atlas) : m.AssetFileToRemoteFileAB(where.assetName).value_or("");
        l->m_relativeFile = m.AssetFileToRemoteRelativeFile(where.assetName).value_or("");
        l->m_assetName = m.AssetNameToRemoteFile(where.assetName).value_or("");
        l->m_state = LoadState::e_downLoading;
        return l;
    }
    if (const auto cached = m_relativeFileToAsset.find(where.key); cached != m_relativeFileToAsset.end()) {
        // Finished on return: the result never enters m_loadingResult and no event is raised for
        // it.
        l->m_asset = cached->second;
        l->m_relativeFile = where.key;
        l->m_state = LoadState::e_loaded;
        return l;
    }
    l->m_assetName = where.assetName;
    l->m_abRelativeFile = where.archive;
    startLoad(l, kind, priority);
    return l;
}

AsyncResourcesLoadResultPtr ABResourcesLoader::AsyncLoadResources(const std::string& relativeFile, const std::string& ext,
                                                                  AssetKind assetType, LoadPriority priority,
                                                                  AssetLoadedEvents evt) {
    if (relativeFile.empty()) {
        EngineLog::Error("async load res by null path");
        // The caller gets a result object even for a bad path, so it can check and recycle it like
        // any other.
        auto l = s_pool.TakeOrMake();
        l->m_abLoader = &m_abLoader;
        return l;  // failed, no relative file
    }
    return loadAsync(relativeFile, ext, assetType, nullptr, priority, evt);
}

AsyncResourcesLoadResultPtr ABResourcesLoader::AsyncLoadSpriteFromAtlas(const std::string& relativeFile,
                                                                        const std::string& ext, const std::string& atlas,
                                                                        LoadPriority priority, AssetLoadedEvents evt) {
    const char* error = relativeFile.empty() ? "async load sprite by null path"
                        : atlas.empty()      ? "async load sprite by null atlas"
                                             : nullptr;
    if (error) {
        EngineLog::Error(error);
        auto l = s_pool.TakeOrMake();
        l->m_abLoader = &m_abLoader;
        return l;
    }
    return loadAsync(relativeFile, ext, AssetKind::Sprite, &atlas, priority, evt);
}

void ABResourcesLoader::OnUpdate() {
    // The archive loader moves on first, so a load it finishes in this update is also picked up in
    // this update.
    m_abLoader.OnUpdate();
    // Walks from the back so that erasing skips nothing: with A, B, C and C done, erase returns
    // the end and the next step back lands on B.
    for (auto it = m_loadingResult.end(); it != m_loadingResult.begin();) {
        --it;
        auto l = *it;
        if (l->m_result) l->m_state = l->m_result->m_state;
        if (!l->isDone()) continue;
        if (l->m_state == LoadState::e_loaded) {
            l->m_asset = l->m_result->GetAsset(l->m_assetName);
            // A load can end well and still lack the named asset; the result then counts as failed
            // and nothing is cached.
            l->m_state = l->m_asset ? LoadState::e_loaded : LoadState::e_invalid;
            if (l->m_asset) {
                Util::FixShaders(l->m_asset, l->m_assetType);
                record(l->m_asset, l->m_assetName, l->m_relativeFile);
            }
        }
        // Only loads that followed a download are announced, including those that failed, with a
        // null asset and false. The request is copied out because erasing the link destroys the
        // entry holding it.
        if (const auto link = m_loadRetToDownloadReq.find(l); link != m_loadRetToDownloadReq.end()) {
            const DownLoadRequestPtr request = link->second;
            m_loadRetToDownloadReq.erase(link);
            m_assetsDipatcher.dispatchEvent(static_cast<int>(request->m_msg), request->m_relativeFile, l->m_relativeFile,
                                            l->m_asset, l->m_asset != nullptr);
        }
        if (l->m_recycleFlag) addToRecycle(l);
        it = m_loadingResult.erase(it);
    }
    for (auto it = m_downLoadReq.begin(); it != m_downLoadReq.end();) {
        if (!(*it)->isDone()) {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the list's own reference. Loads that
        // downloadEnded starts join m_loadingResult after its pass is over, so they are first
        // looked at in the next update.
        const DownLoadRequestPtr request = *it;
        it = m_downLoadReq.erase(it);
        downloadEnded(request);
    }
    recycleDue(s_pool);
}

void ABResourcesLoader::downloadEnded(const DownLoadRequestPtr& request) {
    const auto waiting = m_downLoadReqToLoadRet.find(request);
    if (waiting != m_downLoadReqToLoadRet.end()) {
        // The list is taken out and its entry erased first, so these results no longer count as
        // downloading.
        const std::vector<ResultPtr> results = std::move(waiting->second);
        m_downLoadReqToLoadRet.erase(waiting);
        for (const ResultPtr& l : results) {
            if (request->m_state == DownloadState::Fail) {
                l->m_state = LoadState::e_invalid;
                if (l->m_recycleFlag) addToRecycle(l);
                continue;
            }
            // Each waiting result gets its own load and its own link, so three results on one
            // request raise three events. One already flagged for recycling still loads, and
            // OnUpdate recycles it afterwards.
            m_loadRetToDownloadReq[l] = request;
            startLoad(l, request->m_assetType, LoadPriority::eNormal);
        }
        return;
    }
    // A failed download leaves nothing cached and raises no event; the next synchronous load of
    // the path asks again.
    if (request->m_state != DownloadState::Succeed) return;
    // A synchronous load asked for it: load it into the cache, announced when it ends; this
    // result is never handed out.
    const RemoteResourcesManager& m = remote();
    const auto assetName = m.AssetNameToRemoteFile(request->m_assetName);
    const auto key = m.AssetFileToRemoteRelativeFile(request->m_assetName);
    if (!assetName || !key) {
        EngineLog::Error("downloaded " + request->m_assetName + " is no longer in the on-demand list");
        return;
    }
    auto l = s_pool.TakeOrMake();
    l->m_abLoader = &m_abLoader;
    l->m_assetType = request->m_assetType;
    l->m_assetName = *assetName;
    l->m_relativeFile = *key;
    l->m_abRelativeFile = request->m_assetType == AssetKind::Sprite && !request->m_atlas.empty()
                              ? Util::GetRemoteAtlasAssetBundleName(request->m_atlas)
                              : m.AssetFileToRemoteFileAB(request->m_assetName).value_or("");
    // No caller will pass this result to RecycleLoader, so the flag is set here; without it
    // OnUpdate would drop the result without recycling it.
    l->m_recycleFlag = true;
    startLoad(l, request->m_assetType, LoadPriority::eLow);
    m_loadRetToDownloadReq[l] = request;
}

void ABResourcesLoader::RecycleLoader(const AsyncResourcesLoadResultPtr& ret) {
    if (!ret) return;
    // The flag comes first, because a result still loading or downloading is not recycled here:
    // OnUpdate or downloadEnded sees the flag when the work ends. Recycled earlier, it could be
    // reused while its load still writes to it.
    ret->m_recycleFlag = true;
    const bool running = !ret->m_relativeFile.empty() &&
                         std::any_of(m_loadingResult.begin(), m_loadingResult.end(),
                                     [&](const auto& l) { return l == ret; });
    // One still waiting for its download is given back when the download has ended.
    const bool downloading = std::any_of(m_downLoadReqToLoadRet.begin(), m_downLoadReqToLoadRet.end(), [&](const auto& w) {
        return std::any_of(w.second.begin(), w.second.end(), [&](const auto& l) { return l == ret; });
    });
    if (!running && !downloading) addToRecycle(ret);
}

void ABResourcesLoader::UnloadResources(const AssetPtr& obj, bool unloadAB) {
    if (!obj) {
        EngineLog::Error("unloadresources by a null obj");
        return;
    }
    // An object that was never recorded here, or was already unloaded, matches neither map and the
    // call does nothing.
    if (const auto name = m_objToAssetName.find(obj.get()); name != m_objToAssetName.end()) {
        m_abLoader.UnloadAsset(name->second, obj, unloadAB);
        m_objToAssetName.erase(name);
    }
    if (const auto key = m_objToRelativeFile.find(obj.get()); key != m_objToRelativeFile.end()) {
        // The cache entry goes too, so the next request for the path loads the asset again instead
        // of returning the unloaded one.
        m_relativeFileToAsset.erase(key->second);
        m_objToRelativeFile.erase(key);
    }
}

void ABResourcesLoader::Release() {
    // Unloads what the cache holds and clears the maps only afterwards, since the names are needed
    // for unloading. Loads and downloads under way are left alone, and one that ends later is
    // cached anew.
    for (const auto& [key, asset] : m_relativeFileToAsset)
        if (const auto name = m_objToAssetName.find(asset.get()); name != m_objToAssetName.end())
            m_abLoader.UnloadAsset(name->second, asset, true);
    m_objToAssetName.clear();
    m_objToRelativeFile.clear();
    m_relativeFileToAsset.clear();
}
