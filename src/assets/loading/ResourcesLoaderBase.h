/*
 * Sets out what a loader has to offer: synchronous and asynchronous loads, sprite loads from an
 * atlas, unloading and a per-frame step. Results handed to addToRecycle are not pooled at once;
 * they collect in a list that a derived loader empties through recycleDue. The loader also owns
 * the dispatcher on which the manager registers event listeners.
 */
#pragma once
// The loader behind the resources manager: the archive loader on devices, the development
// database loader in the editor mode.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/loading/AssetsEventDispatcher.h"
#include "assets/loading/AsyncLoadResult.h"

class ResourcesLoaderBase {
public:
    virtual ~ResourcesLoaderBase() = default;

    virtual void Init(const std::string& innerPath, const std::string& outerPath, int maxLoadingCnt) = 0;
    virtual engine::AssetPtr LoadResources(const std::string& relativeFile, const std::string& ext,
                                           engine::AssetKind assetType, AssetLoadedEvents evt) = 0;
    virtual AsyncResourcesLoadResultPtr AsyncLoadResources(const std::string& relativeFile, const std::string& ext,
                                                           engine::AssetKind assetType, LoadPriority priority,
                                                           AssetLoadedEvents evt) = 0;
    virtual engine::AssetPtr LoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext,
                                                 const std::string& atlas, AssetLoadedEvents evt) = 0;
    virtual AsyncResourcesLoadResultPtr AsyncLoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext,
                                                                 const std::string& atlas, LoadPriority priority,
                                                                 AssetLoadedEvents evt) = 0;
    virtual void UnloadResources(const engine::AssetPtr& obj, bool unloadAB) = 0;
    virtual void OnUpdate() = 0;
    virtual void RecycleLoader(const AsyncResourcesLoadResultPtr& ret) = 0;
    virtual void Release() = 0;
    // This default and the two after it do nothing, so a loader overrides only the ones that apply
    // to it.
    virtual void SetLoadingTaskCnt(int) {}
    virtual void ReloadManifest() {}
    virtual void ReadAheadArchives() {}

    // May be called more than once for the same result; recycleDue drops the repeats.
    void addToRecycle(const AsyncResourcesLoadResultPtr& ret) { _toRecycle.push_back(ret); }
    AssetBundleSystem::AssetsEventDispatcher& EventDispatcher() { return m_assetsDipatcher; }

protected:
    // Gives every result due back to the pool, each once.
    template <class T>
    void recycleDue(ResultPool<T>& pool) {
        // Swapping first leaves _toRecycle empty, so a result added while the loop runs waits for
        // the next call.
        std::vector<AsyncResourcesLoadResultPtr> due;
        due.swap(_toRecycle);
        // Compared by address, which stays unique because `due` keeps the results alive: A, B, A
        // hands over A and B once each. Without this the pool would be given the same object
        // twice.
        std::set<AsyncResourcesLoadResult*> seen;
        for (auto& r : due)
            if (seen.insert(r.get()).second) pool.Give(std::dynamic_pointer_cast<T>(r));
    }

    std::vector<AsyncResourcesLoadResultPtr> _toRecycle;
    AssetBundleSystem::AssetsEventDispatcher m_assetsDipatcher;
};
