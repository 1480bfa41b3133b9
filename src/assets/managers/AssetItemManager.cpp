/*
 * Caches loaded assets of one type under their lower-cased file name, each with a reference count.
 * A second map finds the same record by object address, so an asset can be given back by name or
 * by object. Loads that miss the cache go to LoadAssetManager; UnloadAsset only lowers or clears
 * the count of a cached asset, and StrategyRelease later unloads whatever has no references left.
 * Derived managers change how an asset is destroyed or, for icon sets, what is stored in the
 * cache.
 */
#include "assets/managers/AssetItemManager.h"

#include <algorithm>

#include "assets/loading/AssetBundleLoadUtility.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/LoadAssetManager.h"
#include "assets/managers/ObjectDictionary.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "foundation/EventHelper.h"

using engine::AssetPtr;
using Util = AssetBundleLoadUtility;

engine::AssetKind AssetItemManagerBase::targetLoadAssetObjectType() const {
    // The type's numeric value is the row index, so the table must stay in the order of the
    // enumeration.
    return AssetTypeRows()[static_cast<std::size_t>(type_)].kind;
}

void AssetItemManagerBase::RemoveEvent(const RemoveAssetListener& listener) {
    auto it = std::find(OnRemoveAseetItem.begin(), OnRemoveAseetItem.end(), listener);
    if (it != OnRemoveAseetItem.end()) OnRemoveAseetItem.erase(it);
}

bool AssetItemManagerBase::HasAssetItem(const std::string& fileName) const {
    return _fileNameToItem.count(Util::ToLower(fileName)) != 0;
}

// Returns -1 for a name that is not cached, which keeps it apart from 0, a cached asset nobody
// holds.
int AssetItemManagerBase::ReferenceCount(const std::string& fileName) const {
    const auto it = _fileNameToItem.find(Util::ToLower(fileName));
    return it == _fileNameToItem.end() ? -1 : it->second->getReferenceCount();
}

// Each hit adds a reference that the caller must give back through UnloadAsset, or the asset is
// never swept.
AssetPtr AssetItemManagerBase::GetFromCache(const std::string& fileName) {
    const auto it = _fileNameToItem.find(Util::ToLower(fileName));
    if (it == _fileNameToItem.end()) return nullptr;
    it->second->increaseReferenceCount();
    return it->second->Obj;
}

AssetPtr AssetItemManagerBase::GetAssetItem(const std::string& fileName) {
    return LoadOneAssetItem(fileName, AssetLoadedEvents::none);
}

AssetPtr AssetItemManagerBase::LoadOneAssetItem(const std::string& fileName, AssetLoadedEvents evt) {
    if (AssetPtr cached = GetFromCache(fileName)) return cached;
    AssetPtr obj = LoadAssetManager::Instance().LoadAssetItemByNames(type_, targetLoadAssetObjectType(), fileName, evt);
    if (!obj) return nullptr;
    addAssetItem(fileName, obj);
    // Reading back through the cache gives a first load its reference exactly as a hit would. It
    // also returns the cached object, which for icon sets is not the one that was loaded, and null
    // if nothing was recorded.
    return GetFromCache(fileName);
}

// Takes one reference per listed name, including names that are already cached or repeated.
void AssetItemManagerBase::LoadAssetItems(const std::vector<std::string>& fileNames) {
    for (const auto& name : fileNames) LoadOneAssetItem(name, AssetLoadedEvents::none);
}

// _fileNameToItem owns the record and _objToItem only points to it. Callers check first that the
// name is free: replacing an entry would free the old record while the other map still pointed to
// it.
AssetItemManagerBase::AssetItem* AssetItemManagerBase::record(const std::string& fileName, const AssetPtr& cached,
                                                              const AssetPtr& key) {
    auto item = std::make_unique<AssetItem>();
    item->FileName = fileName;
    item->Obj = cached;
    AssetItem* raw = item.get();
    _fileNameToItem[Util::ToLower(fileName)] = std::move(item);
    _objToItem[key.get()] = raw;
    return raw;
}

AssetItemManagerBase::AssetItem* AssetItemManagerBase::addAssetItem(const std::string& fileName, const AssetPtr& obj) {
    if (!obj) return nullptr;
    // A name already present keeps its first record, and the newly passed object is not stored.
    if (const auto it = _fileNameToItem.find(Util::ToLower(fileName)); it != _fileNameToItem.end()) return it->second.get();
    return record(fileName, obj, obj);
}

// Skips cached names and repeats, and returns the names it really requested. With b cached, the
// list a, b, a requests and returns just a; b gets neither a callback nor a new reference.
std::vector<std::string> AssetItemManagerBase::LoadAssetItemsAsync(const std::vector<std::string>& fileNames,
                                                                   const AssetItemCallback& cb) {
    std::vector<std::string> kept;
    for (const auto& name : fileNames)
        if (!HasAssetItem(name) && std::find(kept.begin(), kept.end(), name) == kept.end()) kept.push_back(name);
    for (const auto& name : kept) LoadOneAssetItemAsync(name, cb, AssetLoadedEvents::none);
    return kept;
}

