/*
 * Forwards asset loads to a single loader, which is null until Init has run. Loads with a callback
 * also get a processor, an object that waits in the manager's queue and calls back when the result
 * is done. OnUpdate drives it all in a fixed order: the loader advances, the queue delivers
 * finished results, ready processors return to their pool, and results of cancelled loads are
 * given back. The loads that only return a result skip the processor, and their caller follows the
 * result.
 */
#include "assets/loading/ResourcesManager.h"

#include <algorithm>

#include "assets/loading/ABResourcesLoader.h"
#include "assets/loading/AssetDataBaseLoader.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"

using engine::AssetKind;
using engine::AssetPtr;

// Carries one callback-style load from request to delivery. Either loadedCB with item is set, or
// loadedCB2 with fileName, depending on which overload made the request. Once m_isReady is true,
// the next sweep in OnUpdate takes the processor back.
class ResourcesManager::AyncLoadProcessor : public IAsyncObject {
public:
    LoadAssetItemCallback loadedCB;
    LoadAssetItemPtr item;
    int id = 0;
    AssetCallback loadedCB2;
    std::string fileName;
    AsyncResourcesLoadResultPtr result;

    // Clears all state before the processor is pooled, so nothing leaks into its next use and
    // whatever the callbacks captured is released now. The id 0 is never handed out, since
    // numbering starts at 1.
    void reset() {
        id = 0;
        CancelAllWaitResources();
        loadedCB = nullptr;
        item.reset();
        loadedCB2 = nullptr;
        fileName.clear();
        result.reset();
    }
    void markReady() { m_isReady = true; }

protected:
    void updateForItem(const AsyncLoadResultPtr& r) override {
        // The static cast holds because allocProcessor is the one place that makes a processor
        // wait, and it takes only this result type.
        auto res = std::static_pointer_cast<AsyncResourcesLoadResult>(r);
        if (loadedCB) {
            item->Obj = res->asset();
            loadedCB(item);
        }
        if (loadedCB2) loadedCB2(fileName, res->asset());
        // Comes last: the asset has to be read from the result before the result is given back to
        // the loader.
        finish(res);
    }
    // A failed load still calls back, with a null asset, so a caller learns the outcome either way
    // and must check for null.
    void updateForBadResource(const AsyncLoadResultPtr& r) override {
        auto res = std::static_pointer_cast<AsyncResourcesLoadResult>(r);
        engine::EngineLog::Error(engine::Format("async load resources failed {0}", res->m_relativeFile));
        if (loadedCB) {
            item->Obj.reset();
            loadedCB(item);
        }
        if (loadedCB2) loadedCB2(fileName, nullptr);
        finish(res);
    }

private:
    void finish(const AsyncResourcesLoadResultPtr& res) {
        ResourcesManager::instance().RecycleLoader(res);
        // Dropping the result here means a cancel that arrives after delivery finds nothing to
        // give back a second time.
        result.reset();
        m_isReady = true;
    }
};

ResourcesManager::ResourcesManager() = default;
ResourcesManager::~ResourcesManager() = default;

ResourcesManager& ResourcesManager::instance() {
    // Never destroyed: waiting objects of other singletons may leave its queue at exit.
    static ResourcesManager* manager = new ResourcesManager();
    return *manager;
}

// Processors go first, while the queue still holds their entries, because their destructors take
// them out of it. The queue is emptied by assignment, so its address stays valid for other objects
// that still point to it.
void ResourcesManager::ResetRun() {
    ResourcesManager& m = instance();
    m._idToProcessor.clear();
    m._processorList.clear();
    m.asyncLoadProcessorPool.clear();
    m._cancelledResults.clear();
    m.m_theQueue = AsyncObjectQueue();
    m.m_resLoader.reset();
    m._nextProcessorID = 1;
    m.m_unloadUnusedAssetsOP.reset();
    m.released_ = false;
}

void ResourcesManager::Init(LoadAssetMode mode, const std::string& innerPath, const std::string& outerPath,
                            int maxLoadingCnt) {
    // Any mode other than Editor gets the archive loader. A repeated Init replaces the previous
    // loader.
    if (mode == LoadAssetMode::Editor) m_resLoader = std::make_unique<AssetDataBaseLoader>();
    else m_resLoader = std::make_unique<ABResourcesLoader>();
    m_resLoader->Init(innerPath, outerPath, maxLoadingCnt);
}

void ResourcesManager::ReloadManifest() {
    if (m_resLoader) m_resLoader->ReloadManifest();
}

void ResourcesManager::ReadAheadArchives() {
    if (m_resLoader) m_resLoader->ReadAheadArchives();
}

