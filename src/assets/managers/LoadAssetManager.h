#pragma once
// Turns an asset type and a short file name into a load request of the resources manager.

#include <string>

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

    LoadAssetMode LoadMode();
    void SetLoadMode(LoadAssetMode mode) { loadMode = mode; }
    static void noFindAsset(const LoadAssetItem& item);

private:
    LoadAssetMode loadMode = LoadAssetMode::None;
};
