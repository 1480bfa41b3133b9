#pragma once
// The single front door of every asset load: one loader chosen by the load mode, synchronous and
// asynchronous loads, pooled load processors that call back from the per-frame step, give-backs,
// unloads and the event listeners of loads that waited for a download. Main thread.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/loading/AsyncObjectQueue.h"
#include "assets/loading/LoadTypes.h"
#include "assets/loading/ResourcesLoaderBase.h"
#include "assets/managers/LoadAssetItem.h"

class ResourcesManager {
public:
    using AssetCallback = std::function<void(const std::string& fileName, const engine::AssetPtr& asset)>;

    // The engine-wide unload of unreferenced assets; it runs for one frame in the headless engine.
    struct UnloadOperation {
        int framesLeft = 1;
        bool isDone() const { return framesLeft <= 0; }
    };

    static ResourcesManager& instance();
    AsyncObjectQueue& theQueue() { return m_theQueue; }

    void Init(LoadAssetMode mode, const std::string& innerPath, const std::string& outerPath, int maxLoadingCnt);
    bool IsInit() const { return m_resLoader != nullptr; }
    ResourcesLoaderBase* loader() const { return m_resLoader.get(); }
    void ReloadManifest();
    // Reads the archives that are not open yet ahead of their first use, off the main thread.
    void ReadAheadArchives();
    void SetLoadingTaskCnt(int cnt);

    engine::AssetPtr LoadGameObject(const std::string& path, AssetLoadedEvents evt = AssetLoadedEvents::none);
    AsyncResourcesLoadResultPtr AsyncLoadGameObject(const std::string& path, LoadPriority priority,
                                                    AssetLoadedEvents evt = AssetLoadedEvents::none);
    engine::AssetPtr LoadMaterial(const std::string& path);
    AsyncResourcesLoadResultPtr AsyncLoadMaterial(const std::string& path, LoadPriority priority);
    engine::AssetPtr LoadSprite(const std::string& path, const std::string& ext, const std::string& atlas,
                                AssetLoadedEvents evt = AssetLoadedEvents::none);
    AsyncResourcesLoadResultPtr AsyncLoadSprite(const std::string& path, const std::string& ext, const std::string& atlas,
                                                LoadPriority priority, AssetLoadedEvents evt = AssetLoadedEvents::none);
    int AsyncLoadSprite(const std::string& path, const std::string& ext, const std::string& atlas, LoadAssetItemPtr item,
                        LoadAssetItemCallback cb, LoadPriority priority, AssetLoadedEvents evt = AssetLoadedEvents::none);

    template <class T>
    std::shared_ptr<T> LoadResource(const std::string& path, const std::string& ext,
                                    AssetLoadedEvents evt = AssetLoadedEvents::none) {
        return engine::AssetAs<T>(LoadResource(path, ext, engine::AssetKindOf<T>::value, evt));
    }
    engine::AssetPtr LoadResource(const std::string& path, const std::string& ext, engine::AssetKind assetType,
                                  AssetLoadedEvents evt = AssetLoadedEvents::none);
    AsyncResourcesLoadResultPtr AsyncLoadResource(const std::string& path, const std::string& ext,
                                                  engine::AssetKind assetType, LoadPriority priority,
                                                  AssetLoadedEvents evt = AssetLoadedEvents::none);
    // Processor style: the callback runs from a later per-frame step, never inside this call.
    int AsyncLoadResource(const std::string& relativeFile, const std::string& ext, engine::AssetKind assetType,
                          LoadAssetItemPtr item, LoadPriority priority, LoadAssetItemCallback cb,
                          AssetLoadedEvents evt = AssetLoadedEvents::none);
    int AsyncLoadResource(const std::string& relativeFile, const std::string& ext, engine::AssetKind assetType,
                          LoadPriority priority, std::string fileName4CB, AssetCallback cb,
                          AssetLoadedEvents evt = AssetLoadedEvents::none);
    // Drops the processor's wait without calling back; its result is given back once the load ends.
    void CancelAsyncLoadProcessor(int id);

    void OnUpdate();
    void RecycleLoader(const AsyncResourcesLoadResultPtr& l);
    void UnLoadResource(const engine::AssetPtr& obj, bool unloadAB);
    void AddEventListener(AssetLoadedEvents key, const AssetBundleSystem::AssetLoadEvent& cb);
    void RemoveEventListener(AssetLoadedEvents key, const AssetBundleSystem::AssetLoadEvent& cb);
    void Release();

    std::shared_ptr<UnloadOperation> m_unloadUnusedAssetsOP;
    // Starts the engine-wide unload unless one is running.
    void StartUnloadUnusedAssets();

    std::size_t ProcessorCount() const { return _processorList.size(); }
    std::size_t IdleProcessorCount() const { return asyncLoadProcessorPool.size(); }
    // A fresh manager for a new engine run (tests, tools).
    static void ResetRun();

private:
    class AyncLoadProcessor;
    ResourcesManager();
    ~ResourcesManager();
    AyncLoadProcessor& allocProcessor(const AsyncResourcesLoadResultPtr& r);

    AsyncObjectQueue m_theQueue;
    std::unique_ptr<ResourcesLoaderBase> m_resLoader;
    int _nextProcessorID = 1;
    std::vector<std::unique_ptr<AyncLoadProcessor>> asyncLoadProcessorPool;
    std::vector<std::unique_ptr<AyncLoadProcessor>> _processorList;
    std::unordered_map<int, AyncLoadProcessor*> _idToProcessor;
    // Results of cancelled processors, given back to their loader when their load ends.
    std::vector<AsyncResourcesLoadResultPtr> _cancelledResults;
    bool released_ = false;
};