void ResourcesManager::SetLoadingTaskCnt(int cnt) {
    if (m_resLoader) m_resLoader->SetLoadingTaskCnt(cnt);
}

AssetPtr ResourcesManager::LoadGameObject(const std::string& path, AssetLoadedEvents evt) {
    return LoadResource(path, ".prefab", AssetKind::Object, evt);
}

AsyncResourcesLoadResultPtr ResourcesManager::AsyncLoadGameObject(const std::string& path, LoadPriority priority,
                                                                  AssetLoadedEvents evt) {
    return AsyncLoadResource(path, ".prefab", AssetKind::Object, priority, evt);
}

AssetPtr ResourcesManager::LoadMaterial(const std::string& path) {
    return LoadResource(path, ".mat", AssetKind::Material, AssetLoadedEvents::none);
}

AsyncResourcesLoadResultPtr ResourcesManager::AsyncLoadMaterial(const std::string& path, LoadPriority priority) {
    return AsyncLoadResource(path, ".mat", AssetKind::Material, priority, AssetLoadedEvents::none);
}

// Returns null before Init, whereas the asynchronous loads use the loader without a check and
// therefore need Init to have run.
AssetPtr ResourcesManager::LoadSprite(const std::string& path, const std::string& ext, const std::string& atlas,
                                      AssetLoadedEvents evt) {
    return m_resLoader ? m_resLoader->LoadSpriteFromAtlas(path, ext, atlas, evt) : nullptr;
}

AsyncResourcesLoadResultPtr ResourcesManager::AsyncLoadSprite(const std::string& path, const std::string& ext,
                                                              const std::string& atlas, LoadPriority priority,
                                                              AssetLoadedEvents evt) {
    return m_resLoader->AsyncLoadSpriteFromAtlas(path, ext, atlas, priority, evt);
}

AssetPtr ResourcesManager::LoadResource(const std::string& path, const std::string& ext, AssetKind assetType,
                                        AssetLoadedEvents evt) {
    return m_resLoader ? m_resLoader->LoadResources(path, ext, assetType, evt) : nullptr;
}

AsyncResourcesLoadResultPtr ResourcesManager::AsyncLoadResource(const std::string& path, const std::string& ext,
                                                                AssetKind assetType, LoadPriority priority,
                                                                AssetLoadedEvents evt) {
    return m_resLoader->AsyncLoadResources(path, ext, assetType, priority, evt);
}

// Reuses an idle processor or makes a new one, numbers it and enters it in the manager's queue.
// The map keeps a plain pointer while _processorList owns the object; the pointer survives moves
// within the vector because only the unique_ptr moves.
ResourcesManager::AyncLoadProcessor& ResourcesManager::allocProcessor(const AsyncResourcesLoadResultPtr& r) {
    std::unique_ptr<AyncLoadProcessor> p;
    if (!asyncLoadProcessorPool.empty()) {
        p = std::move(asyncLoadProcessorPool.back());
        asyncLoadProcessorPool.pop_back();
    } else {
        p = std::make_unique<AyncLoadProcessor>();
    }
    p->id = _nextProcessorID++;
    p->result = r;
    // The callbacks are set by the caller before any queue pass can reach the processor.
    p->WaitforResource(r);
    _idToProcessor[p->id] = p.get();
    _processorList.push_back(std::move(p));
    return *_processorList.back();
}

int ResourcesManager::AsyncLoadSprite(const std::string& path, const std::string& ext, const std::string& atlas,
                                      LoadAssetItemPtr item, LoadAssetItemCallback cb, LoadPriority priority,
                                      AssetLoadedEvents evt) {
    auto r = m_resLoader->AsyncLoadSpriteFromAtlas(path, ext, atlas, priority, evt);
    AyncLoadProcessor& p = allocProcessor(r);
    p.loadedCB = std::move(cb);
    // updateForItem writes into the item without a check, so one is created when the caller passes
    // none.
    p.item = item ? std::move(item) : std::make_shared<LoadAssetItem>();
    return p.id;
}

int ResourcesManager::AsyncLoadResource(const std::string& relativeFile, const std::string& ext, AssetKind assetType,
                                        LoadAssetItemPtr item, LoadPriority priority, LoadAssetItemCallback cb,
                                        AssetLoadedEvents evt) {
    auto r = m_resLoader->AsyncLoadResources(relativeFile, ext, assetType, priority, evt);
    AyncLoadProcessor& p = allocProcessor(r);
    p.loadedCB = std::move(cb);
    p.item = item ? std::move(item) : std::make_shared<LoadAssetItem>();
    return p.id;
}

