/*
 * Declares the loader that reads from the asset database and the result type its queue carries.
 * Requests become a cache key and an asset path through Choose; the key identifies the load in the
 * queue and the cache, while the path is used only to read the asset.
 */
#pragma once
// The editor-mode loader: assets straight from the development asset database by full asset
// path, a high-definition variant and numbered add-on variants first when they exist.

#include <map>
#include <unordered_map>

#include "assets/loading/AsyncLoaderUpdater.h"
#include "assets/loading/ResourcesLoaderBase.h"

class AsyncLoadFromAssetDataBaseResult : public AsyncResourcesLoadResult {
public:
    // The full asset path chosen for the load, kept apart from the cache key in m_relativeFile.
    std::string m_assetName;
    void reset() override {
        m_assetName.clear();
        AsyncResourcesLoadResult::reset();
    }
};

class AssetDataBaseLoader : public ResourcesLoaderBase {
public:
    void Init(const std::string& innerPath, const std::string& outerPath, int maxLoadingCnt) override;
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

    static engine::AssetPtr API_load(const std::string& assetPath, engine::AssetKind kind);
    static bool API_Contains(const std::string& assetPath);
    // The cache key and asset path of a resource path (the variants first).
    static std::pair<std::string, std::string> Choose(const std::string& relativeFile, const std::string& ext);

private:
    // Its callbacks capture this loader's address in Init, so the loader must not be moved or
    // copied afterwards.
    AsyncLoaderUpdater m_loadUpdatrer;
    // Holds a shared reference, so a cached asset lives at least until it is unloaded or Release
    // is called.
    std::unordered_map<std::string, engine::AssetPtr> m_relativeFileToAsset;
    // The raw pointers own nothing; they rely on the shared references in the map above, so
    // entries must be removed from both together.
    std::map<engine::Asset*, std::string> m_assetToRelativeFile;
    // Keeps at most 100 idle results; further ones are reset and let go.
    ResultPool<AsyncLoadFromAssetDataBaseResult> s_pool{100};
};
