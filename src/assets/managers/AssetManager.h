#pragma once
// The single front door to the per-type asset managers, keyed by the type's number, and the
// release sweeps over all of them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/managers/AssetItemManager.h"

class AssetManager {
public:
    static constexpr const char* SingletonPropertyName = "Instance";
    static AssetManager& Instance();

    // Fills the registry once from the fixed table of managers; a second call does nothing.
    void Init();
    bool IsInit() const { return initialised_; }
    IAssetItemManager* GetAssetItemManager(AssetType type) const;

    void LoadAssetItems(AssetType type, const std::vector<std::string>& fileNames);
    // The cached or freshly loaded object as the kind T; null when the load failed. An object of
    // another kind raises std::logic_error.
    template <class T>
    std::shared_ptr<T> GetAssetItem(AssetType type, const std::string& fileName) {
        engine::AssetPtr obj = GetAssetItem(type, fileName);
        if (!obj) return nullptr;
        auto typed = obj->As<T>();
        if (!typed) throwKind(type, fileName);
        return typed;
    }
    engine::AssetPtr GetAssetItem(AssetType type, const std::string& fileName);
    std::vector<std::string> LoadAssetItemsAsync(AssetType type, const std::vector<std::string>& fileNames,
                                                 const AssetItemCallback& onLoadOneFinished);
    // -1 when the file was cached and the callback has run; else the id of the running load.
    int LoadOneAssetItemsAsync(AssetType type, const std::string& fileName, const AssetItemCallback& onLoadOneFinished);
    void CancelAsyncLoad(AssetType type, const std::string& fileName, const AssetItemCallback& cb);
    bool HasAssetItem(AssetType type, const std::string& fileName) const;
    void UnloadAsset(AssetType type, const std::string& fileName, bool forceClear);
    void StrategyRelease(bool unloadUnusedAssets);
    void FixedRelease();
    void DebugPrint() const;

    // Empties every manager's cache and the registry, for a new engine run (tests).
    void ResetRun();

private:
    [[noreturn]] static void throwKind(AssetType type, const std::string& fileName);
    bool initialised_ = false;
    std::map<int, IAssetItemManager*> assetItemManagersDic;
};