// A cached asset is delivered through EventHelper with a reference taken, and -1 is returned
// because there is no load to identify. Otherwise the callback joins the list for that exact
// spelling of the name.
int AssetItemManagerBase::LoadOneAssetItemAsync(const std::string& fileName, const AssetItemCallback& cb,
                                                AssetLoadedEvents evt) {
    if (AssetPtr cached = GetFromCache(fileName)) {
        auto item = std::make_shared<LoadAssetItem>();
        item->FileName = fileName;
        item->AssetType = type_;
        item->Obj = cached;
        if (cb) EventHelper::Instance.Do(cb, item);
        return -1;
    }
    // Stored before the request, so the callback is already in place whenever the completion
    // arrives.
    onLoadCBDic[fileName].push_back(cb);
    return LoadAssetManager::Instance().LoadAssetItemsAsync(
        type_, targetLoadAssetObjectType(), fileName, [this](const LoadAssetItemPtr& item) { onAsyncAssetItemLoaded(item); },
        evt);
}

void AssetItemManagerBase::onAsyncAssetItemLoaded(const LoadAssetItemPtr& item) {
    if (!item) return;
    AssetItem* rec = item->Obj ? addAssetItem(item->FileName, item->Obj) : nullptr;
    const auto it = onLoadCBDic.find(item->FileName);
    // Several requests for one name share a list. The first completion serves all of it, and a
    // later one finds no entry and stops here.
    if (it == onLoadCBDic.end()) return;
    // The list is taken out before any callback runs, so a callback may request the same name
    // again without changing the list being walked. From here on CancelAsyncLoad no longer reaches
    // these callbacks.
    std::vector<AssetItemCallback> callbacks = std::move(it->second);
    onLoadCBDic.erase(it);
    // One reference per delivered callback: each caller gives its own back, so an asset in use is
    // never swept while another merged caller still holds it.
    auto delivered = std::make_shared<LoadAssetItem>(*item);
    // Callers get the cached object, since UnloadAsset looks records up by that address. After a
    // failed load Obj stays null, and the callbacks still run without adding references.
    if (rec) delivered->Obj = rec->Obj;
    for (const auto& cb : callbacks) {
        if (!cb) continue;
        if (rec) rec->increaseReferenceCount();
        EventHelper::Instance.Do(cb, delivered);
    }
}

// Withdraws one matching callback; the load itself goes on and its asset is still cached on
// arrival. The name must be spelled as it was in the request, because this map is not lower-cased.
void AssetItemManagerBase::CancelAsyncLoad(const std::string& fileName, const AssetItemCallback& cb) {
    const auto it = onLoadCBDic.find(fileName);
    if (it == onLoadCBDic.end()) return;
    auto& list = it->second;
    const auto at = std::find(list.begin(), list.end(), cb);
    if (at != list.end()) list.erase(at);
    if (list.empty()) onLoadCBDic.erase(it);
}

// Changes only the count. The asset stays cached and can be picked up again until StrategyRelease
// runs.
void AssetItemManagerBase::UnloadAsset(const std::string& fileName, bool forceClear) {
    const auto it = _fileNameToItem.find(Util::ToLower(fileName));
    if (it == _fileNameToItem.end()) return;
    if (forceClear) it->second->clearReferenceCount();
    else it->second->decreaseReferenceCount();
}

void AssetItemManagerBase::UnloadAsset(const AssetPtr& obj, bool forceClear) {
    if (!obj) return;
    const auto it = _objToItem.find(obj.get());
    if (it == _objToItem.end()) {
        // An object this cache does not know has no count to lower, so it is passed on for
        // destruction at once.
        destoryAsset(obj);
        return;
    }
    if (forceClear) it->second->clearReferenceCount();
    else it->second->decreaseReferenceCount();
}

// Unloads every record whose count is not above zero. Keys are collected and erased afterwards,
// because erasing inside the range loop would invalidate its iterator.
void AssetItemManagerBase::StrategyRelease() {
    std::vector<std::string> toRemove;
    for (auto& [key, item] : _fileNameToItem) {
        if (item->getReferenceCount() > 0) continue;
        // Pointers to the record must leave _objToItem before the record is freed below.
        for (auto o = _objToItem.begin(); o != _objToItem.end();)
            o = o->second == item.get() ? _objToItem.erase(o) : std::next(o);
        destoryAsset(item->Obj);
        toRemove.push_back(key);
    }
    for (const auto& key : toRemove) _fileNameToItem.erase(key);
}

// Drops everything whatever the counts, so objects still held by callers are no longer known here.
// Callbacks of pending loads are kept, and their assets enter the cache again when they arrive.
void AssetItemManagerBase::clearAssetItems() {
    for (auto& [key, item] : _fileNameToItem) destoryAsset(item->Obj);
    _fileNameToItem.clear();
    _objToItem.clear();
}

void AssetItemManagerBase::destoryAsset(const AssetPtr& obj) { ResourcesManager::instance().UnLoadResource(obj, false); }

