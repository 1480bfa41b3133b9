/*
 * Serves resource loads straight from the asset database and caches them under the key that Choose
 * returns. A synchronous call looks in the cache and otherwise loads at once. An asynchronous call
 * waits in the updater's queue, and a later OnUpdate runs the same blocking load through the
 * callbacks set in Init. Both routes fill the same pair of maps, key to asset and asset to key, so
 * an asset can be unloaded without its path. Init must come before any asynchronous load, since
 * the queue cannot load without its callbacks.
 */
#include "assets/loading/AssetDataBaseLoader.h"

#include "assets/loading/AssetBundleLoadUtility.h"
#include "engine/AssetDatabase.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"

using engine::AssetKind;
using engine::AssetPtr;
using engine::EngineLog;
using Util = AssetBundleLoadUtility;

// Turns a standard exception from the database into a logged error and null, so callers and the
// queue see one kind of failure.
AssetPtr AssetDataBaseLoader::API_load(const std::string& assetPath, AssetKind kind) {
    try {
        return engine::AssetDatabase::Load(assetPath, kind);
    } catch (const std::exception& e) {
        EngineLog::Error(e.what());
        return nullptr;
    }
}

bool AssetDataBaseLoader::API_Contains(const std::string& assetPath) { return engine::AssetDatabase::Contains(assetPath); }

// Lowercases the path, so requests differing only in case share a cache entry. For
// "Assets/TavosKAssets/ui/a" the rest is "ui/a"; the hd folder is tried first, then other/0,
// other/1 and so on, and the first variant present in the database wins.
std::pair<std::string, std::string> AssetDataBaseLoader::Choose(const std::string& relativeFile, const std::string& ext) {
    const std::string r = Util::ToLower(relativeFile);
    static const std::string root = "assets/tavoskassets/";
    const auto at = r.find(root);
    const std::string rest = at == std::string::npos ? r : r.substr(at + root.size());
    std::vector<std::string> candidates{"assets/tavoskassets_other/hd/" + rest};
    // Probing stops at the first missing number, so add-on folders must be numbered from 0 without
    // gaps.
    for (int n = 0; engine::AssetDatabase::FolderExists("assets/tavoskassets_other/other/" + std::to_string(n)); ++n)
        candidates.push_back("assets/tavoskassets_other/other/" + std::to_string(n) + "/" + rest);
    for (const auto& c : candidates) {
        const std::string name = Util::RelativeFileToAssetName(c, ext);
        if (API_Contains(name)) return {c, name};
    }
    // With no variant present, the result is the lowercased path itself, not checked for
    // existence; a missing asset shows up only when it is loaded.
    return {r, Util::RelativeFileToAssetName(r, ext)};
}

void AssetDataBaseLoader::Init(const std::string&, const std::string&, int maxLoadingCnt) {
    m_loadUpdatrer.set_maxLoadingCnt(maxLoadingCnt);
    m_loadUpdatrer.addToCache = [this](const AsyncLoadResultPtr& base) {
        auto r = std::dynamic_pointer_cast<AsyncResourcesLoadResult>(base);
        // An asset that already has a key keeps it, so a second load yielding the same object adds
        // no entry.
        if (!r || !r->m_asset || m_assetToRelativeFile.count(r->m_asset.get())) return;
        m_relativeFileToAsset[r->m_relativeFile] = r->m_asset;
        m_assetToRelativeFile[r->m_asset.get()] = r->m_relativeFile;
    };
    // The load blocks and is finished when this returns. A null asset returns false, which makes
    // the updater mark the result invalid.
    m_loadUpdatrer.doLoad = [](const AsyncLoadResultPtr& base) {
        auto r = std::dynamic_pointer_cast<AsyncLoadFromAssetDataBaseResult>(base);
        if (!r) return false;
        r->m_asset = API_load(r->m_assetName, r->m_assetType);
        return r->m_asset != nullptr;
    };
    // Nothing is left to wait for, so this reports completion on its first call, in the same tick
    // as doLoad. A result given back while it was loading is queued for recycling here.
    m_loadUpdatrer.updateLoadRet = [this](const AsyncLoadResultPtr& base) {
        auto r = std::dynamic_pointer_cast<AsyncResourcesLoadResult>(base);
        r->m_state = r->m_asset ? LoadState::e_loaded : LoadState::e_invalid;
        if (r->m_recycleFlag) addToRecycle(r);
        return true;
    };
}

