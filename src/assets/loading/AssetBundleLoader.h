#pragma once
// Loads asset archives and the assets inside them. An archive is found first among the
// downloaded archives (the outer root) and then among the packaged ones (the inner root); ".pkz"
// archives are descrambled in memory; the manifest's direct dependencies load with an archive;
// loaded archives and the assets taken from them are cached by name. Asynchronous loads run
// through a prioritised work queue and loads of one archive share one result.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/loading/ArchiveReadAhead.h"
#include "assets/loading/AsyncLoadResult.h"
#include "assets/loading/AsyncLoaderUpdater.h"
#include "engine/AssetArchive.h"

namespace AssetBundleSystem {

class AssetBundleLoadInfo {
public:
    std::string m_relativeFile;
    std::string m_realFile;
    std::shared_ptr<engine::AssetArchive> m_ab;
    // A value may be null: an asset asked for asynchronously and not found.
    std::map<std::string, engine::AssetPtr> assetNameToObj;
    std::set<AssetBundleLoadInfo*> m_infoDirectDependOn;
    std::set<AssetBundleLoadInfo*> m_infoDirectSupportOn;
    std::vector<std::string> m_allAssets;
    bool m_hasAllAssets = false;

    ~AssetBundleLoadInfo() { reset(); }
    void reset();
};

enum class LoadStage { None = 0, LoadingAssetBundle = 1, LoadingAsset = 2 };

class AsyncLoadAssetResult : public AsyncLoadResult {
public:
    struct AssetToLoad {
        std::string m_assetName;
        engine::AssetKind m_assetType = engine::AssetKind::None;
        std::shared_ptr<engine::AssetLoadRequest> m_assetReq;
        engine::AssetPtr m_asset;
    };

    std::string m_realFile;
    LoadStage m_loadStage = LoadStage::None;
    std::shared_ptr<engine::ArchiveOpenRequest> m_abReq;
    std::shared_ptr<engine::AssetArchive> m_ab;
    std::map<std::string, AssetToLoad> m_assetsToLoad;
    std::vector<std::shared_ptr<AsyncLoadAssetResult>> m_dependOn;
    // Dependencies already started in this load's tree, shared by the whole tree.
    std::shared_ptr<std::set<std::string>> m_allDependon = std::make_shared<std::set<std::string>>();

    engine::AssetPtr GetAsset(const std::string& name) const;
    void reset() override;
};
using AsyncLoadAssetResultPtr = std::shared_ptr<AsyncLoadAssetResult>;

class AssetBundleLoader {
public:
    void Init(const std::string& outerPath, const std::string& innerPath, int maxProcessing);
    // Drops what was read ahead: the files it names may be new.
    void ReloadManifest();
    // Reads the manifest's archives that are not open yet on a thread of its own, so that their
    // first opening finds the bytes in memory (see ArchiveReadAhead).
    void ReadAhead();
    bool ReadAheadDone() const { return _readAhead.Done(); }
    void SetLoadingTaskCnt(int cnt);
    engine::AssetPtr LoadAsset(const std::string& relativeFile, const std::string& assetName, engine::AssetKind t);
    AsyncLoadAssetResultPtr LoadAssetAsync(const std::string& relativeFile, const std::string& assetName,
                                           engine::AssetKind t, LoadPriority priority);
    void UnloadAsset(const std::string& assetName, const engine::AssetPtr& asset, bool unloadAB);
    void recycleLoadRet(const AsyncLoadResultPtr& loader);
    void OnUpdate();
    engine::AssetPtr _loadSpineDependAssets(AssetBundleLoadInfo& info, const std::string& assetPostName,
                                            const std::string& defaultPostName, engine::AssetKind t);

    const std::shared_ptr<engine::ArchiveManifest>& manifest() const { return _manifest; }
    AssetBundleLoadInfo* LoadedInfo(const std::string& relativeFile) const;
    bool IsLocked(const std::string& relativeFile) const { return _lockedAssetBundleFile.count(relativeFile) != 0; }
    std::size_t LoadedArchiveCount() const { return _relataveFileToInfo.size(); }

private:
    AssetBundleLoadInfo* loadAssetBundle(const std::string& relativeFile);
    engine::AssetPtr loadAssetFromInfo(AssetBundleLoadInfo& info, const std::string& assetName, engine::AssetKind t);
    // The downloaded archive when there is one, else the packaged one.
    static std::string RealFile(const std::string& outerPath, const std::string& innerPath, const std::string& relativeFile);
    std::string realFileOf(const std::string& relativeFile) const;
    // The archive of that file, descrambled when it is a ".pkz"; raises as the engine's loads do.
    std::shared_ptr<engine::AssetArchive> openArchive(const std::string& realFile);
    // The archive of that file, or null with the reason logged. A downloaded copy that does not open
    // is set aside and dropped from the update record, and the packaged copy (if any) serves in its
    // place; `realFile` names the file opened.
    std::shared_ptr<engine::AssetArchive> openInstalled(const std::string& relativeFile, std::string& realFile);
    std::shared_ptr<engine::ArchiveOpenRequest> openAsync(const std::string& relativeFile, std::string& realFile);
    AsyncLoadAssetResultPtr takeResult();
    bool doLoad(const AsyncLoadResultPtr& r);
    bool updateLoadRet(const AsyncLoadResultPtr& r);
    void addToCache(const AsyncLoadResultPtr& r);
    void onLoadFailed(const AsyncLoadResultPtr& r);
    AsyncLoadAssetResultPtr asyncOpen(const AsyncLoadAssetResultPtr& r, const std::shared_ptr<std::set<std::string>>& tree);
    void startDependencies(const AsyncLoadAssetResultPtr& r, const std::shared_ptr<std::set<std::string>>& tree);
    bool startAssetLoads(AsyncLoadAssetResult& r);
    bool anyOpenRunning(const AsyncLoadAssetResult& r) const;
    AssetBundleLoadInfo& registerInfo(const std::string& relativeFile, const std::shared_ptr<engine::AssetArchive>& ab,
                                      const std::string& realFile);
    void linkInfos(AssetBundleLoadInfo& info, AssetBundleLoadInfo& dep);

    std::string _outerPath;
    std::string _innterPath;
    std::unique_ptr<AsyncLoaderUpdater> _updater;
    std::shared_ptr<engine::ArchiveManifest> _manifest;
    std::unordered_map<std::string, std::shared_ptr<AssetBundleLoadInfo>> _relataveFileToInfo;
    std::unordered_map<std::string, AssetBundleLoadInfo*> _assetNameToInfo;
    std::unordered_map<std::string, std::shared_ptr<engine::ArchiveOpenRequest>> _lockedAssetBundleFile;
    ResultPool<AsyncLoadAssetResult> _loadRetPool{100};
    std::vector<AsyncLoadResultPtr> _toRecycle;
    ArchiveReadAhead _readAhead;
};

}  // namespace AssetBundleSystem
