#include "assets/managers/LoadAssetManager.h"

#include "assets/loading/AssetBundleLoadUtility.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetPathManager.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "foundation/EventHelper.h"
#include "foundation/GameConfigManager.h"

LoadAssetManager& LoadAssetManager::Instance() {
    static LoadAssetManager manager;
    return manager;
}

engine::AssetPtr LoadAssetManager::LoadAssetItemByNames(AssetType type, engine::AssetKind kind,
                                                        const std::string& fileName, AssetLoadedEvents) {
    const AssetPathManager& paths = AssetPathManager::Instance();
    const std::string relative = AssetPathManager::Fill(paths.GetRelativeDir(type).value_or(""), fileName);
    return ResourcesManager::instance().LoadResource(relative, paths.GetAssetExtensionName(type).value_or(""), kind,
                                                     AssetLoadedEvents::none);
}

int LoadAssetManager::LoadAssetItemsAsync(AssetType type, engine::AssetKind kind, const std::string& fileName,
                                          LoadAssetItemCallback cb, AssetLoadedEvents evt) {
    const AssetPathManager& paths = AssetPathManager::Instance();
    const std::string relative =
        AssetBundleLoadUtility::ToLower(AssetPathManager::Fill(paths.GetRelativeDir(type).value_or(""), fileName));
    auto item = std::make_shared<LoadAssetItem>();
    item->FileName = fileName;
    item->AssetType = type;
    return ResourcesManager::instance().AsyncLoadResource(relative, paths.GetAssetExtensionName(type).value_or(""), kind,
                                                          item, LoadPriority::eNormal, std::move(cb), evt);
}

LoadAssetMode LoadAssetManager::LoadMode() {
    if (loadMode != LoadAssetMode::None) return loadMode;
    loadMode = GameConfigManager::Instance().DefaultLoadMode;
    if (loadMode == LoadAssetMode::None) loadMode = LoadAssetMode::Editor;
    return loadMode;
}

void LoadAssetManager::noFindAsset(const LoadAssetItem& item) {
    engine::EngineLog::Error(engine::Format("加载资源失败:{0}:{1}", AssetTypeName(item.AssetType), item.FileName));
}