AssetPtr AssetDataBaseLoader::LoadResources(const std::string& relativeFile, const std::string& ext, AssetKind assetType,
                                            AssetLoadedEvents) {
    if (relativeFile.empty()) {
        EngineLog::Error("sync load res by null path");
        return nullptr;
    }
    auto [key, path] = Choose(relativeFile, ext);
    if (const auto cached = m_relativeFileToAsset.find(key); cached != m_relativeFileToAsset.end()) return cached->second;
    // An unfinished asynchronous load of the same key makes the synchronous call fail with null
    // instead of loading twice.
    if (auto running = m_loadUpdatrer.GetLoadingLoadInfo(key); running && !running->isDone()) {
        EngineLog::Error(engine::Format("{0} is async loading", key));
        return nullptr;
    }
    AssetPtr asset = API_load(path, assetType);
    // A failed load is not cached, so the next request tries the database again.
    if (asset) {
        m_relativeFileToAsset[key] = asset;
        m_assetToRelativeFile[asset.get()] = key;
    }
    return asset;
}

AsyncResourcesLoadResultPtr AssetDataBaseLoader::AsyncLoadResources(const std::string& relativeFile,
                                                                    const std::string& ext, AssetKind assetType,
                                                                    LoadPriority priority, AssetLoadedEvents) {
    auto l = s_pool.TakeOrMake();
    l->m_refCount = 1;
    l->m_loadPriority = priority;
    l->m_assetType = assetType;
    // The result returned here was never queued, so it stays e_invalid, which isDone counts as
    // finished.
    if (relativeFile.empty()) {
        EngineLog::Error("async load res by null path");
        return l;
    }
    auto [key, path] = Choose(relativeFile, ext);
    l->m_relativeFile = key;
    if (const auto cached = m_relativeFileToAsset.find(key); cached != m_relativeFileToAsset.end()) {
        l->m_asset = cached->second;
        l->m_state = LoadState::e_loaded;
        return l;
    }
    if (auto running = std::dynamic_pointer_cast<AsyncLoadFromAssetDataBaseResult>(m_loadUpdatrer.GetLoadingLoadInfo(key));
        running && !running->isDone()) {
        // Callers asking for a key already in the queue share one result, counted here, and the
        // spare goes back to the pool. The first request's priority stands.
        ++running->m_refCount;
        s_pool.Give(l);
        return running;
    }
    // The key, priority and asset path must be set before insertWait, which sorts by priority and
    // indexes by m_relativeFile.
    l->m_assetName = path;
    m_loadUpdatrer.insertWait(l);
    return l;
}

// The atlas name is only checked for being non-empty; the sprite is loaded by its own path. An
// asset of another type gives null here but stays cached.
AssetPtr AssetDataBaseLoader::LoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext,
                                                  const std::string& atlas, AssetLoadedEvents evt) {
    if (atlas.empty()) {
        EngineLog::Error("atlas is null");
        return nullptr;
    }
    AssetPtr asset = LoadResources(relativeFile, ext, AssetKind::Sprite, evt);
    return asset && asset->Is<engine::Sprite>() ? asset : nullptr;
}

AsyncResourcesLoadResultPtr AssetDataBaseLoader::AsyncLoadSpriteFromAtlas(const std::string& relativeFile,
                                                                          const std::string& ext, const std::string& atlas,
                                                                          LoadPriority priority, AssetLoadedEvents evt) {
    if (atlas.empty()) {
        EngineLog::Error("async load sprite via null atlas");
        return s_pool.TakeOrMake();
    }
    return AsyncLoadResources(relativeFile, ext, AssetKind::Sprite, priority, evt);
}

void AssetDataBaseLoader::UnloadResources(const AssetPtr& obj, bool) {
    if (!obj) {
        EngineLog::Error("unloadresources by a null obj");
        return;
    }
    // An asset without an entry is ignored. The forward entry goes first because its key is read
    // through the iterator that the second erase invalidates.
    if (const auto key = m_assetToRelativeFile.find(obj.get()); key != m_assetToRelativeFile.end()) {
        m_relativeFileToAsset.erase(key->second);
        m_assetToRelativeFile.erase(key);
    }
}

void AssetDataBaseLoader::OnUpdate() {
    // The updater goes first: its addToCache step still reads the asset and key of a result that
    // updateLoadRet may just have queued for recycling, and a reset would clear both.
    m_loadUpdatrer.OnUpdate();
    recycleDue(s_pool);
}

void AssetDataBaseLoader::RecycleLoader(const AsyncResourcesLoadResultPtr& ret) {
    if (!ret) return;
    ret->m_recycleFlag = true;
    auto running = ret->m_relativeFile.empty() ? nullptr : m_loadUpdatrer.GetLoadingLoadInfo(ret->m_relativeFile);
    // A result still in the queue is only flagged, since resetting it would wipe a load in
    // progress; updateLoadRet passes it on later. Others are queued for recycling at once.
    if (!running || running != ret || running->isDone()) addToRecycle(ret);
}

// Only the cache is dropped. Loads still waiting in the updater stay there and can fill the maps
// again.
void AssetDataBaseLoader::Release() {
    m_relativeFileToAsset.clear();
    m_assetToRelativeFile.clear();
}