// The callback receives fileName4CB, not the path that was loaded, so a caller can pass its own
// name for the asset.
int ResourcesManager::AsyncLoadResource(const std::string& relativeFile, const std::string& ext, AssetKind assetType,
                                        LoadPriority priority, std::string fileName4CB, AssetCallback cb,
                                        AssetLoadedEvents evt) {
    auto r = m_resLoader->AsyncLoadResources(relativeFile, ext, assetType, priority, evt);
    AyncLoadProcessor& p = allocProcessor(r);
    p.loadedCB2 = std::move(cb);
    p.fileName = std::move(fileName4CB);
    return p.id;
}

// An unknown or already finished id is ignored. The result is parked in _cancelledResults because
// its load may still be running, and it must not be recycled before it ends. Cancelling the waits
// marks the processor ready, so the next sweep pools it.
void ResourcesManager::CancelAsyncLoadProcessor(int id) {
    const auto it = _idToProcessor.find(id);
    if (it == _idToProcessor.end()) return;
    AyncLoadProcessor* p = it->second;
    if (p->result) _cancelledResults.push_back(p->result);
    p->result.reset();
    p->CancelAllWaitResources();
}

void ResourcesManager::OnUpdate() {
    // While an unload runs, the whole step is skipped and no load advances. With framesLeft at 1,
    // the first call lowers it to 0 and returns; the second sees it done, drops the operation and
    // carries on.
    if (m_unloadUnusedAssetsOP) {
        if (!m_unloadUnusedAssetsOP->isDone()) {
            --m_unloadUnusedAssetsOP->framesLeft;
            return;
        }
        m_unloadUnusedAssetsOP.reset();
    }
    if (!m_resLoader) return;
    // The loader goes before the queue, so a result it finishes in this step can be delivered in
    // the same frame.
    m_resLoader->OnUpdate();
    m_theQueue.UpdateWaitResources();
    // Walking backwards lets an entry be erased without skipping one, since only entries already
    // visited shift.
    for (std::size_t i = _processorList.size(); i-- > 0;) {
        if (!_processorList[i]->isReady()) continue;
        // Taken out before the erase so the processor outlives its list entry and can still be
        // reset.
        std::unique_ptr<AyncLoadProcessor> p = std::move(_processorList[i]);
        _processorList.erase(_processorList.begin() + static_cast<std::ptrdiff_t>(i));
        _idToProcessor.erase(p->id);
        p->reset();
        // At most 50 idle processors are kept; beyond that the processor is destroyed here, and
        // its destructor leaves any queue it is still in.
        if (asyncLoadProcessorPool.size() < 50) asyncLoadProcessorPool.push_back(std::move(p));
    }
    // A cancelled load's result goes back to its loader once the load has ended.
    for (std::size_t i = _cancelledResults.size(); i-- > 0;) {
        if (!_cancelledResults[i]->isDone()) continue;
        AsyncResourcesLoadResultPtr r = std::move(_cancelledResults[i]);
        _cancelledResults.erase(_cancelledResults.begin() + static_cast<std::ptrdiff_t>(i));
        RecycleLoader(r);
    }
}

void ResourcesManager::RecycleLoader(const AsyncResourcesLoadResultPtr& l) {
    if (m_resLoader && l) m_resLoader->RecycleLoader(l);
}

void ResourcesManager::UnLoadResource(const AssetPtr& obj, bool unloadAB) {
    if (obj && m_resLoader) m_resLoader->UnloadResources(obj, unloadAB);
}

// Listeners live in the loader's dispatcher, so one added before Init is dropped silently, and
// those of a replaced loader are gone with it.
void ResourcesManager::AddEventListener(AssetLoadedEvents key, const AssetBundleSystem::AssetLoadEvent& cb) {
    if (m_resLoader) m_resLoader->EventDispatcher().addEventListener(key, cb);
}

void ResourcesManager::RemoveEventListener(AssetLoadedEvents key, const AssetBundleSystem::AssetLoadEvent& cb) {
    if (m_resLoader) m_resLoader->EventDispatcher().removeEventListener(key, cb);
}

// Runs once; released_ is cleared only by ResetRun. The loader object itself stays, so IsInit
// remains true afterwards.
void ResourcesManager::Release() {
    if (released_ || !m_resLoader) return;
    released_ = true;
    m_resLoader->Release();
}

void ResourcesManager::StartUnloadUnusedAssets() {
    if (m_unloadUnusedAssetsOP && !m_unloadUnusedAssetsOP->isDone()) return;
    m_unloadUnusedAssetsOP = std::make_shared<UnloadOperation>();
}
