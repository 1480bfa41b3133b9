/*
 * Loads assets by type and short file name, along two routes. The single-name calls fill the
 * type's relative pattern and pass the work to ResourcesManager; the list calls resolve the load
 * mode, pick a path pattern for each file and open the archives here. Asynchronous list loads run
 * as routines on the per-frame runner, each filling the record of one name and handing it to the
 * callback. A failed load shows up as a record without an object or, in the synchronous list, also
 * as a null entry.
 */
#include "assets/managers/LoadAssetManager.h"

#include "assets/loading/AssetBundleLoadUtility.h"
#include "assets/loading/ResourcesManager.h"
#include "assets/managers/AssetLoadTypeManager.h"
#include "assets/managers/AssetPathManager.h"
#include "config/rules/AssetName.h"
#include "engine/AssetArchive.h"
#include "engine/EngineLog.h"
#include "engine/Format.h"
#include "engine/PackagedResources.h"
#include "engine/Routine.h"
#include "foundation/EventHelper.h"
#include "foundation/GameConfigManager.h"
#include "foundation/RunPlatformHelper.h"
#include "foundation/RunTimer.h"

namespace {

constexpr const char* kNotImplemented = "未实现的加载方式";

// Obj starts null, so a record handed back untouched already reads as a failed load.
LoadAssetItemPtr makeItem(const std::string& fileName, AssetType type) {
    auto item = std::make_shared<LoadAssetItem>();
    item->FileName = fileName;
    item->AssetType = type;
    return item;
}

// An archive is asked for its asset by bare name: "hero/A01" gives "A01", while a name without a
// slash is used whole.
std::string lastComponent(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// File names reach these loads from tables and the server; they are joined to a root, so a name
// that could leave it opens nothing.
bool safeName(const std::string& fileName) {
    if (AssetName::IsSafe(fileName)) return true;
    engine::EngineLog::Error("refused asset file name " + fileName);
    return false;
}

std::shared_ptr<engine::AssetArchive> openArchive(const std::string& path) {
    try {
        return engine::AssetArchive::LoadFromFile(path);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Catching the exception here lets the caller go on to unload the archive even when the asset
// cannot be read.
engine::AssetPtr loadFrom(engine::AssetArchive& archive, const std::string& name, engine::AssetKind kind) {
    try {
        return archive.LoadAsset(name, kind);
    } catch (const std::exception& e) {
        engine::EngineLog::Error(e.what());
        return nullptr;
    }
}

void deliver(const LoadAssetItemCallback& cb, const LoadAssetItemPtr& item) { EventHelper::Instance.Do(cb, item); }

// Routines run on the per-frame runner; without one the record is delivered empty at once,
// so a caller never waits for ever.
void onRunner(engine::Routine routine, const LoadAssetItemCallback& cb, const LoadAssetItemPtr& item) {
    if (RunTimer* runner = RunTimer::Instance()) {
        runner->StartCoroutine(std::move(routine));
        return;
    }
    // On this path the callback runs inside the requesting call, so a caller has to finish its own
    // set-up before asking.
    engine::EngineLog::Error("no per-frame runner for the load of " + item->FileName);
    deliver(cb, item);
}

// Each routine starts a frame later: a completion is never delivered inside the call that asked.
engine::Routine archiveRoutine(std::string path, engine::AssetKind kind, LoadAssetItemPtr item, LoadAssetItemCallback cb) {
    // The parameters are taken by value because the routine outlives the call that made it;
    // references to the path or callback could dangle after this first suspension.
    co_await engine::NextFrame{};
    std::shared_ptr<engine::ArchiveOpenRequest> open;
    // An exception leaves open null, which the polling loop skips and the archive test below turns
    // into the ordinary failure.
    try {
        open = engine::LoadArchiveFromFileAsync(path);
    } catch (const std::exception&) {
    }
    // Polled a frame at a time; the headless engine's requests are done when made.
    while (open && !open->isDone()) co_await engine::NextFrame{};
    const auto archive = open ? open->assetBundle() : nullptr;
    if (!archive) {
        engine::EngineLog::Error(engine::Format("加载AssetBundle失败:{0}", path));
    } else if (LoadAssetManager::isAssetBundle(kind)) {
        // An archive requested as such is not unloaded, unlike in the branch below, because the
        // archive itself is the result.
        item->Obj = engine::Asset::Make(path, archive);
    } else {
        std::shared_ptr<engine::AssetLoadRequest> load;
        try {
            load = engine::LoadAssetAsync(*archive, lastComponent(item->FileName), kind);
        } catch (const std::exception& e) {
            engine::EngineLog::Error(e.what());
        }
        while (load && !load->isDone()) co_await engine::NextFrame{};
        item->Obj = load ? load->asset() : nullptr;
        if (!item->Obj) LoadAssetManager::noFindAsset(*item);
        // Unloaded only after the request is done and its asset taken, since the request was made
        // on this archive.
        archive->Unload(false);
    }
    // A failed open, a missing asset and a success all end here, so the caller hears back each
    // time and tells them apart by Obj.
    deliver(cb, item);
}

// The record as it stands, a frame later: the development database's loads and refused names.
engine::Routine deliverLater(LoadAssetItemPtr item, LoadAssetItemCallback cb) {
    co_await engine::NextFrame{};
    deliver(cb, item);
}

engine::Routine resourceRoutine(std::string path, engine::AssetKind kind, LoadAssetItemPtr item, LoadAssetItemCallback cb) {
    co_await engine::NextFrame{};
    // Archive kinds are not looked up among the packaged resources; their record goes back empty
    // and without a log line.
    if (!LoadAssetManager::isAssetBundle(kind)) {
        auto request = engine::LoadPackagedResourceAsync(path, kind);
        while (!request->isDone()) co_await engine::NextFrame{};
        item->Obj = request->asset();
        if (!item->Obj) LoadAssetManager::noFindAsset(*item);
    }
    deliver(cb, item);
}

}  // namespace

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
    // The whole filled path is lowered, but the record keeps the name as the caller wrote it, so a
    // callback can match it against its request.
    const std::string relative =
        AssetBundleLoadUtility::ToLower(AssetPathManager::Fill(paths.GetRelativeDir(type).value_or(""), fileName));
    auto item = std::make_shared<LoadAssetItem>();
    item->FileName = fileName;
    item->AssetType = type;
    return ResourcesManager::instance().AsyncLoadResource(relative, paths.GetAssetExtensionName(type).value_or(""), kind,
                                                          item, LoadPriority::eNormal, std::move(cb), evt);
}

LoadAssetMode LoadAssetManager::LoadMode() {
    // None means not resolved yet; the configured default is read on the first call and then kept
    // in loadMode.
    if (loadMode != LoadAssetMode::None) return loadMode;
    loadMode = GameConfigManager::Instance().DefaultLoadMode;
    if (loadMode == LoadAssetMode::Editor && !RunPlatformHelper::IsEditor()) {
        // loadMode is already set at this point, so the next call returns at the top and the
        // report is not repeated.
        EventHelper::DoException("非编辑器环境却使用Editor加载方式");
        return LoadAssetMode::Editor;
    }
    // A configuration without a mode counts as Editor, so callers never get None from here.
    if (loadMode == LoadAssetMode::None) loadMode = LoadAssetMode::Editor;
    return loadMode;
}

// Only the file name is lowered; the pattern keeps its case. With a pattern "Data/{0}.ab", the
// name "Hero/A01" becomes "Data/hero/a01.ab".
std::string LoadAssetManager::getFilePath(const std::string& pattern, const std::string& fileName) {
    return AssetPathManager::Fill(pattern, AssetBundleLoadUtility::ToLower(fileName));
}

// mode is a copy, so the fallback concerns this one file: in a local-mode list, recorded files use
// the local pattern and the others the package pattern.
std::optional<std::string> LoadAssetManager::patternFor(AssetType type, LoadAssetMode mode,
                                                        const std::string& fileName) const {
    // Only files recorded as downloaded are read from the persistent data folder.
    if (mode == LoadAssetMode::LocalAssetBundle &&
        !AssetLoadTypeManager::Instance().GetIsBeAssetLoadTypeItemName(type, fileName))
        mode = LoadAssetMode::PackageAssetBundle;
    return AssetPathManager::Instance().GetAssetPath(type, mode);
}

std::optional<std::vector<LoadAssetItemPtr>> LoadAssetManager::LoadAssetItemByNames(
    AssetType type, engine::AssetKind kind, const std::vector<std::string>& fileNames) {
    // No names gives nullopt rather than an empty list, and leaves the load mode unresolved.
    if (fileNames.empty()) return std::nullopt;
    const LoadAssetMode mode = LoadMode();
    std::vector<LoadAssetItemPtr> items;
    items.reserve(fileNames.size());
    for (const std::string& name : fileNames) {
        LoadAssetItemPtr item;
        if (mode == LoadAssetMode::PackageAssetBundle || mode == LoadAssetMode::LocalAssetBundle) {
            if (const auto pattern = patternFor(type, mode, name))
                item = LoadAssetItemByNameForAssetBundle(name, *pattern, type, kind);
        } else if (mode == LoadAssetMode::Editor) {
            item = LoadAssetItemByNameForAssetDatabase(name, AssetPathManager::Instance().GetAssetPath(type, mode).value_or(""),
                                                       type, kind);
        } else {
            engine::EngineLog::Error(kNotImplemented);
        }
        // Pushed even when null, so entry i always answers fileNames[i]; callers must test the
        // entry first and then its Obj.
        items.push_back(std::move(item));
    }
    return items;
}

void LoadAssetManager::LoadAssetItemsAsync(AssetType type, engine::AssetKind kind, const std::vector<std::string>& fileNames,
                                           const LoadAssetItemCallback& cb) {
    const LoadAssetMode mode = fileNames.empty() ? LoadAssetMode::None : LoadMode();
    for (const std::string& name : fileNames) {
        LoadAssetItemPtr item = makeItem(name, type);
        if (mode == LoadAssetMode::PackageAssetBundle || mode == LoadAssetMode::LocalAssetBundle) {
            const auto pattern = patternFor(type, mode, name);
            // The pattern is tested first, so a name is checked only when there is a path to
            // build. Either refusal still leads to a callback with an empty record.
            if (!pattern || !safeName(name)) {
                onRunner(deliverLater(item, cb), cb, item);
                continue;
            }
            onRunner(archiveRoutine(getFilePath(*pattern, name), kind, item, cb), cb, item);
        } else if (mode == LoadAssetMode::Editor) {
            onRunner(deliverLater(item, cb), cb, item);
        } else {
            engine::EngineLog::Error(kNotImplemented);
        }
    }
}

LoadAssetItemPtr LoadAssetManager::LoadAssetItemByNameForAssetBundle(const std::string& fileName, const std::string& pattern,
                                                                     AssetType type, engine::AssetKind kind) {
    const std::string path = getFilePath(pattern, fileName);
    LoadAssetItemPtr item = makeItem(fileName, type);
    // The name is checked before any file is opened; a refused one takes the same failure exit as
    // an archive that cannot be read.
    const auto archive = safeName(fileName) ? openArchive(path) : nullptr;
    if (!archive) {
        engine::EngineLog::Error(engine::Format("加载AssetBundle失败:{0}", path));
        return item;
    }
    if (isAssetBundle(kind)) {
        item->Obj = engine::Asset::Make(path, archive);
        return item;
    }
    item->Obj = loadFrom(*archive, lastComponent(fileName), kind);
    // Unloaded before the result is examined, so the missing-asset return below does not leave the
    // archive loaded.
    archive->Unload(false);
    if (!item->Obj) {
        noFindAsset(*item);
        // A missing asset gives a null pointer, whereas a failed archive above gives a record
        // whose Obj is null.
        return nullptr;
    }
    return item;
}

LoadAssetItemPtr LoadAssetManager::LoadAssetItemByNameForAssetDatabase(const std::string&, const std::string&, AssetType,
                                                                       engine::AssetKind) {
    return nullptr;
}

std::vector<LoadAssetItemPtr> LoadAssetManager::loadAssetItemByNamesForResource(AssetType type, engine::AssetKind kind,
                                                                                const std::string& pattern,
                                                                                const std::vector<std::string>& fileNames) {
    std::vector<LoadAssetItemPtr> items;
    items.reserve(fileNames.size());
    for (const std::string& name : fileNames) {
        LoadAssetItemPtr item = makeItem(name, type);
        // Archive kinds and refused names skip the load but keep their record, so this list holds
        // no null entries.
        if (!isAssetBundle(kind) && safeName(name)) {
            try {
                item->Obj = engine::PackagedResources::Load(AssetPathManager::Fill(pattern, name), kind);
            } catch (const std::exception& e) {
                engine::EngineLog::Error(e.what());
            }
            if (!item->Obj) noFindAsset(*item);
        }
        items.push_back(std::move(item));
    }
    return items;
}

void LoadAssetManager::loadAssetItemByNamesForResourceAsync(AssetType type, engine::AssetKind kind,
                                                            const std::string& pattern,
                                                            const std::vector<std::string>& fileNames,
                                                            const LoadAssetItemCallback& cb) {
    for (const std::string& name : fileNames) {
        LoadAssetItemPtr item = makeItem(name, type);
        if (!safeName(name)) {
            onRunner(deliverLater(item, cb), cb, item);
            continue;
        }
        // Archive kinds are not filtered here as in the synchronous variant; resourceRoutine does
        // that and delivers their record empty.
        onRunner(resourceRoutine(AssetPathManager::Fill(pattern, name), kind, item, cb), cb, item);
    }
}

void LoadAssetManager::noFindAsset(const LoadAssetItem& item) {
    // For a HeroPic named A01 the line reads 加载资源失败:HeroPic:A01.
    engine::EngineLog::Error(engine::Format("加载资源失败:{0}:{1}", AssetTypeName(item.AssetType), item.FileName));
}