void AssetItemManagerBase::DebugPrint() const {
    if (_fileNameToItem.empty()) return;
    std::string text = engine::Format("assetType: {0}\n", AssetTypeName(type_));
    for (const auto& [key, item] : _fileNameToItem)
        text += engine::Format("\t{0}\t{1}\t{2}\n", key, item->getReferenceCount(), item->Obj ? item->Obj->name() : "null");
    engine::EngineLog::Warning(text);
}

AssetItemManager_ExcelDataBytesFile& AssetItemManager_ExcelDataBytesFile::Instance() {
    static AssetItemManager_ExcelDataBytesFile manager;
    return manager;
}

// Differs from the base in passing true for unloadAB.
void AssetItemManager_ExcelDataBytesFile::destoryAsset(const AssetPtr& obj) {
    ResourcesManager::instance().UnLoadResource(obj, true);
}

AssetItemManager_YouXianJiaZai& AssetItemManager_YouXianJiaZai::Instance() {
    static AssetItemManager_YouXianJiaZai manager;
    return manager;
}

// Built on first use. If the shader is not found the result is null and the next call tries again.
std::shared_ptr<engine::Material> AssetItemManager_YouXianJiaZai::GrayMaterial() {
    if (grayMaterial) return grayMaterial;
    if (auto shader = ShaderManagerFindShader("UGUI/ImageGray")) grayMaterial = std::make_shared<engine::Material>(shader);
    return grayMaterial;
}

AssetItemManager_IconObjectDictionary& AssetItemManager_IconObjectDictionary::Instance() {
    static AssetItemManager_IconObjectDictionary manager;
    return manager;
}

AssetItemManager_IconObjectDictionary::AssetItemManager_IconObjectDictionary()
    : AssetItemManagerBase(AssetType::IconObjectDictionary, 2147483647) {
    // Names are lower-cased once so that they match the keys of _fileNameToItem and can be looked
    // up directly.
    for (int i = 0; i < IconTypeCount; ++i)
        iconTypeNameDictionary[static_cast<IconType>(i)] = Util::ToLower(IconTypeName(static_cast<IconType>(i)));
}

// Caches an ObjectDictionary built from the loaded template instead of the template itself. A
// template that yields none is logged and not cached, so the load returns null.
AssetItemManagerBase::AssetItem* AssetItemManager_IconObjectDictionary::addAssetItem(const std::string& fileName,
                                                                                     const AssetPtr& obj) {
    if (!obj) return nullptr;
    if (const auto it = _fileNameToItem.find(Util::ToLower(fileName)); it != _fileNameToItem.end()) return it->second.get();
    auto tmpl = obj->As<engine::ViewTemplate>();
    auto set = tmpl ? ObjectDictionary::FromTemplate(*tmpl) : nullptr;
    if (!set) {
        engine::EngineLog::Error(engine::Format("icon set {0} carries no ObjectDictionary", fileName));
        return nullptr;
    }
    set->Init();
    AssetPtr component = engine::Asset::Make(fileName, set);
    // Remembers the template behind the set, because that is what has to be unloaded later.
    setToTemplate_[component.get()] = obj;
    return record(fileName, component, component);
}

// Translates the cached set back to its template and unloads that. Objects that are not a set, or
// whose template is not on record, are ignored.
void AssetItemManager_IconObjectDictionary::destoryAsset(const AssetPtr& obj) {
    if (!obj || !obj->Is<ObjectDictionary>()) return;
    const auto it = setToTemplate_.find(obj.get());
    if (it == setToTemplate_.end()) return;
    ResourcesManager::instance().UnLoadResource(it->second, false);
    setToTemplate_.erase(it);
}

std::shared_ptr<ObjectDictionary> AssetItemManager_IconObjectDictionary::GetIconSpriteDictionary(IconType type) {
    const std::string& name = iconTypeNameDictionary[type];
    // Reads the map directly, so a hit adds no reference. Only the call that loads the set takes
    // one: three lookups in a row raise the count once, not three times.
    if (const auto it = _fileNameToItem.find(name); it != _fileNameToItem.end())
        return engine::AssetAs<ObjectDictionary>(it->second->Obj);
    return engine::AssetAs<ObjectDictionary>(LoadOneAssetItem(name, AssetLoadedEvents::none));
}

engine::SpritePtr AssetItemManager_IconObjectDictionary::GetIconSprite1(IconType type, const std::string& spriteName) {
    auto set = GetIconSpriteDictionary(type);
    return set ? (*set)[spriteName] : nullptr;
}

engine::SpritePtr AssetItemManager_IconObjectDictionary::GetIconSprite(IconType type, const std::string& spriteName) {
    auto set = GetIconSpriteDictionary(type);
    if (auto sprite = set ? (*set)[spriteName] : nullptr) return sprite;
    // Remembers each missing pair once: type T and sprite s are stored as T/s, and the lookup then
    // falls back to T_common in the same set.
    missingSprites_.insert(std::string(IconTypeName(type)) + "/" + spriteName);
    if (!set) return nullptr;
    return (*set)[std::string(IconTypeName(type)) + "_common"];
}
