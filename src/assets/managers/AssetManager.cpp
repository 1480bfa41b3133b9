/*
 * Forwards each request to the manager registered for its asset type and runs the release sweeps
 * over all registered managers. Init must run first: until then, and again after ResetRun, the
 * registry is empty, so requests do nothing or return an empty value. The registry only borrows
 * its pointers, since the managers are static instances that outlive any clearing of it.
 */
#include "assets/managers/AssetManager.h"

#include <stdexcept>

#include "assets/loading/ResourcesManager.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"

AssetManager& AssetManager::Instance() {
    static AssetManager manager;
    return manager;
}

namespace {
// Each type's manager class and its single instance, in the order of the type's values.
IAssetItemManager* managerOf(AssetType type) {
    // There is no default case, so a value outside the listed types falls through to the null
    // return, which Init and ResetRun both check. A manager is constructed the first time its case
    // is reached.
    switch (type) {
    case AssetType::YouXianJiaZai: return &AssetItemManager_YouXianJiaZai::Instance();
    case AssetType::ExcelDataBytesFile: return &AssetItemManager_ExcelDataBytesFile::Instance();
    case AssetType::IconObjectDictionary: return &AssetItemManager_IconObjectDictionary::Instance();
    case AssetType::HeroPic: return &AssetItemManager_HeroPic::Instance();
    case AssetType::MonsterPic: return &AssetItemManager_MonsterPic::Instance();
    case AssetType::SummonAddPic: return &AssetItemManager_SummonAddPic::Instance();
    case AssetType::GameUI: return &AssetItemManager_GameUI::Instance();
    case AssetType::BattleScreen: return &AssetItemManager_BattleScreen::Instance();
    case AssetType::ZDTeXiao: return &AssetItemManager_ZDTeXiao::Instance();
    case AssetType::UITeXiao: return &AssetItemManager_UITeXiao::Instance();
    case AssetType::Spine: return &AssetItemManager_Spine::Instance();
    case AssetType::Music: return &AssetItemManager_Music::Instance();
    case AssetType::Sound: return &AssetItemManager_Sound::Instance();
    }
    return nullptr;
}
}  // namespace

void AssetManager::Init() {
    if (initialised_) return;
    initialised_ = true;
    for (const auto& row : AssetTypeRows()) {
        const std::string className = std::string("AssetItemManager_") + row.name;
        IAssetItemManager* manager = managerOf(row.type);
        if (!manager) {
            engine::EngineLog::Error(engine::Format("未找到{0}的AssetItemManager实现类", className));
            // A type without a manager is logged and left out; the remaining types are still
            // registered.
            continue;
        }
        // Only non-null pointers are stored, which is why the sweeps below call each entry without
        // a check.
        assetItemManagersDic[static_cast<int>(row.type)] = manager;
    }
}

IAssetItemManager* AssetManager::GetAssetItemManager(AssetType type) const {
    const auto it = assetItemManagersDic.find(static_cast<int>(type));
    return it == assetItemManagersDic.end() ? nullptr : it->second;
}

void AssetManager::throwKind(AssetType type, const std::string& fileName) {
    throw std::logic_error(engine::Format("{0} {1} is not of the kind asked for", AssetTypeName(type), fileName));
}

void AssetManager::LoadAssetItems(AssetType type, const std::vector<std::string>& fileNames) {
    if (auto* m = GetAssetItemManager(type)) m->LoadAssetItems(fileNames);
}

engine::AssetPtr AssetManager::GetAssetItem(AssetType type, const std::string& fileName) {
    auto* m = GetAssetItemManager(type);
    // Null for an unregistered type looks the same to the caller as the manager's own null; the
    // typed overload returns on it before testing the kind.
    return m ? m->GetAssetItem(fileName) : nullptr;
}

std::vector<std::string> AssetManager::LoadAssetItemsAsync(AssetType type, const std::vector<std::string>& fileNames,
                                                           const AssetItemCallback& onLoadOneFinished) {
    auto* m = GetAssetItemManager(type);
    return m ? m->LoadAssetItemsAsync(fileNames, onLoadOneFinished) : std::vector<std::string>{};
}

int AssetManager::LoadOneAssetItemsAsync(AssetType type, const std::string& fileName,
                                         const AssetItemCallback& onLoadOneFinished) {
    auto* m = GetAssetItemManager(type);
    // With no manager the result is 0 and the callback is not called, which stays distinct from
    // the -1 of a cached file. Requests through here always pass AssetLoadedEvents::none.
    return m ? m->LoadOneAssetItemAsync(fileName, onLoadOneFinished, AssetLoadedEvents::none) : 0;
}

void AssetManager::CancelAsyncLoad(AssetType type, const std::string& fileName, const AssetItemCallback& cb) {
    if (auto* m = GetAssetItemManager(type)) m->CancelAsyncLoad(fileName, cb);
}

bool AssetManager::HasAssetItem(AssetType type, const std::string& fileName) const {
    auto* m = GetAssetItemManager(type);
    return m && m->HasAssetItem(fileName);
}

void AssetManager::UnloadAsset(AssetType type, const std::string& fileName, bool forceClear) {
    if (auto* m = GetAssetItemManager(type)) m->UnloadAsset(fileName, forceClear);
}

void AssetManager::StrategyRelease(bool unloadUnusedAssets) {
    // The managers sweep first, so the unload of unused assets starts only after their caches have
    // let go of what they release.
    for (auto& [type, m] : assetItemManagersDic) m->StrategyRelease();
    if (unloadUnusedAssets) ResourcesManager::instance().StartUnloadUnusedAssets();
}

void AssetManager::FixedRelease() {
    // Unlike StrategyRelease, this clears the managers' caches outright and does not start the
    // unload of unused assets.
    for (auto& [type, m] : assetItemManagersDic) m->FixedRelease();
}

void AssetManager::DebugPrint() const {
    for (const auto& [type, m] : assetItemManagersDic) m->DebugPrint();
}

void AssetManager::ResetRun() {
    // Walks the type table and not the registry, so managers reached directly through their own
    // Instance are emptied too, even if Init never ran. The cast is needed because ResetRun
    // belongs to AssetItemManagerBase and not to the interface; each class managerOf returns
    // derives from that base.
    for (const auto& row : AssetTypeRows())
        if (auto* m = managerOf(row.type)) static_cast<AssetItemManagerBase*>(m)->ResetRun();
    assetItemManagersDic.clear();
    // Must be cleared together with the registry; otherwise the next Init would return at once and
    // leave it empty.
    initialised_ = false;
}
