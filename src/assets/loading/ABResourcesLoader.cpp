#include "assets/loading/ABResourcesLoader.h"

#include <algorithm>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "engine/EngineLog.h"

using engine::AssetKind;
using engine::AssetPtr;
using engine::EngineLog;
using Util = AssetBundleLoadUtility;

void ASyncLoadFromABResult::reset() {
    if (m_abLoader && m_result) m_abLoader->recycleLoadRet(m_result);
    m_result.reset();
    m_abLoader = nullptr;
    m_assetName.clear();
    m_abRelativeFile.clear();
    AsyncResourcesLoadResult::reset();
}

void ABResourcesLoader::Init(const std::string& innerPath, const std::string& outerPath, int maxLoadingCnt) {
    m_abLoader.Init(outerPath, innerPath, maxLoadingCnt);
}

void ABResourcesLoader::record(const AssetPtr& asset, const std::string& assetName, const std::string& key) {
    if (m_objToAssetName.count(asset.get())) return;
    m_objToAssetName[asset.get()] = assetName;
    m_relativeFileToAsset[key] = asset;
    m_objToRelativeFile[asset.get()] = key;
}

AssetPtr ABResourcesLoader::loadSync(const std::string& relativeFile, const std::string& ext, AssetKind kind,
                                     const std::string* atlas) {
    const std::string r = Util::ToLower(relativeFile);
    const std::string a = Util::RelativeFileToAssetName(r, ext);
    const std::string archive = atlas ? Util::GetAtlasAssetBundleName(*atlas) : Util::ResourcesRelativeFileToAssetBundleName(r);
    if (const auto cached = m_relativeFileToAsset.find(r); cached != m_relativeFileToAsset.end()) {
        if (atlas && !cached->second->Is<engine::Sprite>()) return nullptr;
        return cached->second;
    }
    AssetPtr asset = m_abLoader.LoadAsset(archive, a, kind);
    if (!asset) return nullptr;
    if (atlas && !asset->Is<engine::Sprite>()) return nullptr;
    Util::FixShaders(asset, kind);
    record(asset, a, r);
    return asset;
}

AssetPtr ABResourcesLoader::LoadResources(const std::string& relativeFile, const std::string& ext, AssetKind assetType,
                                          AssetLoadedEvents) {
    if (relativeFile.empty()) {
        EngineLog::Error("sync load res by null path");
        return nullptr;
    }
    return loadSync(relativeFile, ext, assetType, nullptr);
}

AssetPtr ABResourcesLoader::LoadSpriteFromAtlas(const std::string& relativeFile, const std::string& ext,
                                                const std::string& atlas, AssetLoadedEvents) {
    if (relativeFile.empty()) {
        EngineLog::Error("sync load sprite by null path");
        return nullptr;
    }
    if (atlas.empty()) {
        EngineLog::Error("sync load sprite by null atlas");
        return nullptr;
    }
    return loadSync(relativeFile, ext, AssetKind::Sprite, &atlas);
}

AsyncResourcesLoadResultPtr ABResourcesLoader::loadAsync(const std::string& relativeFile, const std::string& ext,
                                                         AssetKind kind, const std::string* atlas, LoadPriority priority) {
    auto l = s_pool.TakeOrMake();
    l->m_abLoader = &m_abLoader;
    l->m_assetType = kind;
    l->m_loadPriority = priority;
    const std::string r = Util::ToLower(relativeFile);
    l->m_relativeFile = r;
    if (const auto cached = m_relativeFileToAsset.find(r); cached != m_relativeFileToAsset.end()) {
        l->m_asset = cached->second;
        l->m_state = LoadState::e_loaded;
        return l;
    }
    l->m_assetName = Util::RelativeFileToAssetName(r, ext);
    l->m_abRelativeFile = atlas ? Util::GetAtlasAssetBundleName(*atlas) : Util::ResourcesRelativeFileToAssetBundleName(r);
    l->m_result = m_abLoader.LoadAssetAsync(l->m_abRelativeFile, l->m_assetName, kind, priority);
    l->m_state = LoadState::e_waiting;
    m_loadingResult.push_back(l);
    return l;
}

AsyncResourcesLoadResultPtr ABResourcesLoader::AsyncLoadResources(const std::string& relativeFile, const std::string& ext,
                                                                  AssetKind assetType, LoadPriority priority,
                                                                  AssetLoadedEvents) {
    if (relativeFile.empty()) {
        EngineLog::Error("async load res by null path");
        auto l = s_pool.TakeOrMake();
        l->m_abLoader = &m_abLoader;
        return l;  // failed, no relative file
    }
    return loadAsync(relativeFile, ext, assetType, nullptr, priority);
}

AsyncResourcesLoadResultPtr ABResourcesLoader::AsyncLoadSpriteFromAtlas(const std::string& relativeFile,
                                                                        const std::string& ext, const std::string& atlas,
                                                                        LoadPriority priority, AssetLoadedEvents) {
    const char* error = relativeFile.empty() ? "async load sprite by null path"
                        : atlas.empty()      ? "async load sprite by null atlas"
                                             : nullptr;
    if (error) {
        EngineLog::Error(error);
        auto l = s_pool.TakeOrMake();
        l->m_abLoader = &m_abLoader;
        return l;
    }
    return loadAsync(relativeFile, ext, AssetKind::Sprite, &atlas, priority);
}

void ABResourcesLoader::OnUpdate() {
    m_abLoader.OnUpdate();
    for (auto it = m_loadingResult.end(); it != m_loadingResult.begin();) {
        --it;
        auto& l = *it;
        if (l->m_result) l->m_state = l->m_result->m_state;
        if (!l->isDone()) continue;
        if (l->m_state == LoadState::e_loaded) {
            l->m_asset = l->m_result->GetAsset(l->m_assetName);
            l->m_state = l->m_asset ? LoadState::e_loaded : LoadState::e_invalid;
            if (l->m_asset) {
                Util::FixShaders(l->m_asset, l->m_assetType);
                record(l->m_asset, l->m_assetName, l->m_relativeFile);
            }
        }
        if (l->m_recycleFlag) addToRecycle(l);
        it = m_loadingResult.erase(it);
    }
    recycleDue(s_pool);
}

void ABResourcesLoader::RecycleLoader(const AsyncResourcesLoadResultPtr& ret) {
    if (!ret) return;
    ret->m_recycleFlag = true;
    const bool running = !ret->m_relativeFile.empty() &&
                         std::any_of(m_loadingResult.begin(), m_loadingResult.end(),
                                     [&](const auto& l) { return l == ret; });
    if (!running) addToRecycle(ret);
}

void ABResourcesLoader::UnloadResources(const AssetPtr& obj, bool unloadAB) {
    if (!obj) {
        EngineLog::Error("unloadresources by a null obj");
        return;
    }
    if (const auto name = m_objToAssetName.find(obj.get()); name != m_objToAssetName.end()) {
        m_abLoader.UnloadAsset(name->second, obj, unloadAB);
        m_objToAssetName.erase(name);
    }
    if (const auto key = m_objToRelativeFile.find(obj.get()); key != m_objToRelativeFile.end()) {
        m_relativeFileToAsset.erase(key->second);
        m_objToRelativeFile.erase(key);
    }
}

void ABResourcesLoader::Release() {
    for (const auto& [key, asset] : m_relativeFileToAsset)
        if (const auto name = m_objToAssetName.find(asset.get()); name != m_objToAssetName.end())
            m_abLoader.UnloadAsset(name->second, asset, true);
    m_objToAssetName.clear();
    m_objToRelativeFile.clear();
    m_relativeFileToAsset.clear();
}
