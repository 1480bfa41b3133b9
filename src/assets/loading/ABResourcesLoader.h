/*
 * Declares a loader that sits on its own archive loader and adds the bookkeeping around it: tables
 * from asset to names, from key to asset, and between download requests and the loads waiting on
 * them. The public plain and atlas calls differ by an atlas name; the private helpers take it as a
 * pointer, so one signature can serve both forms. Setting the task count, reloading the manifest
 * and reading ahead pass straight to the archive loader.
 */
#pragma once
// The device loader: resource paths become archive and asset names, loaded through the archive
// loader and cached by key (the lower-cased path). An asset of the on-demand content whose
// archives are not all on the device is downloaded first: its loads wait for the download and are
// announced through the event dispatcher once they end.

#include <list>
#include <map>
#include <unordered_map>

#include "assets/loading/AssetBundleLoader.h"
#include "assets/loading/ResourcesLoaderBase.h"
#include "assets/remote/RemoteResourcesManager.h"

// A caller's handle around the archive loader's own result. Several handles can share one
// m_result, because a second request for an archive in flight gets the running result back.
class ASyncLoadFromABResult : public AsyncResourcesLoadResult {
public:
    std::string m_assetName;
    std::string m_abRelativeFile;
    AssetBundleSystem::AsyncLoadAssetResultPtr m_result;
    // A plain pointer that keeps nothing alive: the archive loader has to outlive the handle.
    AssetBundleSystem::AssetBundleLoader* m_abLoader = nullptr;

    void reset() override;
};

class ABResourcesLoader : public ResourcesLoaderBase {
public:
    void Init(const std::string& innerPath, const std::string& outerPath, int maxLoadingCnt) override;
    // Call it after Init: until then the archive loader has no updater and only logs the count.
    void SetLoadingTaskCnt(int cnt) override { m_abLoader.SetLoadingTaskCnt(cnt); }
    // Also drops the bytes read ahead, so ReadAheadArchives has to be called again afterwards.
    void ReloadManifest() override { m_abLoader.ReloadManifest(); }
    // Does nothing until a manifest is loaded, since the list of archives comes from it.
    void ReadAheadArchives() override { m_abLoader.ReadAhead(); }
    engine::AssetPtr LoadResources(const std::string& relativeFile, const std::string& ext, engine::AssetKind assetType,
                                   AssetLoadedEvents evt) override;
    AsyncResourcesLoadResultPtr AsyncLoadResources(const std::string& relativeFile, const std::string& ext,
                                                   engine::AssetKind assetType, LoadPriority priority,
                                                   AssetLoadedEvents evt) override;
    engine::AssetPtr LoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext, const std::string& atlas,
                                         AssetLoadedEvents evt) override;
    AsyncResourcesLoadResultPtr AsyncLoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext,
                                                         const std::string& atlas, LoadPriority priority,
                                                         AssetLoadedEvents evt) override;
    void UnloadResources(const engine::AssetPtr& obj, bool unloadAB) override;
    void OnUpdate() override;
    void RecycleLoader(const AsyncResourcesLoadResultPtr& ret) override;
    void Release() override;

    // Unloading through this reference changes the archive loader's tables only; the asset tables
    // below keep their entries.
    AssetBundleSystem::AssetBundleLoader& abLoader() { return m_abLoader; }
    // The key is compared as given, so it has to be lower-cased by the caller.
    bool IsCached(const std::string& key) const { return m_relativeFileToAsset.count(key) != 0; }

    // The on-demand manager this loader asks; the process's one by default.
    void SetRemoteResourcesManager(RemoteResourcesManager* manager) { m_remoteResMgr = manager; }

private:
    using DownLoadRequestPtr = RemoteResourcesManager::DownLoadRequestPtr;
    using ResultPtr = std::shared_ptr<ASyncLoadFromABResult>;

    // Where a resource path leads: its archive, the name inside it and the cache key; or a download first.
    struct Resolved {
        std::string archive, assetName, key;
        bool needsDownload = false;
    };
    Resolved resolve(const std::string& r, const std::string& ext, const std::string* atlas) const;
    // Setting a null manager brings back the process's one. The pointer is not owned, so a manager
    // set here must outlive its use.
    RemoteResourcesManager& remote() const {
        return m_remoteResMgr ? *m_remoteResMgr : RemoteResourcesManager::Instance();
    }
    DownLoadRequestPtr requestDownload(const std::string& r, const std::string& ext, engine::AssetKind kind,
                                       const std::string* atlas, AssetLoadedEvents evt);
    void watch(const DownLoadRequestPtr& request);
    void downloadEnded(const DownLoadRequestPtr& request);
    void startLoad(const ResultPtr& l, engine::AssetKind kind, LoadPriority priority);

    engine::AssetPtr loadSync(const std::string& relativeFile, const std::string& ext, engine::AssetKind kind,
                              const std::string* atlas, AssetLoadedEvents evt);
    AsyncResourcesLoadResultPtr loadAsync(const std::string& relativeFile, const std::string& ext, engine::AssetKind kind,
                                          const std::string* atlas, LoadPriority priority, AssetLoadedEvents evt);
    void record(const engine::AssetPtr& asset, const std::string& assetName, const std::string& key);

    AssetBundleSystem::AssetBundleLoader m_abLoader;
    // Keyed by address, which keeps no asset alive: an entry must go before its asset is freed, or
    // a new asset at the same address would inherit the old name.
    std::map<engine::Asset*, std::string> m_objToAssetName;
    std::map<engine::Asset*, std::string> m_objToRelativeFile;
    std::unordered_map<std::string, engine::AssetPtr> m_relativeFileToAsset;
    std::list<std::shared_ptr<ASyncLoadFromABResult>> m_loadingResult;
    RemoteResourcesManager* m_remoteResMgr = nullptr;
    std::list<DownLoadRequestPtr> m_downLoadReq;
    // One request can serve many loads, while each load waits for one request. This map and the
    // next are the two directions of that link and have to change together.
    std::map<DownLoadRequestPtr, std::vector<ResultPtr>> m_downLoadReqToLoadRet;
    std::map<ResultPtr, DownLoadRequestPtr> m_loadRetToDownloadReq;
    ResultPool<ASyncLoadFromABResult> s_pool{100};
};
