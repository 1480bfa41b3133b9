#pragma once
// Turns an asset type and a short file name into a load request of the resources manager.

#include <optional>
#include <string>
#include <vector>

#include "assets/loading/LoadTypes.h"
#include "assets/managers/LoadAssetItem.h"

class LoadAssetManager {
public:
    static LoadAssetManager& Instance();

    // Synchronous: the relative path keeps the name as written.
    engine::AssetPtr LoadAssetItemByNames(AssetType type, engine::AssetKind kind, const std::string& fileName,
                                          AssetLoadedEvents evt);
    // Asynchronous: the relative path is lower-cased (A to Z); the id of the running load, above 0.
    int LoadAssetItemsAsync(AssetType type, engine::AssetKind kind, const std::string& fileName, LoadAssetItemCallback cb,
                            AssetLoadedEvents evt);

    // Fixed on first read from the game configuration; an editor mode outside the editor is
    // reported through the exception hook.
    LoadAssetMode LoadMode();
    void SetLoadMode(LoadAssetMode mode) { loadMode = mode; }
    static void noFindAsset(const LoadAssetItem& item);

    // Loads by the current load mode straight from archive files (the manager path above goes
    // through the resources manager instead). In the local-archive mode only the names recorded as
    // downloaded are read from the persistent data folder. None for an empty list; an entry is null
    // when its archive or asset is missing or the mode has no such load.
    std::optional<std::vector<LoadAssetItemPtr>> LoadAssetItemByNames(AssetType type, engine::AssetKind kind,
                                                                     const std::vector<std::string>& fileNames);
    // The same, each record handed to the callback from a routine on the per-frame runner.
    void LoadAssetItemsAsync(AssetType type, engine::AssetKind kind, const std::vector<std::string>& fileNames,
                             const LoadAssetItemCallback& cb);
    // Packaged resources: `pattern` formatted with each name as written.
    std::vector<LoadAssetItemPtr> loadAssetItemByNamesForResource(AssetType type, engine::AssetKind kind,
                                                                  const std::string& pattern,
                                                                  const std::vector<std::string>& fileNames);
    void loadAssetItemByNamesForResourceAsync(AssetType type, engine::AssetKind kind, const std::string& pattern,
                                              const std::vector<std::string>& fileNames, const LoadAssetItemCallback& cb);
    // The archive at the pattern's path; the record holds the archive itself for the archive kind,
    // else the asset named by the name's last path component (null when that asset is missing).
    LoadAssetItemPtr LoadAssetItemByNameForAssetBundle(const std::string& fileName, const std::string& pattern,
                                                       AssetType type, engine::AssetKind kind);
    // The development database is not read by this client.
    LoadAssetItemPtr LoadAssetItemByNameForAssetDatabase(const std::string& fileName, const std::string& pattern,
                                                         AssetType type, engine::AssetKind kind);
    static std::string getFilePath(const std::string& pattern, const std::string& fileName);
    static bool isAssetBundle(engine::AssetKind kind) { return kind == assetBundleType; }

private:
    static constexpr engine::AssetKind assetBundleType = engine::AssetKind::Archive;
    // The pattern of a list load in the current mode; none for a mode without archive loads.
    std::optional<std::string> patternFor(AssetType type, LoadAssetMode mode, const std::string& fileName) const;

    LoadAssetMode loadMode = LoadAssetMode::None;
};
